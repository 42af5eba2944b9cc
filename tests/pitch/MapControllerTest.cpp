#include "pitch/MapController.h"

#include "opponents/GoalValues.h"
#include "pitch/PitchValues.h"
#include "platform/core/Log.h"
#include "platform/device/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SpawnPool.h"
#include "scene/GameScene.h"
#include "scene/PitchTemplates.h"
#include "scene/SceneValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <utility>
#include <string>
#include <vector>

using namespace KorvProject;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

KorvEngine::Template Empty(const char* name) {
    return KorvEngine::Template(name, [name](KorvEngine::Scene& scene) -> KorvEngine::GameObject& {
        return scene.CreateObject(name);
    });
}

std::vector<float> ZOf(const std::vector<KorvEngine::Ref<KorvEngine::GameObject>>& chain) {
    std::vector<float> z;
    for (const auto& segment : chain) z.push_back(segment->transform().position().z);
    return z;
}

// A map with plain segments (road 20 long, fence 10), reaching 60 ahead and keeping 30 behind,
// a backdrop at (3, 7, 200) and a player at the start.
struct MapControllerTest : ::testing::Test {
    KorvEngine::Scene scene;
    KorvEngine::GameObject& player = scene.CreateObject("Player");
    KorvEngine::GameObject& stadium = scene.CreateObject("Stadium");
    KorvEngine::GameObject& mapObject = scene.CreateObject("Map");
    KorvEngine::SpawnPool& pool = mapObject.AddComponent<KorvEngine::SpawnPool>();
    MapController& map = mapObject.AddComponent<MapController>();

    MapControllerTest() {
        map.forwardLenght = 60.0f;
        map.behidLenght = 30.0f;
        map.Lenght = {20.0f, 10.0f};
        map.spawnPool = &pool;
        map.poolItems = {Empty("Road"), Empty("Fence")};
        map.staticStadium = &stadium;
        map.player = &player;
        stadium.transform().SetPosition({3.0f, 7.0f, 200.0f});
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) scene.Tick(kFrame);
    }
    void PlayerAt(float z) { player.transform().SetPosition({0.0f, 0.0f, z}); }
};

TEST_F(MapControllerTest, TheRoadStartsWithOneSegmentAtTheOriginAndGrowsOneAFrameUntilForwardLenghtAhead) {
    Frames(1);
    EXPECT_EQ(ZOf(map.roadSpawned), (std::vector<float>{0.0f}));
    EXPECT_EQ(ZOf(map.fenceSpawned), (std::vector<float>{0.0f}));
    Frames(2);
    EXPECT_EQ(ZOf(map.roadSpawned), (std::vector<float>{0.0f, 20.0f, 40.0f}));
    Frames(1);
    // 60 ahead is reached: the newest is not less than forwardLenght ahead.
    EXPECT_EQ(ZOf(map.roadSpawned), (std::vector<float>{0.0f, 20.0f, 40.0f, 60.0f}));
    const int waiting = pool.WaitingCount(0);
    Frames(30);
    EXPECT_EQ(ZOf(map.roadSpawned), (std::vector<float>{0.0f, 20.0f, 40.0f, 60.0f}));
    EXPECT_EQ(ZOf(map.fenceSpawned), (std::vector<float>{0.0f, 10.0f, 20.0f, 30.0f, 40.0f, 50.0f, 60.0f}));
    // Standing still, nothing more is taken from the pool or given back.
    EXPECT_EQ(pool.SpawnedCount(0), 4);
    EXPECT_EQ(pool.WaitingCount(0), waiting);
}

TEST_F(MapControllerTest, ASegmentExactlyBehidLenghtBehindStaysAndOneFartherGoes) {
    Frames(10);
    struct Case {
        float playerZ;
        float rearmost;  // the rearmost road segment after one frame there
    };
    const Case cases[] = {{30.0f, 0.0f}, {30.01f, 20.0f}, {50.0f, 20.0f}, {50.5f, 40.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playerZ);
        PlayerAt(c.playerZ);
        Frames(1);
        ASSERT_FALSE(map.roadSpawned.empty());
        EXPECT_EQ(map.roadSpawned.front()->transform().position().z, c.rearmost);
    }
}

