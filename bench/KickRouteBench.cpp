#include "AllocationCounter.h"

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTrail.h"
#include "player/KorvRoute.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <vector>

using KorvProject::KorvRoute;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Building the route at a kick: the four control points and a fresh sampling of the curve.
// Reports heap allocations per kick (the control point list; the samples reuse their arrays).
void BM_KickRouteBuild(benchmark::State& state) {
    KorvEngine::Scene scene;
    KorvRoute& route = scene.CreateObject("KorvRoute").AddComponent<KorvRoute>();
    const std::array<glm::vec2, 2> bends{glm::vec2(1.0f / 3.0f, 5.0f), glm::vec2(2.0f / 3.0f, -2.0f)};
    route.CalculateSegments();
    float side = 0.0f;
    const long long before = KorvBench::allocationCount.load();
    for (auto _ : state) {
        side = side > 3.0f ? -3.0f : side + 0.01f;
        route.SetOption(KorvRoute::KickPoints({0.0f, 0.2f, 120.0f}, {side, 1.2f, 139.9f}, bends));
        benchmark::DoNotOptimize(route.positions.data());
    }
    const long long allocations = KorvBench::allocationCount.load() - before;
    state.counters["allocs_per_kick"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_KickRouteBuild)->Unit(benchmark::kMicrosecond);

// What the ball asks of the route every frame of its flight: its place, its turn and the length.
void BM_KickRouteFollow(benchmark::State& state) {
    KorvEngine::Scene scene;
    KorvRoute& route = scene.CreateObject("KorvRoute").AddComponent<KorvRoute>();
    const std::array<glm::vec2, 2> bends{glm::vec2(1.0f / 3.0f, 5.0f), glm::vec2(2.0f / 3.0f, 5.0f)};
    route.SetOption(KorvRoute::KickPoints({0.0f, 0.2f, 120.0f}, {1.5f, 1.2f, 139.9f}, bends));
    float t = 0.0f;
    const long long before = KorvBench::allocationCount.load();
    for (auto _ : state) {
        t = t >= 1.0f ? 0.0f : t + 0.013f;
        benchmark::DoNotOptimize(route.GetPositionOnRoute(t));
        benchmark::DoNotOptimize(route.GetOrientationOnRoute(t));
        benchmark::DoNotOptimize(route.GetLength());
    }
    const long long allocations = KorvBench::allocationCount.load() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_KickRouteFollow);

// Frames of the HUD's trail effect while a finger draws: a new point every frame, dots laid and
// faded. Warmed up until every dot has been laid; reports heap allocations per frame.
void BM_HudTrailFrame(benchmark::State& state) {
    KorvEngine::Log::SetConsoleEnabled(false);
    KorvEngine::Scene scene;
    KorvEngine::GameObject& panel = scene.CreateObject("MainUI");
    panel.AddComponent<KorvEngine::RectTransform>().SetSizeDelta({810.0f, 1440.0f});
    KorvEngine::GameObject& stroke = scene.CreateObject("TrailRenderer", &panel);
    auto& rect = stroke.AddComponent<KorvEngine::RectTransform>();
    stroke.AddComponent<KorvEngine::UiTrail>();
    float angle = 0.0f;
    const auto drawOneFrame = [&] {
        angle += 0.05f;
        rect.SetAnchoredPosition({300.0f * std::cos(angle), 600.0f * std::sin(angle)});
        scene.Tick(kFrame);
    };
    // The finger moves through the warm-up too, so every dot has been laid before counting.
    for (int i = 0; i < 60; ++i) drawOneFrame();
    const long long before = KorvBench::allocationCount.load();
    {
        const KorvBench::AllocationStacks stacks;
        for (auto _ : state) drawOneFrame();
    }
    const long long allocations = KorvBench::allocationCount.load() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_HudTrailFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
