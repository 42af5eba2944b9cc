#pragma once

#include "core/KorvEnums.h"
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

class WarningObjectController;

// The HUD's supply of warning markers (an exclamation sign over an alerted defender). Ten markers
// are made and parked in the pool at start-up; each marker handed out belongs to one defender for
// good; at every mission load they are all hidden.
class WarningController : public KorvEngine::Component {
public:
    // Markers made and parked at start-up, before the first defender asks for one.
    static constexpr int kParkedMarkers = 10;

    // The marker templates, by Warning value (set in the scene).
    std::vector<KorvEngine::Template> poolItems;
    // Source and sink of the marker instances (set in the scene; else the pool on this object).
    KorvEngine::Ref<KorvEngine::SpawnPool> spawnPool;
    // The markers handed out since start-up.
    std::vector<KorvEngine::Ref<KorvEngine::GameObject>> warningObjectSpawned;

    // Hides every marker handed out (a new mission starts with no warning shown).
    void DisableAll();
    // Returns every listed marker to the pool and forgets them.
    void DespawnAll();
    // Hands out a marker of this kind for good (null, with an error line, when the HUD has no
    // template of that kind).
    WarningObjectController* SpawnWarnigObject(Warning type);
    // Places an instance of the marker template with this index on the HUD (null when none).
    KorvEngine::GameObject* Spawn(int32_t ID, const glm::vec3& position);
    // Returns a marker to the pool.
    void Despawn(KorvEngine::GameObject& obj);

protected:
    void Start() override;

private:
    KorvEngine::SpawnPool* Pool();
};

}  // namespace KorvProject
