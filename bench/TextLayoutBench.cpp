#include "AllocationCounter.h"

#include "platform/text/FontAtlas.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace KorvEngine;

namespace {

// A 40-character HUD label, as the score line is laid out again every frame.
const std::string kHudLabel = "Score 012345   Best 067890  Coins 001234";

void CountAllocations(benchmark::State& state, long long allocationsBefore) {
    const long long allocations = KorvBench::allocationCount.load() - allocationsBefore;
    state.counters["allocs_per_layout"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

// Lays the label out into a result kept from frame to frame (the renderer's way).
void BM_TextLayoutHudLabelReused(benchmark::State& state) {
    FontAtlas& font = FontAtlas::Default();
    TextLayoutResult result;
    font.Layout(kHudLabel, 32, TextAlignment::MiddleCenter, {600, 60}, TextWrap::None, result);  // glyphs rasterised

    const long long allocationsBefore = KorvBench::allocationCount.load();
    for (auto _ : state) {
        font.Layout(kHudLabel, 32, TextAlignment::MiddleCenter, {600, 60}, TextWrap::None, result);
        benchmark::DoNotOptimize(result.quads.data());
    }
    CountAllocations(state, allocationsBefore);
    state.counters["quads"] = static_cast<double>(result.quads.size());
}
BENCHMARK(BM_TextLayoutHudLabelReused)->Unit(benchmark::kMicrosecond);

// Lays the label out into a fresh result each time.
void BM_TextLayoutHudLabelFresh(benchmark::State& state) {
    FontAtlas& font = FontAtlas::Default();
    font.Layout(kHudLabel, 32, TextAlignment::MiddleCenter, {600, 60});

    const long long allocationsBefore = KorvBench::allocationCount.load();
    for (auto _ : state) {
        TextLayoutResult result = font.Layout(kHudLabel, 32, TextAlignment::MiddleCenter, {600, 60});
        benchmark::DoNotOptimize(result.quads.data());
    }
    CountAllocations(state, allocationsBefore);
}
BENCHMARK(BM_TextLayoutHudLabelFresh)->Unit(benchmark::kMicrosecond);

// Measures a wrapped paragraph (a pop-up's body text).
void BM_TextMeasureWrapped(benchmark::State& state) {
    FontAtlas& font = FontAtlas::Default();
    const std::string paragraph =
        "Swipe to run past every defender, pick up the coins on the way and reach the goal before time runs out.";
    font.Measure(paragraph, 28, 400.0f);

    const long long allocationsBefore = KorvBench::allocationCount.load();
    for (auto _ : state) benchmark::DoNotOptimize(font.Measure(paragraph, 28, 400.0f));
    CountAllocations(state, allocationsBefore);
}
BENCHMARK(BM_TextMeasureWrapped)->Unit(benchmark::kMicrosecond);

}  // namespace
