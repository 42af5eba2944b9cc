/*
 * Measures the time and the heap allocations of two small hot paths: a tick of a scene full of
 * light components, and the raise of an event. Both benchmarks build their objects first, then
 * read the shared allocation counter just before and just after the timed loop. The difference is
 * divided by the iteration count, so setup never shows in the result.
 */
#include "AllocationCounter.h"

#include "platform/core/Event.h"
#include "platform/scene/Scene.h"

#include <benchmark/benchmark.h>

using namespace KorvEngine;

namespace {

// Trivial per-frame work, as a small game component would do.
class Drifter : public Component {
public:
    float distance = 0.0f;

protected:
    void Update(float dt) override { distance += dt * 3.0f; }
};

class Ticker : public Component {
public:
    int ticks = 0;

protected:
    void Update(float) override { ++ticks; }
};

class Mover : public Component {
protected:
    // Reads the local position and writes it back, so the frame also pays for a transform change
    // on every object.
    void Update(float dt) override { transform().SetLocalPosition(transform().localPosition() + glm::vec3(0, 0, dt)); }
};

void BuildCrowd(Scene& scene, int objects) {
    for (int i = 0; i < objects; ++i) {
        GameObject& object = scene.CreateObject("Runner");
        object.AddComponent<Drifter>();
        object.AddComponent<Ticker>();
        object.AddComponent<Mover>();
    }
}

// One frame of 1 000 objects with 3 components each; reports heap allocations per frame.
void BM_SceneFrame(benchmark::State& state) {
    Scene scene;
    BuildCrowd(scene, static_cast<int>(state.range(0)));
    // Untimed ticks before the counter is read keep one-off work of the first frames out of both
    // results.
    for (int warmUp = 0; warmUp < 10; ++warmUp) scene.Tick(1.0f / 60.0f);

    const long long allocationsBefore = KorvBench::allocationCount.load();
    for (auto _ : state) scene.Tick(1.0f / 60.0f);
    const long long allocations = KorvBench::allocationCount.load() - allocationsBefore;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    // The 3 matches the components BuildCrowd adds to each object: 1000 objects give 3000.
    state.counters["components"] = static_cast<double>(state.range(0) * 3);
}
BENCHMARK(BM_SceneFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

// One raise of an event with a handful of listeners (the HUD's clock event is raised every frame).
void BM_EventRaise(benchmark::State& state) {
    Event event;
    int calls = 0;
    for (int i = 0; i < 8; ++i) event.Subscribe([&calls] { ++calls; });
    const long long allocationsBefore = KorvBench::allocationCount.load();
    for (auto _ : state) event.Raise();
    const long long allocations = KorvBench::allocationCount.load() - allocationsBefore;
    // Nothing else reads the total, so this keeps the listeners' increments from being optimised
    // away.
    benchmark::DoNotOptimize(calls);
    state.counters["allocs_per_raise"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_EventRaise);

}  // namespace
