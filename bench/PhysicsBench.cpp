#include "AllocationCounter.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"

#include <LinearMath/btAlignedAllocator.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

using namespace KorvEngine;

namespace {

// Bullet allocates through its own hooks, not operator new; counted here with the rest.
void* CountedBulletAlloc(size_t size) {
    KorvBench::allocationCount.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}

void BulletFree(void* memory) { std::free(memory); }

void CountBulletAllocations() { btAlignedAllocSetCustom(CountedBulletAlloc, BulletFree); }

constexpr float kStep = 1.0f / 50.0f;
constexpr float kRunSpeed = 12.0f;
constexpr float kCourseLength = 120.0f;

// A stretch of a match: road boxes, defenders and referees as static capsules, water patches
// and the kick line as static boxes, the goal's frame, net, volume and look-ahead zone, the
// keeper as a kinematic capsule, the player's kinematic sensor running forward, and the ball as
// a dynamic sphere without gravity placed in front of the player every step. 40 colliders.
struct MatchLoad {
    Scene scene;
    Physics& physics = scene.GetService<Physics>();
    GameObject* root = nullptr;
    GameObject* ball = nullptr;
    float z = 0.0f;

    MatchLoad() {
        for (const char* layer : {"Ground", "Enemy", "Water", "Referee", "Kickline", "GoalKeeper", "OutsideGoal",
                                  "Sensor", "Ball"}) {
            Layers::Define(layer);
        }
        for (int i = 0; i < 6; ++i) StaticBox("Road", "Ground", {0, -0.5f, 20.0f * i}, {16, 1, 20});
        for (int i = 0; i < 14; ++i) Capsule("Defender", "Enemy", {-6.75f + 2.25f * (i % 7), 1, 12.0f + 7.0f * i});
        for (int i = 0; i < 2; ++i) Capsule("Referee", "Referee", {2.25f * i, 1, 40.0f + 30.0f * i});
        for (int i = 0; i < 6; ++i) StaticBox("Water", "Water", {-4.5f + 2.25f * i, 0.05f, 20.0f + 15.0f * i}, {2, 0.1f, 2});
        StaticBox("Kickline", "Kickline", {0, 0.5f, 110}, {16, 1, 0.2f}, true);
        for (int i = 0; i < 3; ++i) StaticBox("Frame", "OutsideGoal", {-3.5f + 3.5f * i, 1.2f, 130}, {0.2f, 2.4f, 0.2f});
        for (int i = 0; i < 3; ++i) StaticBox("Net", "OutsideGoal", {-2.5f + 2.5f * i, 1.2f, 131}, {2.5f, 2.4f, 0.1f});
        StaticBox("GoalVolume", "Default", {0, 1.2f, 130.5f}, {7, 2.4f, 1}, true);
        StaticBox("DetectBall", "Default", {0, 1.2f, 127}, {8, 3, 0.5f}, true);
        GameObject& keeper = Capsule("Keeper", "GoalKeeper", {0, 1, 129});
        keeper.AddComponent<Rigidbody>().SetKinematic(true);

        root = &scene.CreateObject("MainCharacter");
        GameObject& sensor = scene.CreateObject("Sensor", root);
        sensor.SetLayer(std::string_view("Sensor"));
        sensor.transform().SetLocalPosition({0, 1, 0.8f});
        auto& sensorBox = sensor.AddComponent<BoxCollider>();
        sensorBox.SetSize({0.8f, 1.6f, 0.6f});
        sensorBox.SetTrigger(true);
        sensor.AddComponent<Rigidbody>().SetKinematic(true);

        ball = &scene.CreateObject("Player@Player_skin");
        ball->SetLayer(std::string_view("Ball"));
        ball->AddComponent<SphereCollider>().SetRadius(0.2f);
        ball->AddComponent<Rigidbody>().SetUseGravity(false);
    }

    // Game code between two steps: the run moves the player, the route places the ball.
    void Advance() {
        z += kRunSpeed * kStep;
        if (z > kCourseLength) z = 0.0f;  // the next mission starts from the origin
        root->transform().SetPosition({0, 0, z});
        ball->transform().SetPosition({0, 0.2f, z + 1.5f});
    }

    void StaticBox(const char* name, const char* layer, const glm::vec3& at, const glm::vec3& size, bool trigger = false) {
        GameObject& object = scene.CreateObject(name);
        object.SetLayer(std::string_view(layer));
        object.transform().SetPosition(at);
        auto& box = object.AddComponent<BoxCollider>();
        box.SetSize(size);
        box.SetTrigger(trigger);
    }

    GameObject& Capsule(const char* name, const char* layer, const glm::vec3& at) {
        GameObject& object = scene.CreateObject(name);
        object.SetLayer(std::string_view(layer));
        object.transform().SetPosition(at);
        auto& capsule = object.AddComponent<CapsuleCollider>();
        capsule.SetRadius(0.4f);
        capsule.SetHeight(2.0f);
        return object;
    }
};

// One physics step of a match's load, with the game's moves before it; reports heap
// allocations per step.
void BM_PhysicsStep(benchmark::State& state) {
    CountBulletAllocations();
    const long long allocationsAtStart = KorvBench::allocationCount.load();
    MatchLoad match;
    state.counters["allocs_to_build"] = static_cast<double>(KorvBench::allocationCount.load() - allocationsAtStart);
    for (int warmUp = 0; warmUp < 600; ++warmUp) {  // a full lap of the course
        match.Advance();
        match.physics.Simulate(kStep);
    }
    const long long allocationsBefore = KorvBench::allocationCount.load();
    for (auto _ : state) {
        match.Advance();
        match.physics.Simulate(kStep);
    }
    const long long allocations = KorvBench::allocationCount.load() - allocationsBefore;
    state.counters["allocs_per_step"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["colliders"] = match.physics.colliderCount();
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

// The ball's look-ahead ray against the whole match load (cast once a frame during a kick).
void BM_PhysicsRaycast(benchmark::State& state) {
    CountBulletAllocations();
    MatchLoad match;
    match.Advance();
    match.physics.Simulate(kStep);
    RaycastHit hit;
    const long long allocationsBefore = KorvBench::allocationCount.load();
    for (auto _ : state) {
        benchmark::DoNotOptimize(match.physics.Raycast(Ray{{0, 1.2f, 100}, {0, 0, 1}}, hit, 40.0f));
    }
    const long long allocations = KorvBench::allocationCount.load() - allocationsBefore;
    state.counters["allocs_per_ray"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PhysicsRaycast)->Unit(benchmark::kMicrosecond);

}  // namespace
