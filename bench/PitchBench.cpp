#include "AllocationCounter.h"

#include "opponents/TeamBController.h"
#include "pitch/MapController.h"
#include "pitch/PitchValues.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "scene/GameScene.h"
#include "scene/GoalAssembly.h"
#include "scene/PitchAssembly.h"
#include "scene/PitchTemplates.h"
#include "scene/SceneValues.h"

#include <benchmark/benchmark.h>

namespace {

constexpr float kStep = 1.0f / 50.0f;
// A shot lasts this many physics steps before the ball is kicked again.
constexpr int kStepsPerShot = 100;

// Physics steps of the attack's field (the road laid for a player at the start, out-of-play
// walls, kick line, goal and goalkeeper)
// with the footballer's sensor running through the kick line and a dynamic ball shot again and
// again: in turn into the net, over the bar and wide of the post. Reports heap allocations per
// step once warm.
void BM_FieldPhysicsStepsWithABallInFlight(benchmark::State& state) {
    KorvEngine::Log::SetConsoleEnabled(false);
    for (const char* layer : KorvProject::GameScene::kLayers) KorvEngine::Layers::Define(layer);
    KorvEngine::Scene scene;
    KorvEngine::Physics& physics = scene.GetService<KorvEngine::Physics>();
    const KorvProject::PitchValues pitch;
    {
        KorvEngine::Scene::LoadBatch batch(scene);
        auto& teamB = scene.CreateObject("TeamB").AddComponent<KorvProject::TeamBController>();
        const KorvProject::SceneValues values;
        KorvProject::AssembleGoal(scene, values, pitch, teamB);
        KorvProject::AssemblePitch(scene, values, pitch);
        auto& map = scene.CreateObject("Map").AddComponent<KorvProject::MapController>();
        map.pitch = pitch;
        KorvProject::AssembleMap(scene, values, map, scene.CreateObject("Player"));
    }
    // One road segment a frame until the road reaches past the goal.
    for (int frame = 0; frame < 20; ++frame) scene.Tick(0.0f);
    KorvEngine::GameObject& sensor = scene.CreateObject("ForwardSensor");
    sensor.SetLayer(std::string_view("Player"));
    auto& sensorBox = sensor.AddComponent<KorvEngine::BoxCollider>();
    sensorBox.SetSize({1.0f, 1.8f, 1.0f});
    sensorBox.SetTrigger(true);
    sensor.AddComponent<KorvEngine::Rigidbody>().SetKinematic(true);
    KorvEngine::GameObject& ball = scene.CreateObject("Player@Player_skin");
    ball.SetLayer(std::string_view("Ball"));
    ball.AddComponent<KorvEngine::SphereCollider>().SetRadius(0.2f);
    auto& body = ball.AddComponent<KorvEngine::Rigidbody>();
    body.SetMass(0.45f);

    const glm::vec3 shots[] = {{1.5f, 6.0f, 25.0f}, {0.0f, 9.0f, 25.0f}, {9.0f, 5.0f, 25.0f}};
    long long step = 0;
    const auto advance = [&] {
        if (step % kStepsPerShot == 0) {
            ball.transform().SetPosition({0.0f, 0.2f, pitch.kickLineZ});
            body.SetVelocity(shots[(step / kStepsPerShot) % 3]);
            body.SetAngularVelocity(glm::vec3(0.0f));
            sensor.transform().SetPosition({0.0f, 0.9f, pitch.kickLineZ - 6.0f});
        }
        glm::vec3 position = sensor.transform().position();
        position.z += 24.0f * kStep;
        sensor.transform().SetPosition(position);
        physics.Simulate(kStep);
        ++step;
    };
    for (int i = 0; i < 30 * kStepsPerShot; ++i) advance();

    const long long before = KorvBench::allocationCount.load();
    for (auto _ : state) advance();
    const long long allocations = KorvBench::allocationCount.load() - before;
    state.counters["allocs_per_step"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["colliders"] = static_cast<double>(physics.colliderCount());
    KorvEngine::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_FieldPhysicsStepsWithABallInFlight)->Iterations(30 * kStepsPerShot)->Unit(benchmark::kMicrosecond);

}  // namespace
