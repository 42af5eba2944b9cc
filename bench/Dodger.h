#pragma once

#include "core/KorvDefine.h"
#include "pitch/PitchValues.h"

#include <glm/glm.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace KorvProject {
struct ConfigMissionRecord;
class EnemyController;
class PlayerController;
class TeamBController;
}  // namespace KorvProject

namespace KorvBench {

class RunningMatch;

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

    // A dodger for this match's footballer through the rows of this mission.
    Dodger(RunningMatch& match, int32_t mission);

    // Before a frame: hands the engine's input this frame's sample of the swipe under way, or
    // starts one towards the route's lane (or away from a slide).
    void BeforeFrame();

    // How many swipes it has started.
    int swipes = 0;

private:
    // A swipe as a script's: 240 pixels sideways from the screen's centre in a tenth of a second.
    static constexpr int kSwipeFrames = 6;
    using Lanes = std::array<int, KorvProject::KorvDefine::MAX_LANE - KorvProject::KorvDefine::MIN_LANE + 1>;
    static constexpr int kBlocked = 1 << 20;

    int Way();
    const KorvProject::EnemyController* NewSlider(const glm::vec3& at) const;
    int DodgeLane(bool right, float z) const;
    void PlanRoute(const std::vector<const KorvProject::ConfigMissionRecord*>& rows);
    bool Blocked(int lane, float z) const;
    static size_t Index(int lane) { return static_cast<size_t>(lane - KorvProject::KorvDefine::MIN_LANE); }

    RunningMatch& _match;
    KorvProject::PlayerController* _footballer = nullptr;
    KorvProject::TeamBController* _teamB = nullptr;
    std::vector<const KorvProject::EnemyController*> _slides;  // the slides of this run already answered
    const KorvProject::EnemyController* _dodging = nullptr;
    std::vector<const KorvProject::ConfigMissionRecord*> _rows;
    float _lastZ = 0.0f;
    int _dodgeLane = 0;
    KorvProject::PitchValues _pitch;
    std::vector<int> _route;  // the lane of each step of laneChangeDepth from the start
    int _swipeFrame = -1;     // the frame of the swipe under way, -1 when none is
    int _way = 0;
};

}  // namespace KorvBench
