/*
 * Replaces one mission's water patches with the next mission's. A load returns the recorded
 * patches to the pool, fetches the mission's rows and passes each to SpawnObstruction, which takes
 * an instance from the pool, readies it and records it. The record in obstructionObjectSpawned is
 * what the next load clears, so a patch placed by calling Spawn directly is not returned by it.
 */
#include "opponents/ObstructionController.h"

#include "config/ConfigManager.h"
#include "config/ConfigMissionRecord.h"
#include "core/GameManager.h"
#include "opponents/ObstructionObjectController.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SpawnPool.h"

#include <glm/gtc/quaternion.hpp>

namespace KorvProject {

void ObstructionController::Init() {}

void ObstructionController::LoadMission() {
    // Only the scene's own game manager: the spawner never makes one.
    const GameManager* manager = GameManager::Existing(scene());
    LoadMission(manager != nullptr ? manager->mission() : 0);
}

void ObstructionController::LoadMission(int32_t mission) {
    // Must come before the new rows are laid: it empties the whole list and would take the new
    // patches with it.
    DespawnAll();
    LoadNewMission(mission);
}

void ObstructionController::SpawnObstruction(const ConfigMissionRecord& record) {
    if (record.enemyType != EnemyType::Obstruction) return;
    if (!NamesPatchTemplate(record)) {
        KorvEngine::Log::Error(
            "ObstructionController: mission {} row {} names water patch template {}, which the scene does not have "
            "(it has {}); the row is skipped",
            record.mission, record.iD, record.poolIndex, poolItems.size());
        return;
    }
    KorvEngine::GameObject* patch = Spawn(record.poolIndex, record.PositionSpawn);
    ObstructionObjectController* water = patch != nullptr ? patch->GetComponent<ObstructionObjectController>() : nullptr;
    if (water == nullptr) {
        KorvEngine::Log::Error("ObstructionController: mission {} row {}: the water patch template {} gives no patch; "
                               "the row is skipped",
                               record.mission, record.iD, record.poolIndex);
        // This instance never enters the list, so DespawnAll could not return it later.
        if (patch != nullptr) Despawn(*patch);
        return;
    }
    // A pooled patch may come back with the near miss of an earlier mission, and one left at Done
    // would pay nothing.
    water->currentEnemyDetectScore = EnemyDetectScore::None;
    water->SetMainCharacter(mainCharacterController.get());
    obstructionObjectSpawned.emplace_back(water);
}

KorvEngine::GameObject* ObstructionController::Spawn(int32_t ID, const glm::vec3& position) {
    KorvEngine::SpawnPool* pool = Pool();
    if (pool == nullptr) return nullptr;
    // A patch lies flat as its template is made: no turn of its own.
    return pool->Spawn(ID, position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void ObstructionController::Despawn(KorvEngine::GameObject& obj) {
    if (KorvEngine::SpawnPool* pool = Pool()) pool->Despawn(obj);
}

void ObstructionController::DespawnAll() {
    while (!obstructionObjectSpawned.empty()) {
        // The reference is copied and its entry erased before the patch is returned, so the list
        // shrinks on each turn and the loop ends even when a patch no longer exists.
        const KorvEngine::Ref<ObstructionObjectController> first = obstructionObjectSpawned.front();
        obstructionObjectSpawned.erase(obstructionObjectSpawned.begin());
        if (ObstructionObjectController* patch = first.get()) Despawn(patch->gameObject());
    }
}

void ObstructionController::LoadNewMission(int32_t mission) {
    const ConfigMission* table = ConfigManager::instance().configMission();
    // Without a table the list becomes empty and the mission has no patches; the rows of the
    // previous mission are dropped either way.
    missionRecords = table != nullptr ? table->GetConfigMissionByMission(mission) : std::vector<const ConfigMissionRecord*>{};
    for (const ConfigMissionRecord* record : missionRecords) SpawnObstruction(*record);
}

bool ObstructionController::NamesPatchTemplate(const ConfigMissionRecord& record) const {
    // With 3 templates, indexes 0 to 2 pass, while -1 and 3 are refused.
    return record.poolIndex >= 0 && static_cast<std::size_t>(record.poolIndex) < poolItems.size();
}

KorvEngine::SpawnPool* ObstructionController::Pool() {
    // A pool set in the scene wins; otherwise the one on this object is looked up and kept for
    // later calls.
    if (!spawnPool) spawnPool = GetComponent<KorvEngine::SpawnPool>();
    KorvEngine::SpawnPool* pool = spawnPool.get();
    if (pool == nullptr) return nullptr;
    // The pool learns the patch templates in poolItems order, so its indexes are the rows' poolIndex.
    pool->LearnTemplates(poolItems);
    return pool;
}

}  // namespace KorvProject
