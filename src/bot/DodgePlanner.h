#pragma once

#include "bot/BotTuning.h"

#include <glm/glm.hpp>

#include <vector>

namespace KorvProject {

// Something on the pitch the footballer must not run into, as the bot sees it.
struct PitchThreat {
    enum class Kind { Defender, Referee, Water };
    Kind kind = Kind::Defender;
    int id = 0;                    // stays the same for the same thing through one attack
    glm::vec2 at{0.0f};            // where it is: world x (sideways) and z (along the pitch)
    glm::vec2 velocity{0.0f};      // how it moves, units per second in x and z
    bool sliding = false;          // a defender in his slide tackle: he goes straight on
};

// Where the footballer is, as the bot sees it.
struct RunnerView {
    float x = 0.0f;
    float z = 0.0f;
    int lane = 0;  // the lane he is in (or on his way to)
};

// What the bot means to do about the pitch ahead.
struct DodgePlan {
    int lane = 0;         // the lane to be in
    int threatId = -1;    // the threat that makes it leave its lane (-1: none)
    float distance = 0;   // how far ahead that threat stops the footballer's lane, units
};

// Chooses the lane to run in from the threats ahead: the footballer's own lane while it is clear
// far enough ahead, else the lane with the most clear pitch that he can reach through clear
// lanes, fewer lane changes first. Standing defenders, referees and water patches block the lane
// they stand in; a sliding defender blocks the lane he will be in when the footballer meets him;
// a defender running at the footballer blocks nothing yet (he follows him until he slides).
// With near misses sought, of the lanes clear enough it takes one beside a referee or water
// patch ahead.
class DodgePlanner {
public:
    explicit DodgePlanner(const BotTuning& tuning) : _tuning(tuning) {}

    // The plan for this moment of the run.
    DodgePlan Plan(const RunnerView& runner, const std::vector<PitchThreat>& threats, bool seekNearMisses) const;

    // How far ahead a threat blocks this lane (the look-ahead when it does not).
    float ClearAhead(const RunnerView& runner, const PitchThreat& threat, int lane) const;

private:
    struct LaneClearance {
        float distance = 0.0f;
        int threatId = -1;
    };

    LaneClearance Clearance(const RunnerView& runner, const std::vector<PitchThreat>& threats, int lane) const;
    bool Reachable(const RunnerView& runner, const std::vector<PitchThreat>& threats, int lane) const;
    bool BesideStillHazard(const RunnerView& runner, const std::vector<PitchThreat>& threats, int lane) const;
    float SidewaysAtMeeting(const RunnerView& runner, const PitchThreat& threat) const;

    BotTuning _tuning;
};

}  // namespace KorvProject
