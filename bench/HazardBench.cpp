#include "AllocationCounter.h"

#include "opponents/ObstructionObjectController.h"
#include "opponents/WarningController.h"
#include "opponents/ObstructionController.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "player/MainCharacterController.h"
#include "player/PlayerController.h"
#include "scene/GameScene.h"
#include "scene/HazardTemplates.h"
#include "scene/SceneValues.h"

#include <benchmark/benchmark.h>

using namespace KorvProject;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kRunSpeed = 24.0f;
constexpr float kCourseLength = 120.0f;

// The water patches of a busy mission, from the game's own template: patches in every lane
// every 10 units from z 20 on, and the footballer running down the middle lane past them
// (back to the start at the kick line). Near misses are paid to a counter.
struct WaterCourse {
    KorvEngine::Scene scene;
    MainCharacterController* mainCharacter = nullptr;
    int paid = 0;

    explicit WaterCourse(int patches) {
        for (const char* layer : GameScene::kLayers) KorvEngine::Layers::Define(layer);
        KorvEngine::Scene::LoadBatch batch(scene);
        KorvEngine::GameObject& root = scene.CreateObject("MainCharacter");
        mainCharacter = &root.AddComponent<MainCharacterController>();
        mainCharacter->playerController = &scene.CreateObject("Player", &root).AddComponent<PlayerController>();
        auto& obstructions = scene.CreateObject("Obstructions").AddComponent<ObstructionController>();
        auto& warnings = scene.CreateObject("Warnings").AddComponent<WarningController>();
        AssembleHazards(scene, SceneValues(), obstructions, warnings, *mainCharacter);
        for (int i = 0; i < patches; ++i) {
            const glm::vec3 spot{2.25f * static_cast<float>(i % 7 - 3), 0.0f, 20.0f + 10.0f * static_cast<float>(i / 7)};
            KorvEngine::GameObject* patch = obstructions.Spawn(0, spot);
            auto* water = patch->GetComponent<ObstructionObjectController>();
            water->SetMainCharacter(mainCharacter);
            water->SetScoreSink([this](EnemyDetectScore) { ++paid; });
        }
        mainCharacter->SetStatus(MainCharacterStatus::Alive);
    }

    void Frame() {
        glm::vec3 at = mainCharacter->transform().position() + glm::vec3(0.0f, 0.0f, kRunSpeed * kFrame);
        if (at.z > kCourseLength) at.z = 0.0f;
        mainCharacter->transform().SetPosition(at);
        scene.Tick(kFrame);
    }
};

// One frame of the patches' near-miss tests with the footballer running past them; reports heap
// allocations per frame once warm.
void BM_WaterPatchFrame(benchmark::State& state) {
    WaterCourse course(static_cast<int>(state.range(0)));
    for (int warmUp = 0; warmUp < 600; ++warmUp) course.Frame();
    const long long allocationsBefore = KorvBench::allocationCount.load();
    for (auto _ : state) course.Frame();
    const long long allocations = KorvBench::allocationCount.load() - allocationsBefore;
    benchmark::DoNotOptimize(course.paid);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["patches"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_WaterPatchFrame)->Arg(14)->Arg(56)->Unit(benchmark::kMicrosecond);

}  // namespace
