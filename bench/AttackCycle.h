#pragma once

#include <string>

namespace KorvProject {
class BallController;
class PlayerController;
}  // namespace KorvProject

namespace KorvBench {

class RunningMatch;

// Plays the attacks of a running match as the game plays them, one part at a time: the run to
// the kick line, the kick (a drag from the footballer to the goal through the engine's input, as
// a script's "drag @Player @Goal+0,40" makes it), the ball's flight and the wait until the next
// attack's run. Each part stops after a frame cap, so a part that never ends cannot hang a
// benchmark; `problem` then says which.
class AttackCycle {
public:
    // The most frames one part plays before it gives up.
    static constexpr int kMaxFramesOfAPart = 60 * 60;
    // How long the kick's drag takes, in seconds.
    static constexpr float kDragSeconds = 0.3f;

    // The cycle of this match, which must be in the running part of an attack.
    explicit AttackCycle(RunningMatch& match);

    // Plays frames while the footballer runs, up to his wind-up at the kick line; the frames
    // played.
    int PlayRun();
    // Waits for the wind-up to hold (the footballer waits for the trail), drags from him to the
    // goal and plays frames until the ball is kicked; whether it was.
    bool Kick();
    // Plays frames while the ball flies, up to the goal or the lost ball; the frames played.
    int PlayFlight();
    // Plays the rest of the attack and the wait between steps up to the next attack's run;
    // whether it came.
    bool NextAttack();
    // Plays one whole attack up to the next one's run (the warm-up of a benchmark); whether it
    // ended at a kick and came round again.
    bool PlayWholeAttack();

    // Whether the footballer is running in the running part of an attack.
    bool Running() const;

    // What went wrong in the last part that failed ("" when none did).
    const std::string& problem() const { return _problem; }

private:
    bool AtTheKick() const;
    bool WaitForTheWindUp();
    bool BallFlying() const;
    bool BallOutcome() const;
    bool Fail(std::string problem);

    RunningMatch& _match;
    KorvProject::PlayerController* _footballer = nullptr;
    KorvProject::BallController* _ball = nullptr;
    std::string _problem;
};

}  // namespace KorvBench
