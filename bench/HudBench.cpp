#include "AllocationCounter.h"
#include "RunningMatch.h"

#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/render/UiDrawList.h"
#include "platform/text/FontAtlas.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "screens/TutorialManager.h"
#include "screens/TutorialViewController.h"

#include <benchmark/benchmark.h>

#include <chrono>

using KorvBench::RunningMatch;

namespace {

// Frames of running after which the match clock has shown each of its digits and turned a
// minute.
constexpr int kClockDigitsWarmUp = 70 * 60;

void CountAllocations(benchmark::State& state, long long before) {
    const long long allocations = KorvBench::allocationCount.load() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

// One frame of the running match's interface alone (the HUD, the score table, the boost bar and
// the tutorial overlay), with the rest of the scene switched off; allocations per frame once warm.
void BM_RunningHudFrame(benchmark::State& state) {
    RunningMatch match;
    match.KeepOnlyTheGameManager();
    if (KorvEngine::GameObject* gui = match.engine().scene().Find("GuiManager", true)) gui->SetActive(true);
    for (int warmUp = 0; warmUp < 30; ++warmUp) match.Tick();
    const long long before = KorvBench::allocationCount.load();
    {
        const KorvBench::AllocationStacks stacks;
        for (auto _ : state) match.Tick();
    }
    CountAllocations(state, before);
}
BENCHMARK(BM_RunningHudFrame)->Unit(benchmark::kMicrosecond);

// The same frame with the interface's triangles built at 405 × 720 (the CPU part of drawing it),
// as the menu's and the shop's frames are measured.
void BM_RunningHudFrameDrawn(benchmark::State& state) {
    RunningMatch match;
    match.KeepOnlyTheGameManager();
    if (KorvEngine::GameObject* gui = match.engine().scene().Find("GuiManager", true)) gui->SetActive(true);
    KorvEngine::UiDrawList list(KorvEngine::FontAtlas::Default());
    // Warm until the clock has shown every digit: the font rasterises and keeps each glyph the
    // first time it is drawn, and a digit first seen inside the counted frames would count.
    for (int warmUp = 0; warmUp < kClockDigitsWarmUp; ++warmUp) {
        match.Tick();
        list.Build(match.engine().scene(), 0.5f);
    }
    const long long before = KorvBench::allocationCount.load();
    {
        const KorvBench::AllocationStacks stacks;
        for (auto _ : state) {
            match.Tick();
            list.Build(match.engine().scene(), 0.5f);
            benchmark::DoNotOptimize(list.vertices().data());
        }
    }
    CountAllocations(state, before);
    state.counters["vertices"] = static_cast<double>(list.vertices().size());
}
BENCHMARK(BM_RunningHudFrameDrawn)->Unit(benchmark::kMicrosecond);

// The pause screen's first frame: the status change that builds it from its template, and the
// frame that shows it; the match is resumed between rounds, outside the timing.
void BM_PauseScreenFirstFrame(benchmark::State& state) {
    RunningMatch match;
    for (int warmUp = 0; warmUp < 30; ++warmUp) match.Tick();
    for (auto _ : state) {
        match.manager().SetStatus(KorvProject::GameStatus::Pause);
        match.Tick();
        state.PauseTiming();
        match.manager().SetStatus(KorvProject::GameStatus::Resume);
        match.Tick();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PauseScreenFirstFrame)->Unit(benchmark::kMicrosecond);

// The settings screen's first frame, opened from the pause screen.
void BM_SettingScreenFirstFrame(benchmark::State& state) {
    RunningMatch match;
    for (int warmUp = 0; warmUp < 30; ++warmUp) match.Tick();
    match.manager().SetStatus(KorvProject::GameStatus::Pause);
    match.Tick();
    for (auto _ : state) {
        match.manager().SetStatus(KorvProject::GameStatus::Setting);
        match.Tick();
        state.PauseTiming();
        match.manager().SetStatus(KorvProject::GameStatus::Pause);
        match.Tick();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SettingScreenFirstFrame)->Unit(benchmark::kMicrosecond);

// The score table's first frame: a match left for the menu runs again; the table is made from
// its template and the menu closes in the same step. Back to the menu between rounds.
void BM_ScoreTableFirstFrame(benchmark::State& state) {
    RunningMatch match;
    for (int warmUp = 0; warmUp < 30; ++warmUp) match.Tick();
    for (auto _ : state) {
        state.PauseTiming();
        match.manager().SetStatus(KorvProject::GameStatus::Menu);
        match.Tick();
        state.ResumeTiming();
        match.manager().SetStatus(KorvProject::GameStatus::Run);
        match.Tick();
    }
}
BENCHMARK(BM_ScoreTableFirstFrame)->Unit(benchmark::kMicrosecond);

// The tutorial's first frame on a first launch: the frame on which the first hint comes up and
// stops the match (the overlay is built with the scene; the hint's wait runs untimed before it).
// Between rounds the step is done and the tutorial starts again at its first step.
void BM_TutorialHintFirstFrame(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    RunningMatch match(RunningMatch::Profile::FirstLaunch);
    auto* view = match.engine().scene().FindObjectOfType<KorvProject::TutorialViewController>(true);
    KorvProject::TutorialManager* tutorial = KorvProject::TutorialManager::instance();
    if (view == nullptr || tutorial == nullptr) {
        state.SkipWithError("the scene has no tutorial");
        return;
    }
    const auto hintUp = [view] { return view->currentHint() != nullptr && view->currentHint()->activeSelf(); };
    for (auto _ : state) {
        tutorial->ResetStepTutorial();
        double seconds = 0.0;
        for (int frame = 0; frame < 3600 && !hintUp(); ++frame) {
            const Clock::time_point start = Clock::now();
            match.Tick();
            seconds = std::chrono::duration<double>(Clock::now() - start).count();
        }
        if (!hintUp()) {
            state.SkipWithError("the tutorial hint never came up");
            return;
        }
        state.SetIterationTime(seconds);
        view->CallFuntionAndNext();
    }
}
BENCHMARK(BM_TutorialHintFirstFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
