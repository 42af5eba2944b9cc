#include "AllocationCounter.h"
#include "RunningMatch.h"

#include "core/GameManager.h"
#include "core/KorvEnums.h"

#include <benchmark/benchmark.h>

using KorvBench::RunningMatch;
using KorvProject::AllStatus;
using KorvProject::GameManager;

namespace {

// One SetAllStatus of a running match through both cue tables, for events of the effect table
// (the kick trail, the star burst, the shield's bubble shown and hidden, an item flight, the
// mission's end) and one no row names; warmed up with ten of the same event first. Allocations
// per event are counted after the warm-up.
void BM_SetAllStatusEffect(benchmark::State& state) {
    RunningMatch match;
    if (!match.running()) return state.SkipWithError("the match did not reach its running part");
    GameManager& manager = match.manager();
    const auto event = static_cast<AllStatus>(state.range(0));
    for (int warmUp = 0; warmUp < 10; ++warmUp) manager.SetAllStatus(event);
    const long long before = KorvBench::allocationCount.load();
    for (auto _ : state) manager.SetAllStatus(event);
    const long long allocations = KorvBench::allocationCount.load() - before;
    state.counters["allocs_per_event"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.SetLabel(std::string(KorvProject::ToString(event)));
}
BENCHMARK(BM_SetAllStatusEffect)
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