TEST_F(MapControllerTest, AtMostOneSegmentOfEachChainIsLaidAndOneTakenUpAFrame) {
    Frames(10);
    PlayerAt(200.0f);
    Frames(1);
    EXPECT_EQ(ZOf(map.roadSpawned), (std::vector<float>{20.0f, 40.0f, 60.0f, 80.0f}));
    Frames(40);
    // Caught up: from 180 behind 200 to 260 ahead of it.
    EXPECT_EQ(map.roadSpawned.front()->transform().position().z, 180.0f);
    EXPECT_EQ(map.roadSpawned.back()->transform().position().z, 260.0f);
}

// The pool is filled at the start with every segment a chain can hold at once (90 of road in
// 20-long segments: five, and one more at each end), so the match only reuses them.
TEST_F(MapControllerTest, ThePoolIsFilledAtTheStartAndTheMatchBuildsNoSegment) {
    Frames(1);
    EXPECT_EQ(pool.SpawnedCount(0) + pool.WaitingCount(0), 7);
    EXPECT_EQ(pool.SpawnedCount(1) + pool.WaitingCount(1), 11);
    for (const float z : {0.0f, 45.0f, 90.0f, 130.0f, 0.0f, 70.0f, 400.0f}) {
        PlayerAt(z);
        Frames(20);
    }
    EXPECT_EQ(pool.SpawnedCount(0) + pool.WaitingCount(0), 7);
    EXPECT_EQ(pool.SpawnedCount(1) + pool.WaitingCount(1), 11);
}

TEST_F(MapControllerTest, AfterThePlayerIsPutBackTheRearmostStayUntilHeIsAgainBehidLenghtPastThem) {
    Frames(10);
    PlayerAt(70.0f);
    Frames(20);
    EXPECT_EQ(ZOf(map.roadSpawned), (std::vector<float>{40.0f, 60.0f, 80.0f, 100.0f, 120.0f, 140.0f}));
    PlayerAt(0.0f);
    Frames(20);
    // Nothing laid behind him again, nothing added ahead (the newest is far ahead), nothing released.
    EXPECT_EQ(ZOf(map.roadSpawned), (std::vector<float>{40.0f, 60.0f, 80.0f, 100.0f, 120.0f, 140.0f}));
    PlayerAt(70.0f);
    Frames(1);
    EXPECT_EQ(map.roadSpawned.front()->transform().position().z, 40.0f);
    PlayerAt(70.5f);
    Frames(1);
    EXPECT_EQ(map.roadSpawned.front()->transform().position().z, 60.0f);
}

TEST_F(MapControllerTest, TheBackdropKeepsItsDistanceAheadAndNeverMovesSidewaysOrUpDown) {
    Frames(1);
    for (const float z : {0.0f, 55.5f, 128.0f, 0.0f}) {
        SCOPED_TRACE(z);
        PlayerAt(z);
        Frames(1);
        EXPECT_EQ(stadium.transform().position(), glm::vec3(3.0f, 7.0f, z + 200.0f));
    }
}

TEST_F(MapControllerTest, WithoutAFenceTemplateOnlyTheRoadIsLaid) {
    map.poolItems = {Empty("Road")};
    Frames(5);
    EXPECT_EQ(map.roadSpawned.size(), 4u);
    EXPECT_TRUE(map.fenceSpawned.empty());
}

// The game's own road and fence segments with the scene values from a file, a player that runs
// attack after attack from the start to the far end of the kick line's trigger at the run
// speed, and is put back at the start for each new mission.
struct MapAttacksTest : ::testing::Test {
    KorvEngine::Scene scene;
    PitchValues pitch;
    GoalValues goal;
    KorvEngine::GameObject* player = nullptr;
    MapController* map = nullptr;

