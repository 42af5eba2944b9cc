#include "AllocationCounter.h"
#include "RunningMatch.h"

#include "core/GameManager.h"
#include "platform/Engine.h"

#include <benchmark/benchmark.h>

using KorvBench::RunningMatch;
using KorvProject::GameManager;
using KorvProject::GameStatus;

namespace {

void CountAllocations(benchmark::State& state, long long before) {
    const long long allocations = KorvBench::allocationCount.load() - before;
    state.counters["allocs_per_iter"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

// Frames of a running match, timed one by one.
void TimeFrames(benchmark::State& state, bool onlyTheGameManager) {
    RunningMatch match;
    if (!match.running()) return state.SkipWithError("the match did not reach its running part");
    if (onlyTheGameManager) match.KeepOnlyTheGameManager();
    for (int warmUp = 0; warmUp < 10; ++warmUp) match.Tick();
    const long long before = KorvBench::allocationCount.load();
    for (auto _ : state) match.Tick();
    CountAllocations(state, before);
}

// One frame of a running match with only the game manager active: the match clock, the HUD's
// clock and the double-score timer.
void BM_GameManagerFrame(benchmark::State& state) { TimeFrames(state, true); }
BENCHMARK(BM_GameManagerFrame)->Unit(benchmark::kMicrosecond);

// One frame of the whole game scene in a running match, for comparison.
void BM_GameSceneFrame(benchmark::State& state) { TimeFrames(state, false); }
BENCHMARK(BM_GameSceneFrame)->Unit(benchmark::kMicrosecond);

// One SetStatus(Run) in a running match with 5 StatusChange subscribers besides the game's own
// screens: the event, the trace record and the screen step (the cached score table).
void BM_SetStatusFiveSubscribers(benchmark::State& state) {
    RunningMatch match;
    if (!match.running()) return state.SkipWithError("the match did not reach its running part");
    GameManager& manager = match.manager();
    int calls = 0;
    KorvEngine::EventHandle handles[5];
    for (KorvEngine::EventHandle& handle : handles) handle = manager.StatusChange.Subscribe([&calls] { ++calls; });
    const long long before = KorvBench::allocationCount.load();
    for (auto _ : state) manager.SetStatus(GameStatus::Run);
    CountAllocations(state, before);
    benchmark::DoNotOptimize(calls);
    state.counters["subscribers"] = static_cast<double>(manager.StatusChange.SubscriberCount());
    for (KorvEngine::EventHandle& handle : handles) manager.StatusChange.Unsubscribe(handle);
}
BENCHMARK(BM_SetStatusFiveSubscribers)->Unit(benchmark::kMicrosecond);

}  // namespace
