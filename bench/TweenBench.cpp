#include "AllocationCounter.h"

#include "platform/scene/Scene.h"
#include "platform/motion/TweenSystem.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace KorvEngine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// One sine-out lane slide for every object, long enough that none ends during the measurement.
void StartSlides(TweenSystem& tweens, const std::vector<GameObject*>& crowd) {
    for (size_t i = 0; i < crowd.size(); ++i) {
        const float lane = static_cast<float>(i % 5) - 2.0f;
        tweens.MoveLocal(*crowd[i], {lane * 2.25f, 0.0f, 0.0f}, 1.0e6f, TweenOptions{.ease = EaseType::SineOut});
    }
}

// One frame of the tween phase with N live position tweens (a scene with no components, so the
// time is the tweens' own); reports heap allocations per steady frame.
void BM_TweenFrame(benchmark::State& state) {
    Scene scene;
    TweenSystem& tweens = scene.GetService<TweenSystem>();
    std::vector<GameObject*> crowd;
    for (int i = 0; i < state.range(0); ++i) crowd.push_back(&scene.CreateObject("Runner"));
    StartSlides(tweens, crowd);
    for (int warmUp = 0; warmUp < 10; ++warmUp) scene.Tick(kFrame);

    const long long allocationsBefore = KorvBench::allocationCount.load();
    for (auto _ : state) scene.Tick(kFrame);
    const long long allocations = KorvBench::allocationCount.load() - allocationsBefore;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["live_tweens"] = static_cast<double>(tweens.ActiveCount());
}
BENCHMARK(BM_TweenFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same with value tweens whose update callback writes a number (fades and count-ups).
void BM_ValueTweenFrame(benchmark::State& state) {
    Scene scene;
    TweenSystem& tweens = scene.GetService<TweenSystem>();
    std::vector<float> volumes(static_cast<size_t>(state.range(0)), 0.0f);
    for (float& volume : volumes) {
        tweens.Value(nullptr, 1.0f, 0.0f, 1.0e6f, [&volume](float value) { volume = value; },
                     TweenOptions{.ease = EaseType::Linear});
    }
    for (int warmUp = 0; warmUp < 10; ++warmUp) scene.Tick(kFrame);

    const long long allocationsBefore = KorvBench::allocationCount.load();
    for (auto _ : state) scene.Tick(kFrame);
    const long long allocations = KorvBench::allocationCount.load() - allocationsBefore;
    benchmark::DoNotOptimize(volumes.data());
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_ValueTweenFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Starting and finishing tweens: 1 000 slides of one frame each, restarted every frame (after
// the first frames the pool has room, so this shows what a busy frame costs).
void BM_TweenChurn(benchmark::State& state) {
    Scene scene;
    TweenSystem& tweens = scene.GetService<TweenSystem>();
    std::vector<GameObject*> crowd;
    for (int i = 0; i < state.range(0); ++i) crowd.push_back(&scene.CreateObject("Runner"));
    const auto restartAll = [&] {
        for (GameObject* runner : crowd) tweens.MoveLocal(*runner, {0.0f, 0.0f, 1.0f}, kFrame);
    };
    for (int warmUp = 0; warmUp < 10; ++warmUp) {
        restartAll();
        scene.Tick(kFrame);
    }
    const long long allocationsBefore = KorvBench::allocationCount.load();
    for (auto _ : state) {
        restartAll();
        scene.Tick(kFrame);
    }
    const long long allocations = KorvBench::allocationCount.load() - allocationsBefore;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_TweenChurn)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
