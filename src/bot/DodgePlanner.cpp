#include "bot/DodgePlanner.h"

#include "core/KorvDefine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace KorvProject {
namespace {

// A threat this far behind the footballer is passed.
constexpr float kPassedBehind = 1.0f;
// A defender moving at least this fast (units per second) and not sliding runs at the footballer.
constexpr float kMovingSpeed = 0.3f;

}  // namespace

DodgePlan DodgePlanner::Plan(const RunnerView& runner, const std::vector<PitchThreat>& threats, bool seekNearMisses) const {
    const LaneClearance own = Clearance(runner, threats, runner.lane);
    DodgePlan plan{runner.lane, own.threatId, own.distance};
    if (own.distance >= _tuning.lookAhead) return plan;
    float best = own.distance;
    int bestChanges = 0;
    for (int lane = KorvDefine::MIN_LANE; lane <= KorvDefine::MAX_LANE; ++lane) {
        if (lane == runner.lane || !Reachable(runner, threats, lane)) continue;
        const int changes = std::abs(lane - runner.lane);
        float value = Clearance(runner, threats, lane).distance - static_cast<float>(changes) * _tuning.lanePenalty;
        if (seekNearMisses && BesideStillHazard(runner, threats, lane)) value += _tuning.nearMissBonus;
        const bool better = value > best || (value == best && changes < bestChanges) ||
                            (value == best && changes == bestChanges && std::abs(lane) < std::abs(plan.lane));
        if (!better) continue;
        best = value;
        bestChanges = changes;
        plan.lane = lane;
    }
    return plan;
}

float DodgePlanner::ClearAhead(const RunnerView& runner, const PitchThreat& threat, int lane) const {
    const float ahead = threat.at.y - runner.z;
    if (ahead < -kPassedBehind) return _tuning.lookAhead;
    const bool running = threat.kind == PitchThreat::Kind::Defender && !threat.sliding &&
                         glm::length(threat.velocity) >= kMovingSpeed;
    if (running) return _tuning.lookAhead;
    if (std::fabs(SidewaysAtMeeting(runner, threat) - KorvDefine::LaneX(lane)) >= _tuning.blockHalfWidth) {
        return _tuning.lookAhead;
    }
    return std::clamp(ahead, 0.0f, _tuning.lookAhead);
}

DodgePlanner::LaneClearance DodgePlanner::Clearance(const RunnerView& runner, const std::vector<PitchThreat>& threats,
                                                    int lane) const {
    LaneClearance clearance{_tuning.lookAhead, -1};
    for (const PitchThreat& threat : threats) {
        const float distance = ClearAhead(runner, threat, lane);
        if (distance < clearance.distance) clearance = {distance, threat.id};
    }
    return clearance;
}

// Whether the footballer gets into the lane, through the lanes on the way, before a threat
// blocks any of them: the k-th lane over is reached after k lane changes' running.
bool DodgePlanner::Reachable(const RunnerView& runner, const std::vector<PitchThreat>& threats, int lane) const {
    const int step = lane > runner.lane ? 1 : -1;
    int changes = 0;
    for (int through = runner.lane + step;; through += step) {
        ++changes;
        if (Clearance(runner, threats, through).distance <= static_cast<float>(changes) * _tuning.laneChangeRun) return false;
        if (through == lane) return true;
    }
}

// Whether a referee or a water patch stands ahead in a lane next to this one.
bool DodgePlanner::BesideStillHazard(const RunnerView& runner, const std::vector<PitchThreat>& threats, int lane) const {
    for (const PitchThreat& threat : threats) {
        if (threat.kind == PitchThreat::Kind::Defender) continue;
        const float ahead = threat.at.y - runner.z;
        if (ahead <= 0.0f || ahead > _tuning.lookAhead) continue;
        const float apart = std::fabs(threat.at.x - KorvDefine::LaneX(lane));
        if (apart >= _tuning.blockHalfWidth && apart < KorvDefine::LANE_WIDTH + _tuning.blockHalfWidth) return true;
    }
    return false;
}

// Where a threat will be sideways when the footballer reaches it: a sliding defender keeps going
// the way he slides; everything else stays where it is.
float DodgePlanner::SidewaysAtMeeting(const RunnerView& runner, const PitchThreat& threat) const {
    if (!threat.sliding) return threat.at.x;
    const float ahead = std::max(0.0f, threat.at.y - runner.z);
    const float closing = std::max(1.0f, _tuning.runSpeed - threat.velocity.y);
    return threat.at.x + threat.velocity.x * (ahead / closing);
}

}  // namespace KorvProject
