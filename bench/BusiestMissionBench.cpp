// The whole game scene, frame by frame, in the busiest shipped mission (the mission number with
// the most rows of the mission table) while the footballer runs through it: the defenders warn,
// run at him and slide, their HUD markers follow them, the water patches and the referee wait,
// and the road and the fence are laid ahead of him. He follows a lane route planned from the
// mission's rows and swipes away from each slide at him, through the engine's input; wherever
// his run ends (brought down, skidding, or at the kick line), the mission is played again.
#include "AllocationCounter.h"
#include "AttackCycle.h"
#include "BusiestMission.h"
#include "Dodger.h"
#include "MissionDataCopy.h"
#include "RunningMatch.h"

#include "config/ConfigManager.h"
#include "config/ConfigMission.h"
#include "core/GameManager.h"
#include "core/KorvDefine.h"
#include "opponents/EnemyController.h"
#include "opponents/TeamBController.h"
#include "platform/Engine.h"
#include "platform/device/Resources.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/device/Device.h"
#include "pitch/MapController.h"
#include "player/MainCharacterController.h"
#include "player/PlayerController.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

using KorvBench::AttackCycle;
using KorvBench::BusiestMission;
using KorvBench::Dodger;
using KorvBench::RunningMatch;
using namespace KorvProject;

namespace {

// How far down the pitch the footballer is (where a run ended).
double RunEndZ(RunningMatch& match) {
    const MainCharacterController* main = match.manager().mainCharacterController.get();
    const PlayerController* footballer = main != nullptr ? main->playerController.get() : nullptr;
    return footballer != nullptr ? static_cast<double>(footballer->transform().position().z) : 0.0;
}

// One frame of the whole game scene while the footballer runs through the busiest shipped
// mission (the mission stays the same for the whole match: the scene's table holds only it).
// Untimed between the runs: the kick, the ball's flight or the lost step, and the mission's next
// load. Reports the mission, its rows, the runs played and the mean z where they ended, the
// swipes, the time and the heap allocations of a frame once warm.
void BM_BusiestMissionRunFrame(benchmark::State& state) {
    const BusiestMission busiest = BusiestMission::Find();
    const KorvBench::MissionDataCopy data = KorvBench::MissionDataCopy::OfMission(busiest.mission);
    if (busiest.rows == 0 || !data.ready()) return state.SkipWithError("no mission table to copy");
    RunningMatch match(data.dir(), [&](GameManager& manager) { manager.levelMissionType = busiest.OnlyItsBand(); });
    if (!match.running()) return state.SkipWithError("the match did not reach its running part");
    if (match.manager().mission() != busiest.mission) return state.SkipWithError("the match plays another mission");
    AttackCycle cycle(match);
    Dodger dodger(match, busiest.mission);
    auto playRun = [&](long long& allocations) {
        dodger.BeforeFrame();
        const long long before = KorvBench::allocationCount.load();
        match.Tick();
        allocations += KorvBench::allocationCount.load() - before;
    };
    auto finishAttack = [&]() {
        if (!cycle.NextAttack()) {
            state.SkipWithError(cycle.problem().c_str());
            return false;
        }
        return true;
    };
    // Warm-up: three runs through the mission, untimed.
    long long ignored = 0;
    for (int run = 0; run < 3; ++run) {
        for (int frame = 0; frame < AttackCycle::kMaxFramesOfAPart && cycle.Running(); ++frame) playRun(ignored);
        if (!finishAttack()) return;
    }
    long long allocations = 0;
    long long runs = 1;
    double reached = 0.0;
    const int goalsWarm = match.manager().goalNumber;
    for (auto _ : state) {
        if (!cycle.Running()) {
            state.PauseTiming();
            reached += RunEndZ(match);
            const bool next = finishAttack();
            ++runs;
            state.ResumeTiming();
            if (!next) break;
        }
        playRun(allocations);
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["mission"] = static_cast<double>(busiest.mission);
    state.counters["rows"] = static_cast<double>(busiest.rows);
    state.counters["runs"] = static_cast<double>(runs);
    state.counters["mean_z_reached"] = runs > 1 ? reached / static_cast<double>(runs - 1) : 0.0;
    state.counters["goals"] = static_cast<double>(match.manager().goalNumber - goalsWarm);
    state.counters["swipes"] = static_cast<double>(dodger.swipes);
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations) / frames);
}
BENCHMARK(BM_BusiestMissionRunFrame)->Iterations(60 * 60)->Unit(benchmark::kMicrosecond);

}  // namespace
