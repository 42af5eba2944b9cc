#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Template.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace KorvEngine {
class GameObject;
class SpawnPool;
}  // namespace KorvEngine

namespace KorvProject {

class MainCharacterController;
class ObstructionObjectController;
struct ConfigMissionRecord;

// Lays the water patches of each mission: every water patch row of the mission table becomes a
// patch at the row's spot, taken from the object pool; the patches stay until the next mission
// load returns them.
class ObstructionController : public KorvEngine::Component {
public:
    // Nothing to prepare at creation.
    void Init();
    // Clears the last mission's patches and lays the current mission's.
    void LoadMission();
    // Clears the last mission's patches and lays those of this mission number.
    void LoadMission(int32_t mission);
    // Lays the patch of a water patch row; a row of another kind is left to the opponent wave,
    // and a row naming no patch template is skipped with an error line.
    void SpawnObstruction(const ConfigMissionRecord& record);
    // Places an instance of the patch template with this index at a spot (null when none).
    KorvEngine::GameObject* Spawn(int32_t ID, const glm::vec3& position);
    // Returns a patch to the pool.
    void Despawn(KorvEngine::GameObject& obj);

    // The patch templates, by the mission rows' poolIndex (set in the scene).
    std::vector<KorvEngine::Template> poolItems;
    // Source and sink of the patch instances (set in the scene; else the pool on this object).
    KorvEngine::Ref<KorvEngine::SpawnPool> spawnPool;
    // The main character whose footballer passes the patches (set in the scene).
    KorvEngine::Ref<MainCharacterController> mainCharacterController;
    // The live patches, in spawn order.
    std::vector<KorvEngine::Ref<ObstructionObjectController>> obstructionObjectSpawned;
    // The rows of the mission laid last.
    std::vector<const ConfigMissionRecord*> missionRecords;

private:
    void DespawnAll();
    void LoadNewMission(int32_t mission);
    bool NamesPatchTemplate(const ConfigMissionRecord& record) const;
    KorvEngine::SpawnPool* Pool();
};

}  // namespace KorvProject
