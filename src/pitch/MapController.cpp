/*
 * Keeps a road chain and a fence chain laid around the player by adding segments at the front end
 * and returning passed ones to the pool. Start registers the templates, warms the pool and records
 * the stadium's position; Update then extends, trims and moves the stadium. The kRoad and kFence
 * indexes pick both the template and its length, so poolItems and Lenght must share one order.
 */
#include "pitch/MapController.h"

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace KorvProject {

void MapController::Init() {
    roadSpawned.clear();
    fenceSpawned.clear();
}

void MapController::AutoSpawnRoad() { AutoSpawn(roadSpawned, kRoad); }

void MapController::AutoSpawnFence() { AutoSpawn(fenceSpawned, kFence); }

void MapController::SpawnRoad() { SpawnAtEnd(roadSpawned, kRoad); }

void MapController::SpawnFence() { SpawnAtEnd(fenceSpawned, kFence); }

void MapController::DespawnRoad() { DespawnRearmost(roadSpawned); }

void MapController::DespawnFence() { DespawnRearmost(fenceSpawned); }

void MapController::AutoMoveStadium() {
    KorvEngine::GameObject* stadium = staticStadium.get();
    if (stadium == nullptr) return;
    const glm::vec3 now = stadium->transform().position();
    // The starting z serves as a fixed lead over the player: a stadium that began at z 30 stands
    // at z 130 when the player is at z 100.
    stadium->transform().SetPosition({now.x, now.y, PlayerZ() + startPositionStadium.z});
}

KorvEngine::GameObject* MapController::Spawn(std::size_t id, const glm::vec3& position) {
    KorvEngine::SpawnPool* pool = spawnPool.get();
    if (pool == nullptr || id >= _poolIndex.size()) return nullptr;
    return pool->Spawn(_poolIndex[id], position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void MapController::Despawn(KorvEngine::GameObject& obj) {
    if (KorvEngine::SpawnPool* pool = spawnPool.get()) pool->Despawn(obj);
}

void MapController::Start() {
    RegisterTemplates();
    FillPool(roadSpawned, kRoad);
    FillPool(fenceSpawned, kFence);
    if (KorvEngine::GameObject* stadium = staticStadium.get()) startPositionStadium = stadium->transform().position();
}

void MapController::Update(float /*dt*/) {
    AutoSpawnRoad();
    AutoSpawnFence();
    DespawnRoad();
    DespawnFence();
    AutoMoveStadium();
}

void MapController::RegisterTemplates() {
    _poolIndex.clear();
    KorvEngine::SpawnPool* pool = spawnPool.get();
    if (pool == nullptr) {
        KorvEngine::Log::Error("MapController: no spawn pool; the pitch is not laid");
        return;
    }
    // The pool's own index is stored for each template, since it need not match the position in
    // poolItems.
    for (const KorvEngine::Template& recipe : poolItems) _poolIndex.push_back(pool->AddTemplate(recipe));
    if (_poolIndex.size() < 2 || Lenght.size() < 2) {
        KorvEngine::Log::Error("MapController: {} segment templates and {} lengths; the road and the fence need two of each",
                               _poolIndex.size(), Lenght.size());
    }
}

// Builds every segment a chain can hold at once (forwardLenght ahead and behidLenght behind the
// player, and one more at each end) and gives them back to the pool, so laying the pitch during
// the match reuses instances and allocates nothing.
void MapController::FillPool(Chain& chain, std::size_t id) {
    KorvEngine::SpawnPool* pool = spawnPool.get();
    // A length of zero or less is refused before it is used as a divisor.
    if (pool == nullptr || id >= _poolIndex.size() || id >= Lenght.size() || Lenght[id] <= 0.0f) return;
    // With 100 ahead, 20 behind and segments 30 long, this gives ceil(4) + 2 = 6 segments.
    const float most = std::ceil((forwardLenght + behidLenght) / Lenght[id]) + 2.0f;
    // The cap is applied while the value is still a float, so a tiny length cannot push the
    // conversion out of range.
    const auto count = static_cast<std::size_t>(std::min(most, static_cast<float>(kMostSegments)));
    chain.reserve(count);
    std::vector<KorvEngine::GameObject*> built;
    built.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        KorvEngine::GameObject* segment = pool->Spawn(_poolIndex[id], glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        if (segment != nullptr) built.push_back(segment);
    }
    // Returned only after all are built; otherwise the pool could hand the same instance out again
    // and again.
    for (KorvEngine::GameObject* segment : built) pool->Despawn(*segment);
}

float MapController::PlayerZ() const {
    const KorvEngine::GameObject* character = player.get();
    return character == nullptr ? 0.0f : character->transform().position().z;
}

void MapController::AutoSpawn(Chain& chain, std::size_t id) {
    const float last = chain.empty() || chain.back().get() == nullptr ? 0.0f : chain.back()->transform().position().z;
    // Adds at most one segment per call, so a long gap fills over several updates. With
    // forwardLenght 100, the last segment at z 120 and the player at z 30, only 90 lies ahead and
    // one more is laid.
    if (forwardLenght > last - PlayerZ()) SpawnAtEnd(chain, id);
}

void MapController::SpawnAtEnd(Chain& chain, std::size_t id) {
    if (id >= Lenght.size()) return;
    glm::vec3 position{0.0f};
    // The first segment, or one following a lost last entry, starts at the origin; others sit one
    // length beyond the last.
    if (!chain.empty() && chain.back().get() != nullptr) {
        position = chain.back()->transform().position() + glm::vec3(0.0f, 0.0f, Lenght[id]);
    }
    if (KorvEngine::GameObject* segment = Spawn(id, position)) chain.emplace_back(segment);
}

void MapController::DespawnRearmost(Chain& chain) {
    if (chain.empty()) return;
    KorvEngine::GameObject* rearmost = chain.front().get();
    // A segment exactly behidLenght behind still stays. An empty entry skips this test and is
    // erased, so it cannot block the chain.
    if (rearmost != nullptr && PlayerZ() - rearmost->transform().position().z <= behidLenght) return;
    if (rearmost != nullptr) Despawn(*rearmost);
    chain.erase(chain.begin());
}

}  // namespace KorvProject
