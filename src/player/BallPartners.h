#pragma once

#include "core/KorvEnums.h"

#include <glm/vec3.hpp>

namespace KorvProject {

// The ball's calls to the goal, the main character and the match, in one place. This base
// answers as a scene without a goal or a main character does: the goal calls and the goal
// volume's report do nothing; the match calls reach the scene's GameManager when it has one.
// The game scene gives the ball and the goal volume a partner that reaches the real goal and
// main character; tests give one that records the calls.
class BallPartners {
public:
    virtual ~BallPartners() = default;

    // The partner of a scene without a goal or a main character.
    static BallPartners& None();

    // Goal: the shot will arrive at this world point (the route's end), so the goalkeeper dives.
    virtual void GoalSetPositionBallDetected(const glm::vec3& des) { (void)des; }
    // Goal: the ball hit this part of the net (NetLeft, NetRight, NetCenter).
    virtual void GoalSetStatus(GoalStatus status) { (void)status; }
    // Main character: the ball's body entered the goal volume (it scores, then hands the goal
    // to the ball through the footballer).
    virtual void MainCharacterGoalGoalGoal() {}

    // Match: the step ends with a goal.
    virtual void MatchPlayerGoal();
    // Match: the step ends with a lost ball.
    virtual void MatchPlayerLose();
    // Match: a game event (its sound and effect).
    virtual void MatchSetAllStatus(AllStatus allStatus);
    // Match: the current match status (None without a match).
    virtual GameStatus MatchStatus();
};

}  // namespace KorvProject
