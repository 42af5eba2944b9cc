#include "AllocationCounter.h"

#include "platform/scene/Scene.h"
#include "platform/tasks/Task.h"
#include "platform/tasks/TaskScheduler.h"

#include <benchmark/benchmark.h>

using namespace KorvEngine;

namespace {

constexpr float kStep = 1.0f / 60.0f;

Task<> SleepForAges() { co_await Seconds(1.0e9); }

Task<> EveryFrame(long long* frames) {
    while (true) {
        co_await NextFrame();
        ++*frames;
    }
}

Task<> WaitForever(const bool* never) {
    co_await WaitUntil([never] { return *never; });
}

// Runs steady frames of a scene whose tasks are all started; reports heap allocations per frame.
void RunSteadyFrames(benchmark::State& state, Scene& scene) {
    for (int warmUp = 0; warmUp < 10; ++warmUp) scene.Tick(kStep);
    const long long allocationsBefore = KorvBench::allocationCount.load();
    for (auto _ : state) scene.Tick(kStep);
    const long long allocations = KorvBench::allocationCount.load() - allocationsBefore;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["tasks"] = static_cast<double>(scene.GetService<TaskScheduler>().runningCount());
}

// One frame of 1 000 tasks waiting on Seconds(large): nothing wakes.
void BM_TaskSecondsWaitFrame(benchmark::State& state) {
    Scene scene;
    TaskScheduler& tasks = scene.GetService<TaskScheduler>();
    for (int64_t i = 0; i < state.range(0); ++i) tasks.Start(SleepForAges());
    RunSteadyFrames(state, scene);
}
BENCHMARK(BM_TaskSecondsWaitFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

// One frame of 1 000 tasks each resuming every frame (while (true) co_await NextFrame()).
void BM_TaskNextFrameLoopFrame(benchmark::State& state) {
    Scene scene;
    TaskScheduler& tasks = scene.GetService<TaskScheduler>();
    long long frames = 0;
    for (int64_t i = 0; i < state.range(0); ++i) tasks.Start(EveryFrame(&frames));
    RunSteadyFrames(state, scene);
    benchmark::DoNotOptimize(frames);
}
BENCHMARK(BM_TaskNextFrameLoopFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

// One frame of 1 000 tasks waiting on a WaitUntil whose predicate stays false.
void BM_TaskWaitUntilFrame(benchmark::State& state) {
    Scene scene;
    TaskScheduler& tasks = scene.GetService<TaskScheduler>();
    const bool never = false;
    for (int64_t i = 0; i < state.range(0); ++i) tasks.Start(WaitForever(&never));
    RunSteadyFrames(state, scene);
}
BENCHMARK(BM_TaskWaitUntilFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

// An empty scene's frame, for comparison.
void BM_TaskEmptySceneFrame(benchmark::State& state) {
    Scene scene;
    scene.GetService<TaskScheduler>();
    RunSteadyFrames(state, scene);
}
BENCHMARK(BM_TaskEmptySceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
