/*
 * Hands out HUD markers from a spawn pool and lists them so they can be hidden or returned
 * together. SpawnWarnigObject uses the warning's value as the template index, so poolItems must
 * follow the order of the Warning values. Start fills the pool by making a batch and returning it
 * at once.
 */
#include "opponents/WarningController.h"

#include "opponents/WarningObjectController.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SpawnPool.h"

#include <glm/gtc/quaternion.hpp>

namespace KorvProject {

void WarningController::DisableAll() {
    for (const auto& marker : warningObjectSpawned) {
        // Hidden markers stay listed and out of the pool, so whoever holds one can show it again.
        if (KorvEngine::GameObject* object = marker.get()) object->SetActive(false);
    }
}

void WarningController::DespawnAll() {
    for (const auto& marker : warningObjectSpawned) {
        if (KorvEngine::GameObject* object = marker.get()) Despawn(*object);
    }
    warningObjectSpawned.clear();
}

WarningObjectController* WarningController::SpawnWarnigObject(Warning type) {
    const auto index = static_cast<int32_t>(type);
    if (index < 0 || static_cast<std::size_t>(index) >= poolItems.size()) {
        KorvEngine::Log::Error("WarningController: the HUD has no marker template for warning {}; no marker is shown",
                               ToString(type));
        return nullptr;
    }
    KorvEngine::GameObject* object = Spawn(index, glm::vec3(0.0f));
    WarningObjectController* marker = object != nullptr ? object->GetComponent<WarningObjectController>() : nullptr;
    if (marker == nullptr) {
        KorvEngine::Log::Error("WarningController: the marker template for warning {} gives no marker", ToString(type));
        // A template without the marker component still produced an object; it is returned here
        // because it never reaches the list.
        if (object != nullptr) Despawn(*object);
        return nullptr;
    }
    warningObjectSpawned.emplace_back(object);
    return marker;
}

KorvEngine::GameObject* WarningController::Spawn(int32_t ID, const glm::vec3& position) {
    KorvEngine::SpawnPool* pool = Pool();
    if (pool == nullptr) return nullptr;
    // Markers live on the HUD, under this object.
    return pool->Spawn(ID, position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &transform());
}

void WarningController::Despawn(KorvEngine::GameObject& obj) {
    if (KorvEngine::SpawnPool* pool = Pool()) pool->Despawn(obj);
}

void WarningController::Start() {
    // A HUD without the marker template reports it at the first defender's request instead.
    if (poolItems.empty()) return;
    // The whole batch is made before any is returned; returning each one inside the loop would let
    // the pool reuse a single instance.
    for (int i = 0; i < kParkedMarkers; ++i) SpawnWarnigObject(Warning::Exclamation);
    DespawnAll();
}

KorvEngine::SpawnPool* WarningController::Pool() {
    // Falls back to a pool on this object but never adds one, so callers must handle null.
    if (!spawnPool) spawnPool = GetComponent<KorvEngine::SpawnPool>();
    KorvEngine::SpawnPool* pool = spawnPool.get();
    if (pool == nullptr) return nullptr;
    // The pool learns the marker templates in poolItems order, so its indexes are the Warning values.
    pool->LearnTemplates(poolItems);
    return pool;
}

}  // namespace KorvProject