    void Build(const SceneValues& values) {
        for (const char* layer : GameScene::kLayers) KorvEngine::Layers::Define(layer);
        values.ApplyTo(pitch);
        values.ApplyTo(goal);
        KorvEngine::Scene::LoadBatch batch(scene);
        player = &scene.CreateObject("Player");
        map = &scene.CreateObject("Map").AddComponent<MapController>();
        map->pitch = pitch;
        AssembleMap(scene, values, *map, *player);
    }

    // The stretch of z the road covers without a gap (each segment reaches its length back from
    // its own z), from its rearmost segment; empty when there is no road.
    std::pair<float, float> RoadCover() const {
        std::vector<float> z = ZOf(map->roadSpawned);
        if (z.empty()) return {0.0f, 0.0f};
        std::sort(z.begin(), z.end());
        const float length = map->Lenght[MapController::kRoad];
        float end = z.front();
        for (const float next : z) {
            if (next - length > end + 0.001f) break;
            end = next;
        }
        return {z.front() - length, end};
    }

    // Where the road was first missing in a run of attacks: under the footballer himself, or
    // anywhere between the grass behind the start and the wall behind the goal.
    struct Holes {
        std::optional<std::pair<int, float>> underPlayer;  // attack and z
        std::optional<std::pair<int, float>> onPitch;
    };

    Holes RunAttacks(int attacks) {
        const float runEnd = pitch.kickLineZ + pitch.kickLineDepth;
        const float pitchEnd = pitch.goalZ + std::max(pitch.endBehindGoal, goal.netDepth + goal.postRadius);
        Holes holes;
        const auto look = [&](int attack, float z) {
            const auto [from, to] = RoadCover();
            if (!holes.underPlayer && (from > z || to < z)) holes.underPlayer = {attack, z};
            if (!holes.onPitch && (from > -pitch.floorBehindStart || to < std::max(pitchEnd, z))) holes.onPitch = {attack, z};
        };
        // The first road is laid at the menu, before any attack.
        for (int frame = 0; frame < 60; ++frame) scene.Tick(kFrame);
        for (int attack = 0; attack < attacks; ++attack) {
            for (float z = 0.0f; z <= runEnd; z += 24.0f * kFrame) {
                player->transform().SetPosition({0.0f, 0.0f, z});
                scene.Tick(kFrame);
                look(attack, z);
            }
            player->transform().SetPosition({0.0f, 0.0f, runEnd});
            // The shot, the wait and the next mission's load: the player stands at the kick line.
            for (int frame = 0; frame < 180; ++frame) scene.Tick(kFrame);
            look(attack, runEnd);
        }
        return holes;
    }
};

SceneValues ShippedValues() {
    const std::filesystem::path previous = KorvEngine::Resources::DataDir();
    KorvEngine::Resources::SetDataDir(KORV_SOURCE_DATA_DIR);
    SceneValues values = SceneValues::Load();
    KorvEngine::Resources::SetDataDir(previous);
    return values;
}

TEST_F(MapAttacksTest, WithTheShippedValuesTheRoadIsNeverMissingAcrossMissionResets) {
    const SceneValues values = ShippedValues();
    ASSERT_TRUE(values.loaded());
    Build(values);
    const Holes holes = RunAttacks(3);
    EXPECT_FALSE(holes.underPlayer.has_value()) << "attack " << holes.underPlayer->first << " z " << holes.underPlayer->second;
    EXPECT_FALSE(holes.onPitch.has_value()) << "attack " << holes.onPitch->first << " z " << holes.onPitch->second;
}

// The hole the config check guards against: a road taken up behind a shorter distance than the
// run leaves the next attack's start on nothing.
TEST_F(MapAttacksTest, ABehidLenghtShorterThanTheRunLeavesTheNextStartOnNothing) {
    Build(SceneValues::Parse(R"({"Map": {"behidLenght": 100}})", "test"));
    const Holes holes = RunAttacks(3);
    // The first attack runs on road all the way; the second starts on nothing.
    ASSERT_TRUE(holes.underPlayer.has_value());
    EXPECT_EQ(holes.underPlayer->first, 1);
    EXPECT_EQ(holes.underPlayer->second, 0.0f);
}

}  // namespace
