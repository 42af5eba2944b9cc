#include "AllocationCounter.h"
#include "AttackCycle.h"
#include "MissionDataCopy.h"
#include "RunningMatch.h"

#include "core/GameManager.h"

#include <benchmark/benchmark.h>

#include <climits>
#include <functional>

using KorvBench::AttackCycle;
using KorvBench::RunningMatch;

namespace {

// One Easy mission whose only row is a referee in the outermost right lane: the footballer runs
// straight down the middle lane to the kick line, so the attack is the footballer, the ball,
// the goalkeeper and the pitch alone.
constexpr const char* kClearMiddleMission = "101\t1\t0\t0\t1\t0\t6.75\t0\t50\t0\t0\t0\t0\n";

// What the timed part of every iteration played.
struct Played {
    long long frames = 0;
    long long allocations = 0;
};

// Reports the frames per attack, the time of one frame (seconds, shown as a rate inverted) and
// the heap allocations of one frame.
void Report(benchmark::State& state, const Played& played) {
    const double frames = static_cast<double>(played.frames);
    state.counters["frames_per_attack"] = benchmark::Counter(frames / static_cast<double>(state.iterations()));
    state.counters["time_per_frame"] =
        benchmark::Counter(frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(frames > 0.0 ? static_cast<double>(played.allocations) / frames : 0.0);
}

// Times one part of the attack in every iteration: `before` brings the match, untimed, to the
// start of the part (the game's own way between attacks); `part` plays the part and returns its
// frames. One whole attack is played first, untimed, so the frames are warm.
void TimePart(benchmark::State& state, const std::function<bool(AttackCycle&)>& before,
              const std::function<int(AttackCycle&)>& part) {
    const KorvBench::MissionDataCopy data = KorvBench::MissionDataCopy::OfRows(kClearMiddleMission);
    if (!data.ready()) return state.SkipWithError("no mission table to copy");
    // Every draw stays in the Easy band, whatever the goals.
    RunningMatch match(data.dir(), [](KorvProject::GameManager& manager) { manager.levelMissionType = {INT_MAX}; });
    if (!match.running()) return state.SkipWithError("the match did not reach its running part");
    AttackCycle cycle(match);
    if (!cycle.PlayWholeAttack()) return state.SkipWithError(cycle.problem().c_str());
    Played played;
    bool first = true;
    for (auto _ : state) {
        state.PauseTiming();
        if (!first && !cycle.NextAttack()) {
            state.SkipWithError(cycle.problem().c_str());
            break;
        }
        first = false;
        if (!before(cycle)) {
            state.SkipWithError(cycle.problem().c_str());
            break;
        }
        const long long allocationsBefore = KorvBench::allocationCount.load();
        state.ResumeTiming();
        played.frames += part(cycle);
        played.allocations += KorvBench::allocationCount.load() - allocationsBefore;
    }
    Report(state, played);
}

// The frames of the footballer's run, from the start of a mission to his wind-up at the kick
// line, in the whole game scene.
void BM_AttackRunFrame(benchmark::State& state) {
    TimePart(
        state, [](AttackCycle&) { return true; }, [](AttackCycle& cycle) { return cycle.PlayRun(); });
}
BENCHMARK(BM_AttackRunFrame)->Unit(benchmark::kMillisecond);

// The frames of the ball's flight, from the kick (a drag from the footballer to the goal) to the
// goal or the lost ball, in the whole game scene.
void BM_AttackFlightFrame(benchmark::State& state) {
    TimePart(
        state,
        [](AttackCycle& cycle) {
            cycle.PlayRun();
            return cycle.Kick();
        },
        [](AttackCycle& cycle) { return cycle.PlayFlight(); });
}
BENCHMARK(BM_AttackFlightFrame)->Unit(benchmark::kMillisecond);

}  // namespace
