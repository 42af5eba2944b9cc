#include "bot/DodgePlanner.h"

#include "core/KorvDefine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace KorvProject {
namespace {

// The farthest lane change the bot plans at once.
constexpr int kMostLanes = 2;
// Nothing on the pitch comes at the footballer faster than this, units per second.
constexpr float kFastestThreat = 15.0f;
// A threat this far behind him is passed.
constexpr float kPassedBehind = 3.0f;
// A defender moving at least this fast (units per second) is running.
constexpr float kMovingSpeed = 0.3f;
// How close beside a still hazard a pass counts as a near miss, units.
constexpr float kClosePass = 3.0f;
// What a lane where he is met is worth at most: less than any lane where he is not.
constexpr float kMet = -1000.0f;

}  // namespace

void DodgePlanner::UseFrameTime(float seconds) {
    _swipeLatency = std::max(_tuning.swipeLatency, 2.0f * std::max(seconds, 0.0f));
}

DodgePlan DodgePlanner::Plan(const RunnerView& runner, const std::vector<PitchThreat>& threats, bool seekNearMisses) const {
    Gather(runner, threats);
    const Outcome own = Run(runner, runner.lane);
    DodgePlan plan{runner.lane, own.hitBy, own.hitIn};
    float best = Value(own, 0, seekNearMisses);
    for (int changes = 1; changes <= kMostLanes; ++changes) {
        for (const int side : {-1, 1}) {
            const int lane = runner.lane + side * changes;
            if (!KorvDefine::IsLane(lane)) continue;
            const float value = Value(Run(runner, lane), changes, seekNearMisses);
            if (value <= best) continue;
            best = value;
            plan.lane = lane;
        }
    }
    return plan;
}

DodgePlanner::Outcome DodgePlanner::Foresee(const RunnerView& runner, const std::vector<PitchThreat>& threats,
                                             int lane) const {
    Gather(runner, threats);
    return Run(runner, lane);
}

// The threats the look-ahead can meet, each with how it moves now: the same for every lane.
void DodgePlanner::Gather(const RunnerView& runner, const std::vector<PitchThreat>& threats) const {
    _gathered.clear();
    const float reach = _tuning.lookAhead * (_tuning.runSpeed + kFastestThreat) + kPassedBehind;
    for (const PitchThreat& threat : threats) {
        const float ahead = threat.at.y - runner.z;
        if (ahead > reach || ahead < -kPassedBehind) continue;  // beyond what the look-ahead can meet
        Mover mover{threat};
        const float speed = glm::length(threat.velocity);
        mover.sliding = threat.sliding;
        mover.running = threat.kind == PitchThreat::Kind::Defender && !threat.sliding && speed >= kMovingSpeed;
        mover.speed = speed;
        mover.direction = speed > 0.0f ? threat.velocity / speed : glm::vec2(0.0f, -1.0f);
        _gathered.push_back(mover);
    }
}

// Foresees the run towards this lane with the gathered threats.
DodgePlanner::Outcome DodgePlanner::Run(const RunnerView& runner, int lane) const {
    _movers = _gathered;
    Outcome outcome;
    const float step = std::max(_tuning.lookStep, 0.001f);
    for (float t = 0.0f; t <= _tuning.lookAhead; t += step) {
        const glm::vec2 at{RunnerX(runner, lane, t), runner.z + _tuning.runSpeed * t};
        for (Mover& mover : _movers) {
            if (t > 0.0f) Step(mover, at, step);
            if (Touches(mover, at)) {
                const bool known = mover.threat.kind != PitchThreat::Kind::Defender || mover.threat.sliding;
                return Outcome{mover.threat.id, t, known, outcome.closePass};
            }
            if (!outcome.closePass && PassesClose(mover, at)) outcome.closePass = true;
        }
    }
    return outcome;
}

float DodgePlanner::Value(const Outcome& outcome, int changes, bool seekNearMisses) const {
    if (outcome.hitBy >= 0) {
        return (outcome.surely ? 2.0f * kMet : kMet) + outcome.hitIn - 0.01f * static_cast<float>(changes);
    }
    float value = -static_cast<float>(changes);
    if (seekNearMisses && outcome.closePass) value += 1.5f;
    return value;
}

// One step of a threat's foreseen motion: a slide goes straight on; a running defender turns
// after the footballer and slides once close; a standing one starts running once he is near.
void DodgePlanner::Step(Mover& mover, glm::vec2 runner, float dt) const {
    if (mover.threat.kind != PitchThreat::Kind::Defender) return;
    const glm::vec2 aim = runner + glm::vec2(0.0f, _tuning.aimAhead);
    const float distance = glm::distance(runner, mover.threat.at);
    if (!mover.running && !mover.sliding && distance <= _tuning.chaseRange) {
        mover.running = true;
        mover.speed = _tuning.chaseSpeed;
    }
    if (mover.running) {
        const glm::vec2 toward = aim - mover.threat.at;
        if (glm::length(toward) > 0.0f) mover.direction = glm::normalize(toward);
        if (distance <= _tuning.slideRange) {
            mover.running = false;
            mover.sliding = true;
            mover.speed *= _tuning.slideSpeedRatio;
        }
    }
    if (mover.running || mover.sliding) mover.threat.at += mover.direction * (mover.speed * dt);
}

// Whether the footballer's front meets the threat.
bool DodgePlanner::Touches(const Mover& mover, glm::vec2 runner) const {
    const glm::vec2 front = runner + glm::vec2(0.0f, _tuning.sensorAhead);
    const glm::vec2 apart = glm::abs(mover.threat.at - front);
    const glm::vec2 half{_tuning.sensorHalfWidth + _tuning.safetyMargin, _tuning.sensorHalfDepth + _tuning.safetyMargin};
    if (mover.threat.kind == PitchThreat::Kind::Water) {
        return apart.x < half.x + _tuning.waterHalfWidth && apart.y < half.y + _tuning.waterHalfDepth;
    }
    const glm::vec2 outside = glm::max(apart - half, glm::vec2(0.0f));
    return glm::length(outside) < _tuning.bodyRadius;
}

bool DodgePlanner::PassesClose(const Mover& mover, glm::vec2 runner) const {
    if (mover.threat.kind == PitchThreat::Kind::Defender || mover.threat.at.y < runner.y) return false;
    return glm::distance(mover.threat.at, runner) <= kClosePass;
}

// Where the footballer is sideways at time t when he makes for the lane: he starts after the
// swipe's delay (one more for each further lane) and moves at his sideways speed.
float DodgePlanner::RunnerX(const RunnerView& runner, int lane, float t) const {
    const float target = KorvDefine::LaneX(lane);
    const int changes = std::abs(lane - runner.lane);
    const float start = _swipeLatency * static_cast<float>(changes);
    if (t <= start || runner.x == target) return runner.x;
    const float moved = _tuning.laneSpeed * (t - start);
    const float gap = target - runner.x;
    return std::fabs(gap) <= moved ? target : runner.x + std::copysign(moved, gap);
}

}  // namespace KorvProject
