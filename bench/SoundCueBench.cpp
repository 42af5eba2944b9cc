// One game event through GameManager.SetAllStatus: the sound cue table and the sound service
// (clip look-up, a pooled source, the play), then the effect cue table, in a running match.
#include "AllocationCounter.h"
#include "RunningMatch.h"

#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Trace.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>

using KorvBench::RunningMatch;
using KorvProject::AllStatus;

namespace {

// The events measured, by benchmark argument: one without a row, one sound, three sounds with
// a delay, the crowd swell, the goal's two sounds.
constexpr std::array kEvents = {AllStatus::SoccerRun, AllStatus::PlayerChangeLaneLeft, AllStatus::PlayerBumpReferee,
                                AllStatus::PlayerHaveGood, AllStatus::PlayerWin};

// Each iteration raises the event once and then plays one frame, so the sources the event
// started play out as in a game and the pools stay as deep as one event a frame needs. Only the
// event is timed (manual time around SetAllStatus: pausing the timer would cost more than it),
// over a fixed number of events, each with a frame that is not timed.
void RaiseEvents(benchmark::State& state, bool traced) {
    RunningMatch match;
    if (!match.running()) return state.SkipWithError("the match did not reach its running part");
    KorvEngine::Trace& trace = match.engine().scene().GetService<KorvEngine::Trace>();
    long long records = 0;
    KorvEngine::EventHandle listener;
    if (traced) listener = trace.onRecord.Subscribe([&records](const KorvEngine::TraceRecord&) { ++records; });
    const AllStatus event = kEvents.at(static_cast<size_t>(state.range(0)));
    for (int warmUp = 0; warmUp < 300; ++warmUp) {
        match.manager().SetAllStatus(event);
        match.Tick();
    }
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = KorvBench::allocationCount.load();
        const auto start = std::chrono::steady_clock::now();
        match.manager().SetAllStatus(event);
        const auto end = std::chrono::steady_clock::now();
        allocations += KorvBench::allocationCount.load() - before;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        match.Tick();
    }
    state.SetLabel(std::string(KorvProject::ToString(event)) + (traced ? ", traced" : ""));
    state.counters["allocs_per_event"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["audio_sources"] =
        static_cast<double>(match.engine().scene().GetService<KorvEngine::AudioSystem>().sourceCount());
    if (traced) trace.onRecord.Unsubscribe(listener);
    benchmark::DoNotOptimize(records);
}

void BM_SetAllStatusSound(benchmark::State& state) { RaiseEvents(state, false); }
BENCHMARK(BM_SetAllStatusSound)->DenseRange(0, static_cast<int>(kEvents.size()) - 1)->UseManualTime()->Iterations(20000)->Unit(benchmark::kNanosecond);

void BM_SetAllStatusSoundTraced(benchmark::State& state) { RaiseEvents(state, true); }
BENCHMARK(BM_SetAllStatusSoundTraced)->DenseRange(0, static_cast<int>(kEvents.size()) - 1)->UseManualTime()->Iterations(20000)->Unit(benchmark::kNanosecond);

}  // namespace
