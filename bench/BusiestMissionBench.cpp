// The whole game scene, frame by frame, in the busiest shipped mission (the mission number with
// the most rows of the mission table) while the footballer runs through it: the defenders warn,
// run at him and slide, their HUD markers follow them, the water patches and the referee wait,
// and the road and the fence are laid ahead of him. He follows a lane route planned from the
// mission's rows and swipes away from each slide at him, through the engine's input; wherever
// his run ends (brought down, skidding, or at the kick line), the mission is played again.
#include "AllocationCounter.h"
#include "AttackCycle.h"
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
using KorvBench::RunningMatch;
using namespace KorvProject;

namespace {

// The mission of the shipped table with the most rows (the first of them in the table on a tie).
struct Busiest {
    int32_t mission = 0;
    MissionType type = MissionType::Easy;
    int rows = 0;
};

Busiest FindTheBusiestMission() {
    ConfigMission table;
    table.LoadFromAssetPath("Config/ConfigMission");
    std::map<int32_t, int> rows;
    Busiest busiest;
    for (const ConfigMissionRecord& row : table.records()) {
        const int count = ++rows[row.mission];
        if (count > busiest.rows) busiest = {row.mission, row.missionType, count};
    }
    return busiest;
}

// Goal-count thresholds that keep every draw of a match in one difficulty band.
std::vector<int> OnlyTheBand(MissionType type) {
    switch (type) {
        case MissionType::Easy: return {INT_MAX};
        case MissionType::Normal: return {-1, INT_MAX};
        default: return {};
    }
}

// Steers the footballer through a mission through the engine's input, as a script's
// "swipe left|right" does: a route of lanes planned from the mission's rows (each row blocks its
// lane blockHalfDepth before and after its spot; a lane change takes laneChangeDepth of running),
// with the fewest lane changes, followed a little ahead of him.
class Dodger {
public:
    // How far ahead of the footballer the route is read.
    static constexpr float kLookAhead = 6.0f;
    // How far ahead a lane must be clear of rows to dodge a slide into it.
    static constexpr float kDodgeClear = 8.0f;

    Dodger(RunningMatch& match, int32_t mission) : _match(match) {
        _teamB = match.manager().teamBController.get();
        _slides.reserve(64);
        if (MainCharacterController* main = match.manager().mainCharacterController.get()) _footballer = main->playerController.get();
        if (MapController* map = match.manager().mapController.get()) _pitch = map->pitch;
        if (const ConfigMission* missions = ConfigManager::instance().configMission()) PlanRoute(missions->GetConfigMissionByMission(mission));
    }

    // Before a frame: hands the engine's input this frame's sample of the swipe under way, or
    // starts one towards the route's lane (or away from a slide).
    void BeforeFrame() {
        if (_swipeFrame < 0 && _footballer != nullptr) {
            _way = Way();
            if (_way == 0) return;
            _swipeFrame = 0;
            ++swipes;
        }
        if (_swipeFrame < 0) return;
        KorvEngine::Input& input = _match.engine().scene().GetService<KorvEngine::Input>();
        const KorvEngine::Device& device = _match.engine().device();
        const glm::vec2 centre{device.ScreenWidth() * 0.5f, device.ScreenHeight() * 0.5f};
        const float along = KorvEngine::InputScript::kSwipeLength * static_cast<float>(_swipeFrame) / static_cast<float>(kSwipeFrames);
        const glm::vec2 at = centre + glm::vec2(static_cast<float>(_way) * along, 0.0f);
        using Phase = KorvEngine::PointerSample::Phase;
        const Phase phase = _swipeFrame == 0 ? Phase::Down : (_swipeFrame == kSwipeFrames ? Phase::Up : Phase::Move);
        input.PushPointer({phase, 0, at});
        _swipeFrame = _swipeFrame == kSwipeFrames ? -1 : _swipeFrame + 1;
    }

    int swipes = 0;

private:
    // A swipe as a script's: 240 pixels sideways from the screen's centre in a tenth of a second.
    static constexpr int kSwipeFrames = 6;
    using Lanes = std::array<int, KorvDefine::MAX_LANE - KorvDefine::MIN_LANE + 1>;
    static constexpr int kBlocked = 1 << 20;

    // +1 towards the right, -1 towards the left, 0 to keep the lane: away from a defender who
    // slides at him (kept until he is past), else towards the route's lane.
    int Way() {
        if (_footballer == nullptr || _route.empty()) return 0;
        const glm::vec3 at = _footballer->transform().position();
        if (at.z < _lastZ) _slides.clear();  // a new run: the pool hands out the same defenders again
        _lastZ = at.z;
        if (const EnemyController* slider = NewSlider(at)) {
            _slides.push_back(slider);
            _dodging = slider;
            _dodgeLane = DodgeLane(slider->transform().position().x <= at.x, at.z);
        }
        if (_dodging != nullptr) {
            const bool rowAhead = Blocked(_footballer->currentLane, at.z + kLookAhead);
            if (!rowAhead && _dodging->currentStatus == EnemyStatus::Sliding && _dodging->transform().position().z > at.z) {
                return _dodgeLane > _footballer->currentLane ? 1 : (_dodgeLane < _footballer->currentLane ? -1 : 0);
            }
            _dodging = nullptr;
        }
        const float z = at.z + kLookAhead;
        const size_t step = std::min(_route.size() - 1, static_cast<size_t>(std::max(0.0f, std::ceil(z / _pitch.laneChangeDepth))));
        const int lane = _route[step];
        return lane > _footballer->currentLane ? 1 : (lane < _footballer->currentLane ? -1 : 0);
    }

