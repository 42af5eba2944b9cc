#pragma once

#include "core/KorvEnums.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace KorvProject {

// The footballer's calls to the ball, the camera rig, the goalkeeper and the opposing side, in
// one place. This base answers as a scene without them does: every call does nothing, no goal
// is accepted and no shot is graded. The game scene gives the main character and the player
// character a partner that reaches the real objects; tests give one that records the calls.
class PlayerPartners {
public:
    virtual ~PlayerPartners() = default;

    // The partner of a scene without a ball, camera or goalkeeper.
    static PlayerPartners& None();

    // Ball: readies it at the foot at match start-up.
    virtual void BallInit() {}
    // Ball: puts it back at the foot for a new mission.
    virtual void BallPlayerRevive() {}
    // Ball: plays its clip for the footballer's status.
    virtual void BallSetAnim(PlayerStatus status) { (void)status; }
    // Ball: plays its clips at the footballer's speed.
    virtual void BallSetAnimationSpeed(float speed) { (void)speed; }
    // Ball: builds its route to the target, bent by the trail's samples.
    virtual void BallSetOptionAfterKick(const glm::vec3& positionHit, const std::vector<glm::vec2>& values) {
        (void)positionHit;
        (void)values;
    }
    // Ball: leaves the foot along its route from this lane.
    virtual void BallKickDone(int32_t lane) { (void)lane; }
    // Ball: whether it still takes a goal (no outcome latched for this kick yet).
    virtual bool BallAcceptsGoal() { return false; }
    // Ball: takes the goal and reports it to the match once.
    virtual void BallGoalGoalGoal() {}
    // Ball: freezes with the match.
    virtual void BallPause() {}
    // Ball: goes on after a pause with its clips at this speed.
    virtual void BallResume(float speed) { (void)speed; }

    // Camera: follows the footballer into this lane (an unchanged lane is ignored).
    virtual void CameraUpdateLane(int32_t lane) { (void)lane; }
    // Camera: back behind the footballer for a new mission.
    virtual void CameraPlayerRevive() {}
    // Camera: stops following (the footballer fell or slid).
    virtual void CameraPauseCamera() {}
    // Camera: stops where it is (a card).
    virtual void CameraStopCamera() {}
    // Camera: turns to the goal for the kick.
    virtual void CameraLookAtGoal() {}

    // Goalkeeper: starts pacing in the goal (the footballer winds up).
    virtual void GoalkeeperMoving() {}
    // Goalkeeper: the grade of this shot, graded now if it is still None.
    virtual EnemyDetectScore GoalkeeperGradeShot() { return EnemyDetectScore::None; }
    // Goalkeeper: the shot's grade has been paid.
    virtual void GoalkeeperShotPaid() {}
    // Opposing side: every live defender freezes for the kick.
    virtual void TeamBStopSoccer() {}
};

}  // namespace KorvProject
