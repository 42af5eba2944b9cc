#include "AllocationCounter.h"
#include "RunningMatch.h"

#include "core/GameManager.h"
#include "core/KorvEnums.h"

#include <benchmark/benchmark.h>

#include <chrono>

using KorvBench::RunningMatch;
using KorvProject::AllStatus;
using KorvProject::GameManager;

namespace {

// One SetAllStatus of a running match through both cue tables, for events of the effect table
// (the kick trail, the star burst, the shield's bubble shown and hidden, an item flight, the
// mission's end) and one no row names. One event a frame, as the game raises them: the frame
// after each event is played untimed, so the sounds it started run on as in a match. Warmed up
// with 300 of the same event first; allocations per event are counted after the warm-up.
void BM_SetAllStatusEffect(benchmark::State& state) {
    RunningMatch match;
    if (!match.running()) return state.SkipWithError("the match did not reach its running part");
    GameManager& manager = match.manager();
    const auto event = static_cast<AllStatus>(state.range(0));
    for (int warmUp = 0; warmUp < 300; ++warmUp) {
        manager.SetAllStatus(event);
        match.Tick();
    }
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = KorvBench::allocationCount.load();
        const auto start = std::chrono::steady_clock::now();
        manager.SetAllStatus(event);
        const auto end = std::chrono::steady_clock::now();
        allocations += KorvBench::allocationCount.load() - before;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        match.Tick();
    }
    state.counters["allocs_per_event"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.SetLabel(std::string(KorvProject::ToString(event)));
}
BENCHMARK(BM_SetAllStatusEffect)
    ->UseManualTime()
    ->Iterations(20000)
    ->Unit(benchmark::kNanosecond)
    ->Arg(static_cast<int>(AllStatus::PlayerKickDone))
    ->Arg(static_cast<int>(AllStatus::PlayerSuperKickDone))
    ->Arg(static_cast<int>(AllStatus::PlayerWin))
    ->Arg(static_cast<int>(AllStatus::PlayerUsedShield))
    ->Arg(static_cast<int>(AllStatus::PlayerUnUseShield))
    ->Arg(static_cast<int>(AllStatus::BallBumpItemShield))
    ->Arg(static_cast<int>(AllStatus::EndMission))
    ->Arg(static_cast<int>(AllStatus::SoccerRun));

}  // namespace