    // A defender who has just begun a slide within a lane and a half of the footballer.
    const EnemyController* NewSlider(const glm::vec3& at) const {
        if (_teamB == nullptr) return nullptr;
        for (const auto& live : _teamB->teamBSpawned) {
            const auto* defender = dynamic_cast<const EnemyController*>(live.get());
            if (defender == nullptr || defender->currentStatus != EnemyStatus::Sliding) continue;
            if (std::fabs(defender->transform().position().x - at.x) > 1.5f * KorvDefine::LANE_WIDTH) continue;
            if (std::find(_slides.begin(), _slides.end(), defender) == _slides.end()) return defender;
        }
        return nullptr;
    }

    // The lane next to the footballer's on the side away from a slide; the other side when that
    // one is off the pitch or a row stands in it just ahead.
    int DodgeLane(bool right, float z) const {
        const int lane = _footballer->currentLane;
        const auto open = [&](int to) {
            if (!KorvDefine::IsLane(to)) return false;
            for (float ahead = 0.0f; ahead <= kDodgeClear; ahead += 0.5f) {
                if (Blocked(to, z + ahead)) return false;
            }
            return true;
        };
        const int away = lane + (right ? 1 : -1);
        const int toward = lane - (right ? 1 : -1);
        if (open(away)) return away;
        if (open(toward)) return toward;
        return KorvDefine::IsLane(away) ? away : toward;
    }

    void PlanRoute(const std::vector<const ConfigMissionRecord*>& rows) {
        _rows = rows;
        float farthest = 0.0f;
        for (const ConfigMissionRecord* row : rows) farthest = std::max(farthest, row->pZ);
        const size_t steps = static_cast<size_t>(std::ceil((farthest + _pitch.blockHalfDepth) / _pitch.laneChangeDepth)) + 1;
        std::vector<Lanes> cost(steps);
        std::vector<Lanes> from(steps);
        for (size_t step = 0; step < steps; ++step) {
            const float z = static_cast<float>(step) * _pitch.laneChangeDepth;
            for (int lane = KorvDefine::MIN_LANE; lane <= KorvDefine::MAX_LANE; ++lane) {
                int& best = cost[step][Index(lane)];
                best = kBlocked;
                if (Blocked(lane, z)) continue;
                if (step == 0) {
                    best = lane == 0 ? 0 : kBlocked;
                    continue;
                }
                for (int previous = std::max(KorvDefine::MIN_LANE, lane - 1); previous <= std::min(KorvDefine::MAX_LANE, lane + 1); ++previous) {
                    const int through = cost[step - 1][Index(previous)] + (previous != lane ? 1 : 0);
                    if (through < best) {
                        best = through;
                        from[step][Index(lane)] = previous;
                    }
                }
            }
        }
        int lane = KorvDefine::MIN_LANE;
        for (int candidate = KorvDefine::MIN_LANE; candidate <= KorvDefine::MAX_LANE; ++candidate) {
            if (cost.back()[Index(candidate)] < cost.back()[Index(lane)]) lane = candidate;
        }
        if (cost.back()[Index(lane)] >= kBlocked) return;
        _route.assign(steps, 0);
        for (size_t step = steps; step-- > 0;) {
            _route[step] = lane;
            if (step > 0) lane = from[step][Index(lane)];
        }
    }

    bool Blocked(int lane, float z) const {
        for (const ConfigMissionRecord* row : _rows) {
            if (std::fabs(row->pX - KorvDefine::LaneX(lane)) < 0.01f && std::fabs(row->pZ - z) <= _pitch.blockHalfDepth) return true;
        }
        return false;
    }

    static size_t Index(int lane) { return static_cast<size_t>(lane - KorvDefine::MIN_LANE); }

    RunningMatch& _match;
    PlayerController* _footballer = nullptr;
    TeamBController* _teamB = nullptr;
    std::vector<const EnemyController*> _slides;  // the slides of this run already answered
    const EnemyController* _dodging = nullptr;
    std::vector<const ConfigMissionRecord*> _rows;
    float _lastZ = 0.0f;
    int _dodgeLane = 0;
    PitchValues _pitch;
    std::vector<int> _route;  // the lane of each step of laneChangeDepth from the start
    int _swipeFrame = -1;  // the frame of the swipe under way, -1 when none is
    int _way = 0;
};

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
    const Busiest busiest = FindTheBusiestMission();
    const KorvBench::MissionDataCopy data = KorvBench::MissionDataCopy::OfMission(busiest.mission);
    if (busiest.rows == 0 || !data.ready()) return state.SkipWithError("no mission table to copy");
    RunningMatch match(data.dir(), [&](GameManager& manager) { manager.levelMissionType = OnlyTheBand(busiest.type); });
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
