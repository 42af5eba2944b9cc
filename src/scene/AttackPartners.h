#pragma once

#include "player/BallPartners.h"
#include "player/PlayerPartners.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace KorvProject {

class BallController;
class CameraController;
class GoalController;
class GoalkeeperController;
class MainCharacterController;
class PlayerController;
class TeamBController;

// The partner of the game scene's attack: the footballer's calls reach the real ball, camera rig
// and goalkeeper, the ball's and the goal volume's calls reach the real goal and main character.
// It lives on an object of the scene, so it lasts as long as the objects it calls; a part the
// scene has not set (or that is gone) makes its calls do nothing, as the default partners do.
class AttackPartners : public KorvEngine::Component, public PlayerPartners, public BallPartners {
public:
    void BallInit() override;
    void BallPlayerRevive() override;
    void BallSetAnim(PlayerStatus status) override;
    void BallSetAnimationSpeed(float speed) override;
    void BallSetOptionAfterKick(const glm::vec3& positionHit, const std::vector<glm::vec2>& values) override;
    void BallKickDone(int32_t lane) override;
    bool BallAcceptsGoal() override;
    void BallGoalGoalGoal() override;
    void BallPause() override;
    void BallResume(float speed) override;

    void CameraUpdateLane(int32_t lane) override;
    void CameraPlayerRevive() override;
    void CameraPauseCamera() override;
    void CameraStopCamera() override;
    void CameraLookAtGoal() override;

    void GoalkeeperMoving() override;
    EnemyDetectScore GoalkeeperGradeShot() override;
    void GoalkeeperShotPaid() override;
    void TeamBStopSoccer() override;

    void GoalSetPositionBallDetected(const glm::vec3& des) override;
    void GoalSetStatus(GoalStatus status) override;
    void MainCharacterGoalGoalGoal() override;

    // The ball at the footballer's foot.
    KorvEngine::Ref<BallController> ball;
    // The camera rig that follows the footballer.
    KorvEngine::Ref<CameraController> camera;
    // The goal of the pitch.
    KorvEngine::Ref<GoalController> goal;
    // The goalkeeper in that goal.
    KorvEngine::Ref<GoalkeeperController> goalkeeper;
    // The footballer, whose kick clip number the ball's kick clip follows.
    KorvEngine::Ref<PlayerController> player;
    // The player's root, which scores a goal the goal volume saw.
    KorvEngine::Ref<MainCharacterController> mainCharacter;
    // The opposing side, whose defenders freeze for the kick.
    KorvEngine::Ref<TeamBController> teamB;
};

}  // namespace KorvProject
