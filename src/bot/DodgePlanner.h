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
    int threatId = -1;    // the threat that would stop him in his own lane (-1: none)
    float hitIn = 0.0f;   // how soon it would, seconds
};

// Chooses the lane to run in by foreseeing the next moments of the run for each lane the
// footballer could swipe to (up to two over): he runs on and moves over after a swipe's delay;
// referees and water patches stay where they are; a sliding defender slides straight on; a
// running defender turns after the footballer and slides at him once close; a standing one
// starts running once he comes near. The footballer's own lane while nothing meets him there,
// else the lane where nothing meets him with the fewest lane changes, else the one where he is
// met latest, and only by what might still go otherwise (a defender who has not slid yet) when
// there is such a lane. A bot that seeks near misses also takes a lane change more for a pass close
// beside a referee or a water patch.
class DodgePlanner {
public:
    explicit DodgePlanner(const BotTuning& tuning) : _tuning(tuning), _swipeLatency(tuning.swipeLatency) {}

    // Frames of this length: a swipe moves the footballer on its second frame at the soonest.
    void UseFrameTime(float seconds);
    // The plan for this moment of the run.
    DodgePlan Plan(const RunnerView& runner, const std::vector<PitchThreat>& threats, bool seekNearMisses) const;

    // What running for the target lane brings within the look-ahead.
    struct Outcome {
        int hitBy = -1;          // the threat he runs into first (-1: none)
        float hitIn = 0.0f;      // when, seconds
        bool surely = false;     // by a threat whose way is known (still, or already sliding)
        bool closePass = false;  // he passes close beside a referee or a water patch
    };
    // Foresees the run towards this lane.
    Outcome Foresee(const RunnerView& runner, const std::vector<PitchThreat>& threats, int lane) const;

private:
    struct Mover {
        PitchThreat threat;
        bool running = false;
        bool sliding = false;
        float speed = 0.0f;
        glm::vec2 direction{0.0f};
    };

    void Gather(const RunnerView& runner, const std::vector<PitchThreat>& threats) const;
    Outcome Run(const RunnerView& runner, int lane) const;
    float Value(const Outcome& outcome, int changes, bool seekNearMisses) const;
    void Step(Mover& mover, glm::vec2 runner, float dt) const;
    bool Touches(const Mover& mover, glm::vec2 runner) const;
    bool PassesClose(const Mover& mover, glm::vec2 runner) const;
    float RunnerX(const RunnerView& runner, int lane, float t) const;

    BotTuning _tuning;
    float _swipeLatency = 0.0f;
    // The threats within reach as they stand now, and the copy one lane's foresight moves on:
    // kept from plan to plan so the frames of a run allocate nothing.
    mutable std::vector<Mover> _gathered;
    mutable std::vector<Mover> _movers;
};

}  // namespace KorvProject
