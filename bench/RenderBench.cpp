#include "AllocationCounter.h"
#include "GlBenchWindow.h"

#include "art/Showcase.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/UiDrawList.h"
#include "platform/render/WorldBatch.h"
#include "platform/render/SoftDisc.h"
#include "platform/scene/Scene.h"
#include "platform/text/FontAtlas.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>


using namespace KorvEngine;

namespace {

// Heap allocations per benchmark iteration since `before`.
void CountAllocations(benchmark::State& state, long long before) {
    const long long allocations = KorvBench::allocationCount.load() - before;
    state.counters["allocs_per_iter"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

// One frame of the showcase at 405 × 720 drawn by the GL renderer into a hidden window on SDL's
// offscreen driver (Mesa's software renderer here), the scene ticking as in the game; glFinish
// makes each frame's drawing count in its own time.
void BM_ShowcaseFrameGl(benchmark::State& state) {
    KorvBench::GlBenchWindow gl;
    if (!gl.renderer()) return state.SkipWithError(gl.error().c_str());
    std::unique_ptr<GlRenderer> renderer = std::move(gl.renderer());
    {
        Scene scene;
        KorvArt::BuildShowcase(scene);
        RenderSystem& render = scene.GetService<RenderSystem>();
        render.SetSurfaceSize(gl.width(), gl.height());
        render.UseRenderer(std::move(renderer));
        // Past the particles' first life, so their trails have grown to their steady size.
        for (int warmUp = 0; warmUp < 90; ++warmUp) scene.Tick(1.0f / 60.0f);
        glFinish();
        const long long before = KorvBench::allocationCount.load();
        for (auto _ : state) {
            scene.Tick(1.0f / 60.0f);
            glFinish();
        }
        CountAllocations(state, before);
        render.UseRenderer(nullptr);
    }
}
BENCHMARK(BM_ShowcaseFrameGl)->Unit(benchmark::kMillisecond)->UseRealTime();

// Building the showcase's interface triangles, the CPU part of drawing the interface.
void BM_ShowcaseUiDrawList(benchmark::State& state) {
    Scene scene;
    KorvArt::BuildShowcase(scene);
    scene.Tick(1.0f / 60.0f);
    UiDrawList list(FontAtlas::Default());
    list.Build(scene, 0.5f);
    const long long before = KorvBench::allocationCount.load();
    for (auto _ : state) {
        list.Build(scene, 0.5f);
        benchmark::DoNotOptimize(list.vertices().data());
    }
    CountAllocations(state, before);
    state.counters["vertices"] = static_cast<double>(list.vertices().size());
}
BENCHMARK(BM_ShowcaseUiDrawList)->Unit(benchmark::kMicrosecond);

// Building the showcase's flat world pieces (shadows, sprite, text, ~80 particles with trails).
void BM_ShowcaseWorldBatch(benchmark::State& state) {
    Scene scene;
    KorvArt::BuildShowcase(scene);
    for (int i = 0; i < 90; ++i) scene.Tick(1.0f / 60.0f);
    auto disc = MakeSoftDisc(64);
    WorldBatch batch(FontAtlas::Default(), *disc);
    batch.Build(scene, {{0, 3, -7}, {1, 0, 0}, {0, 1, 0}});
    const long long before = KorvBench::allocationCount.load();
    for (auto _ : state) {
        batch.Build(scene, {{0, 3, -7}, {1, 0, 0}, {0, 1, 0}});
        benchmark::DoNotOptimize(batch.vertices().data());
    }
    CountAllocations(state, before);
    state.counters["vertices"] = static_cast<double>(batch.vertices().size());
}
BENCHMARK(BM_ShowcaseWorldBatch)->Unit(benchmark::kMicrosecond);

}  // namespace
