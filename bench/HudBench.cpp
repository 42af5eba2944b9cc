#include "AllocationCounter.h"
#include "RunningMatch.h"

#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <benchmark/benchmark.h>

using KorvBench::RunningMatch;

namespace {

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
    for (auto _ : state) match.Tick();
    CountAllocations(state, before);
}
BENCHMARK(BM_RunningHudFrame)->Unit(benchmark::kMicrosecond);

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

}  // namespace
