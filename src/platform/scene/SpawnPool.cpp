/*
 * Reuses template instances by moving weak references between two lists per template, spawned and
 * waiting. Spawn takes a waiting instance or builds an inactive one, places it, records it and
 * only then activates it; Despawn goes the other way. The scene owns the instances, so one may be
 * destroyed behind the pool's back, and dead references are dropped before a list is drawn from.
 */
#include "platform/scene/SpawnPool.h"

#include "platform/scene/GameObject.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

#include <algorithm>

namespace KorvEngine {

int SpawnPool::AddTemplate(Template recipe) {
    _kinds.push_back(Kind{std::move(recipe), {}, {}});
    // The index is the position in _kinds: the first template gets 0, the third gets 2. Templates
    // are not removed, so an index stays valid.
    return static_cast<int>(_kinds.size()) - 1;
}

void SpawnPool::LearnTemplates(const std::vector<Template>& recipes) {
    // Matches by position only, without comparing templates. With 2 known and a list of 5, it adds
    // entries 2, 3 and 4.
    for (std::size_t index = _kinds.size(); index < recipes.size(); ++index) AddTemplate(recipes[index]);
}

GameObject* SpawnPool::Spawn(int templateIndex, const glm::vec3& position, const glm::quat& rotation,
                             Transform* parent) {
    if (templateIndex < 0 || templateIndex >= TemplateCount()) {
        Log::Error("Pool on '{}' has no template {}", name(), templateIndex);
        return nullptr;
    }
    Kind& kind = _kinds[static_cast<size_t>(templateIndex)];
    GameObject* instance = TakeWaiting(kind);
    if (instance == nullptr) instance = Build(kind);
    if (instance == nullptr) return nullptr;

    instance->transform().SetParent(parent, false);
    instance->transform().SetPositionAndRotation(position, rotation);
    // Recorded before activation, so an OnEnable that asks IsSpawned or despawns its own object
    // finds it. The position is set by then as well.
    kind.spawned.emplace_back(instance);
    instance->SetActive(true);
    return instance;
}

bool SpawnPool::Despawn(GameObject& instance) {
    for (Kind& kind : _kinds) {
        auto found = std::find(kind.spawned.begin(), kind.spawned.end(), &instance);
        if (found == kind.spawned.end()) continue;
        // Leaves the spawned list before deactivation and joins the waiting list after it, so an
        // OnDisable can neither despawn it twice nor spawn it again halfway through.
        kind.spawned.erase(found);
        instance.SetActive(false);
        kind.waiting.emplace_back(&instance);
        return true;
    }
    return false;
}

void SpawnPool::DespawnAll() {
    for (Kind& kind : _kinds) {
        DropDestroyed(kind.spawned);
        // Drained from the back rather than iterated, since an OnDisable may change the list.
        while (!kind.spawned.empty()) {
            GameObject* instance = kind.spawned.back().get();
            kind.spawned.pop_back();
            instance->SetActive(false);
            kind.waiting.emplace_back(instance);
        }
    }
}

bool SpawnPool::IsSpawned(const GameObject& instance) const {
    for (const Kind& kind : _kinds) {
        if (std::find(kind.spawned.begin(), kind.spawned.end(), &instance) != kind.spawned.end()) return true;
    }
    return false;
}

int SpawnPool::SpawnedCount(int templateIndex) const {
    if (templateIndex < 0 || templateIndex >= TemplateCount()) return 0;
    const auto& spawned = _kinds[static_cast<size_t>(templateIndex)].spawned;
    // Counts only references whose target still exists, because entries of freed instances stay
    // listed until the next clean-up.
    return static_cast<int>(std::count_if(spawned.begin(), spawned.end(), [](const auto& ref) { return bool(ref); }));
}

int SpawnPool::WaitingCount(int templateIndex) const {
    if (templateIndex < 0 || templateIndex >= TemplateCount()) return 0;
    const auto& waiting = _kinds[static_cast<size_t>(templateIndex)].waiting;
    return static_cast<int>(std::count_if(waiting.begin(), waiting.end(), [](const auto& ref) { return bool(ref); }));
}

GameObject* SpawnPool::TakeWaiting(Kind& kind) {
    DropDestroyed(kind.waiting);
    if (kind.waiting.empty()) return nullptr;
    // The most recently despawned instance goes first: with A then B waiting, B is returned and A
    // stays.
    GameObject* instance = kind.waiting.back().get();
    kind.waiting.pop_back();
    return instance;
}

GameObject* SpawnPool::Build(Kind& kind) {
    // Built inactive so that its components wake only once it stands where it is spawned.
    Scene::LoadBatch batch(scene());
    GameObject* instance = kind.recipe.Instantiate(scene());
    if (instance == nullptr) {
        Log::Error("Pool on '{}' cannot build template '{}'", name(), kind.recipe.name());
        return nullptr;
    }
    // Switched off while the batch is still open, so the wake at its end passes over this object
    // and the activation in Spawn wakes it.
    instance->SetActive(false);
    return instance;
}

void SpawnPool::DropDestroyed(std::vector<Ref<GameObject>>& instances) {
    // A reference reads empty only once its target is freed; the second test also drops one that
    // is already destroyed but still in memory.
    std::erase_if(instances, [](const Ref<GameObject>& ref) { return !ref || ref->IsDestroyed(); });
}

}  // namespace KorvEngine
