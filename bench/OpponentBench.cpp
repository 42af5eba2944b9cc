#include "AllocationCounter.h"

#include "config/ConfigMissionRecord.h"
#include "opponents/EnemyController.h"
#include "opponents/EnemyControllerClips.h"
#include "opponents/OpponentPartners.h"
#include "opponents/RefereeController.h"
#include "opponents/RefereeControllerClips.h"
#include "opponents/TeamBController.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/core/Log.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "scene/GameScene.h"
#include "scene/OpponentTemplates.h"
#include "scene/SceneValues.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace KorvEngine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kRunSpeed = 24.0f;
constexpr float kKickLine = 120.0f;

// The footballer as the opponents see him: running free at a z the benchmark sets.
struct RunningPlayer : KorvProject::OpponentPartners {
    std::optional<glm::vec3> PlayerPosition(Scene&) override { return glm::vec3(0.0f, 0.0f, z); }
    std::optional<float> MainCharacterZ(Scene&) override { return z; }
    bool PlayerAlive(Scene&) override { return true; }
    void SetAllStatus(Scene&, KorvProject::AllStatus) override {}
    void PlayerPlusScore(Scene&, KorvProject::EnemyDetectScore) override {}
    float z = 0.0f;
};

// The rows of the busiest shipped mission's size: 17 defenders over the seven lanes from z 20
// to z 104, one referee.
std::vector<KorvProject::ConfigMissionRecord> BusiestMission() {
    std::vector<KorvProject::ConfigMissionRecord> rows;
    for (int i = 0; i < 18; ++i) {
        KorvProject::ConfigMissionRecord row;
        row.iD = 20600 + i;
        row.mission = 206;
        row.poolIndex = i == 9 ? 1 : 0;
        row.speed = 4.0f;
        row.PositionSpawn = {2.25f * static_cast<float>(i % 7 - 3), 0.0f, 20.0f + 5.0f * static_cast<float>(i)};
        row.rangeAttack = 12.0f;
        row.rangeSlide = 4.0f;
        row.speedSlide = 7.0f;
        row.alphaZSlide = 0.5f;
        rows.push_back(row);
    }
    return rows;
}

struct OpponentScene {
    Scene scene;
    RunningPlayer player;
    KorvProject::TeamBController* teamB = nullptr;
    std::vector<KorvProject::ConfigMissionRecord> rows = BusiestMission();

    OpponentScene() {
        Log::SetConsoleEnabled(false);
        for (const char* layer : KorvProject::GameScene::kLayers) Layers::Define(layer);
        AnimationClipLibrary& clips = scene.GetService<AnimationSystem>().clips();
        for (std::string_view name : KorvProject::EnemyControllerClips::kClips) clips.Add({std::string(name), 1.0f, WrapMode::Loop, {}, 0});
        for (std::string_view name : KorvProject::RefereeControllerClips::kClips) clips.Add({std::string(name), 1.0f, WrapMode::Loop, {}, 0});
        {
            Scene::LoadBatch batch(scene);
            teamB = &scene.CreateObject("TeamB").AddComponent<KorvProject::TeamBController>();
            KorvProject::OpponentTemplates::Assemble(scene, KorvProject::SceneValues(), *teamB);
        }
        teamB->SetPartners(&player);
        teamB->Init();
    }
    ~OpponentScene() { Log::SetConsoleEnabled(true); }

    // The mission's opponents again, the player back at the start.
    void Load() {
        while (teamB->LiveCount() > 0) {
            KorvProject::CharacterController* oldest = teamB->teamBSpawned.front().get();
            if (auto* defender = dynamic_cast<KorvProject::EnemyController*>(oldest)) {
                teamB->DespawnEnemy(*defender);
            } else {
                teamB->DespawnReferee(*dynamic_cast<KorvProject::RefereeController*>(oldest));
            }
        }
        for (const auto& row : rows) teamB->SpawnEnemy(row);
        player.z = 0.0f;
    }
};

// Frames of the busiest mission's 18 opponents standing while the player is still far off.
void BM_OpponentsStanding(benchmark::State& state) {
    OpponentScene opponents;
    opponents.Load();
    opponents.player.z = -100.0f;
    for (int warmUp = 0; warmUp < 10; ++warmUp) opponents.scene.Tick(kFrame);
    const long long before = KorvBench::allocationCount.load();
    for (auto _ : state) opponents.scene.Tick(kFrame);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(KorvBench::allocationCount.load() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_OpponentsStanding)->Unit(benchmark::kMicrosecond);

// Frames of a run through the busiest mission at the footballer's speed: the defenders warn, run,
// slide and leave, the referee leaves behind him. The mission loads (outside the timing and the
// allocation count) once the player reaches the kick line; reports allocations per frame once warm.
void BM_OpponentsRunThrough(benchmark::State& state) {
    OpponentScene opponents;
    for (int warmUp = 0; warmUp < 2; ++warmUp) {
        opponents.Load();
        while (opponents.player.z < kKickLine) {
            opponents.player.z += kRunSpeed * kFrame;
            opponents.scene.Tick(kFrame);
        }
    }
    opponents.Load();
    long long allocations = 0;
    for (auto _ : state) {
        if (opponents.player.z >= kKickLine) {
            state.PauseTiming();
            opponents.Load();
            state.ResumeTiming();
        }
        opponents.player.z += kRunSpeed * kFrame;
        const long long before = KorvBench::allocationCount.load();
        opponents.scene.Tick(kFrame);
        allocations += KorvBench::allocationCount.load() - before;
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_OpponentsRunThrough)->Iterations(300 * 20)->Unit(benchmark::kMicrosecond);

}  // namespace
