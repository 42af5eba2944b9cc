/*
 * Steers the footballer through one mission by feeding pointer samples to the engine's input. On
 * construction it plans a lane for each stretch of pitch from the mission's rows. Before a frame,
 * a swipe under way gets its next sample; otherwise a direction is chosen, where a fresh slide
 * nearby takes precedence over the planned lane. The planner and the dodge share one test for
 * whether a row stands in a lane at a given depth.
 */
#include "Dodger.h"

#include "RunningMatch.h"

#include "config/ConfigManager.h"
#include "config/ConfigMission.h"
#include "core/GameManager.h"
#include "opponents/EnemyController.h"
#include "opponents/TeamBController.h"
#include "pitch/MapController.h"
#include "platform/Engine.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "player/MainCharacterController.h"
#include "player/PlayerController.h"

#include <algorithm>
#include <cmath>

namespace KorvBench {

using namespace KorvProject;

Dodger::Dodger(RunningMatch& match, int32_t mission) : _match(match) {
    _teamB = match.manager().teamBController.get();
    _slides.reserve(64);
    if (MainCharacterController* main = match.manager().mainCharacterController.get()) _footballer = main->playerController.get();
    // The pitch must be set before the route is planned, as the step length and the depth of a row
    // come from it.
    if (MapController* map = match.manager().mapController.get()) _pitch = map->pitch;
    if (const ConfigMission* missions = ConfigManager::instance().configMission()) PlanRoute(missions->GetConfigMissionByMission(mission));
}

// Call it once before each frame: a swipe spreads over kSwipeFrames + 1 calls, Down on the first,
// Up on the last and Move between. The direction stays fixed until Up, so no new choice cuts a
// swipe short.
void Dodger::BeforeFrame() {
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

// +1 towards the right, -1 towards the left, 0 to keep the lane: away from a defender who
// slides at him (kept until he is past), else towards the route's lane.
int Dodger::Way() {
    if (_footballer == nullptr || _route.empty()) return 0;
    const glm::vec3 at = _footballer->transform().position();
    if (at.z < _lastZ) _slides.clear();  // a new run: the pool hands out the same defenders again
    _lastZ = at.z;
    if (const EnemyController* slider = NewSlider(at)) {
        // Remembered for the rest of the run, so the same slide is not taken for a new one on the
        // next frame.
        _slides.push_back(slider);
        _dodging = slider;
        // The target lane is fixed once here; worked out again after the lane change, it would
        // move on by another lane.
        _dodgeLane = DodgeLane(slider->transform().position().x <= at.x, at.z);
    }
    if (_dodging != nullptr) {
        // A row ahead in the present lane ends the dodge early, and the route takes over again.
        const bool rowAhead = Blocked(_footballer->currentLane, at.z + kLookAhead);
        if (!rowAhead && _dodging->currentStatus == EnemyStatus::Sliding && _dodging->transform().position().z > at.z) {
            return _dodgeLane > _footballer->currentLane ? 1 : (_dodgeLane < _footballer->currentLane ? -1 : 0);
        }
        _dodging = nullptr;
    }
    const float z = at.z + kLookAhead;
    // Rounds up to the next planned step. Depths before the start use step 0, and depths past the
    // end keep the last lane.
    const size_t step = std::min(_route.size() - 1, static_cast<size_t>(std::max(0.0f, std::ceil(z / _pitch.laneChangeDepth))));
    const int lane = _route[step];
    return lane > _footballer->currentLane ? 1 : (lane < _footballer->currentLane ? -1 : 0);
}

// A defender who has just begun a slide within a lane and a half of the footballer.
const EnemyController* Dodger::NewSlider(const glm::vec3& at) const {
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
int Dodger::DodgeLane(bool right, float z) const {
    const int lane = _footballer->currentLane;
    const auto open = [&](int to) {
        if (!KorvDefine::IsLane(to)) return false;
        for (float ahead = 0.0f; ahead <= kDodgeClear; ahead += 0.5f) {
            if (Blocked(to, z + ahead)) return false;
        }
        return true;
    };
    // From lane 0 with the slider on the left, lane 1 is tried first, then lane -1.
    const int away = lane + (right ? 1 : -1);
    const int toward = lane - (right ? 1 : -1);
    if (open(away)) return away;
    if (open(toward)) return toward;
    return KorvDefine::IsLane(away) ? away : toward;
}

// Finds the route with the fewest lane changes, step by step, moving at most one lane per step and
// starting in lane 0.
void Dodger::PlanRoute(const std::vector<const ConfigMissionRecord*>& rows) {
    _rows = rows;
    float farthest = 0.0f;
    for (const ConfigMissionRecord* row : rows) farthest = std::max(farthest, row->pZ);
    // Reaches past the last row's depth, plus one for step 0: farthest 95, half depth 5 and step
    // length 10 give 11 steps.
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
                // A blocked predecessor costs at least kBlocked, so it never wins and the lane
                // stays blocked.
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
    // With no way through, the route stays empty and no swipes are made, not even dodges.
    if (cost.back()[Index(lane)] >= kBlocked) return;
    _route.assign(steps, 0);
    for (size_t step = steps; step-- > 0;) {
        _route[step] = lane;
        // Walks back from the cheapest last lane, as each entry holds the lane of the step before.
        if (step > 0) lane = from[step][Index(lane)];
    }
}

bool Dodger::Blocked(int lane, float z) const {
    for (const ConfigMissionRecord* row : _rows) {
        // The small tolerance matches a row's decimal x to the lane's centre; both depth limits
        // count as blocked.
        if (std::fabs(row->pX - KorvDefine::LaneX(lane)) < 0.01f && std::fabs(row->pZ - z) <= _pitch.blockHalfDepth) return true;
    }
    return false;
}

}  // namespace KorvBench
