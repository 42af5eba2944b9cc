#pragma once

#include "pitch/PitchValues.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SpawnPool.h"
#include "platform/scene/Template.h"

#include <glm/vec3.hpp>

#include <cstddef>
#include <vector>

namespace KorvEngine {
class GameObject;
}

namespace KorvProject {

// The endless pitch: lays road and fence segments ahead of the player, releases them behind him
// and keeps the stadium backdrop ahead.
class MapController : public KorvEngine::Component {
public:
    // Index of the road segment in poolItems and Lenght.
    static constexpr std::size_t kRoad = 0;
    // Index of the fence segment in poolItems and Lenght.
    static constexpr std::size_t kFence = 1;

    // Starts both chains empty.
    void Init();
    // Lays one more road segment when the road does not reach forwardLenght ahead of the player.
    void AutoSpawnRoad();
    // Lays one more fence segment when the fence does not reach forwardLenght ahead of the player.
    void AutoSpawnFence();
    // Lays a road segment at the far end of the road.
    void SpawnRoad();
    // Lays a fence segment at the far end of the fence.
    void SpawnFence();
    // Takes up the rearmost road segment when it lies more than behidLenght behind the player.
    void DespawnRoad();
    // Takes up the rearmost fence segment when it lies more than behidLenght behind the player.
    void DespawnFence();
    // Keeps the stadium backdrop the same distance ahead of the player.
    void AutoMoveStadium();
    // A segment of poolItems[id] placed at a position (null when the template is missing).
    KorvEngine::GameObject* Spawn(std::size_t id, const glm::vec3& position);
    // Gives a segment back to the pool.
    void Despawn(KorvEngine::GameObject& obj);

    // Where the kick line, the goal and the mission rows stand (set in the scene).
    PitchValues pitch;
    // The chains reach at least this far ahead of the player (set in the scene).
    float forwardLenght = 160.0f;
    // A segment more than this far behind the player is taken up (set in the scene).
    float behidLenght = 140.0f;
    // Segment lengths along the pitch: road, then fence (set in the scene).
    std::vector<float> Lenght{20.0f, 20.0f};
    // Where the segments come from and go back to (set in the scene).
    KorvEngine::Ref<KorvEngine::SpawnPool> spawnPool;
    // The road segment, then the fence segment (set in the scene).
    std::vector<KorvEngine::Template> poolItems;
    // Live road segments, rearmost first.
    std::vector<KorvEngine::Ref<KorvEngine::GameObject>> roadSpawned;
    // Live fence segments, rearmost first.
    std::vector<KorvEngine::Ref<KorvEngine::GameObject>> fenceSpawned;
    // The stands and the sky kept ahead of the player (set in the scene).
    KorvEngine::Ref<KorvEngine::GameObject> staticStadium;
    // The player character whose z the chains follow (set in the scene).
    KorvEngine::Ref<KorvEngine::GameObject> player;

protected:
    void Start() override;
    void Update(float dt) override;

private:
    using Chain = std::vector<KorvEngine::Ref<KorvEngine::GameObject>>;

    // The most segments one chain builds ahead of time.
    static constexpr std::size_t kMostSegments = 200;

    void RegisterTemplates();
    void FillPool(Chain& chain, std::size_t id);
    float PlayerZ() const;
    void AutoSpawn(Chain& chain, std::size_t id);
    void SpawnAtEnd(Chain& chain, std::size_t id);
    void DespawnRearmost(Chain& chain);

    // The pool's index of each poolItems entry, once registered.
    std::vector<int> _poolIndex;
    glm::vec3 startPositionStadium{0.0f};
};

}  // namespace KorvProject
