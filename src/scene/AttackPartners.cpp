/*
 * Passes calls from the footballer, the ball and the goal volume on to the controllers that the
 * scene's Refs point at. Each method reads its Ref afresh into a local pointer and calls through
 * it only when it is not null, so the class keeps no state of its own between calls. A void call
 * with no target simply ends, while the two methods that return something need a neutral answer:
 * false for a goal, None for a grade. BallSetAnim is the one method that reads two Refs, because
 * the ball's clip depends on the footballer.
 */
#include "scene/AttackPartners.h"

#include "opponents/GoalController.h"
#include "opponents/GoalkeeperController.h"
#include "opponents/TeamBController.h"
#include "player/BallController.h"
#include "player/CameraController.h"
#include "player/MainCharacterController.h"
#include "player/PlayerController.h"

namespace KorvProject {

void AttackPartners::BallInit() {
    if (BallController* target = ball.get()) target->Init();
}

void AttackPartners::BallPlayerRevive() {
    if (BallController* target = ball.get()) target->PlayerRevive();
}

void AttackPartners::BallSetAnim(PlayerStatus status) {
    // The ball's kick clip has the number of the kick clip the footballer drew.
    const PlayerController* footballer = player.get();
    // With no footballer the number falls back to 1. A footballer whose indexKick is 2 makes the
    // ball get 2. The number goes along with any status, not just a kick.
    const int32_t indexKick = footballer != nullptr ? footballer->indexKick : 1;
    if (BallController* target = ball.get()) target->SetAnim(status, indexKick);
}

void AttackPartners::BallSetAnimationSpeed(float speed) {
    if (BallController* target = ball.get()) target->SetAnimationSpeed(speed);
}

void AttackPartners::BallSetOptionAfterKick(const glm::vec3& positionHit, const std::vector<glm::vec2>& values) {
    if (BallController* target = ball.get()) target->SetOptionAfterKick(positionHit, values);
}

void AttackPartners::BallKickDone(int32_t lane) {
    if (BallController* target = ball.get()) target->KickDone(lane);
}

// Without a ball the answer is false, so a caller that asks first counts no goal.
bool AttackPartners::BallAcceptsGoal() {
    const BallController* target = ball.get();
    return target != nullptr && target->AcceptsGoal();
}

void AttackPartners::BallGoalGoalGoal() {
    if (BallController* target = ball.get()) target->GoalGoalGoal();
}

void AttackPartners::BallPause() {
    if (BallController* target = ball.get()) target->Pause();
}

void AttackPartners::BallResume(float speed) {
    if (BallController* target = ball.get()) target->Resume(speed);
}

void AttackPartners::CameraUpdateLane(int32_t lane) {
    if (CameraController* target = camera.get()) target->UpdateLane(lane);
}

void AttackPartners::CameraPlayerRevive() {
    if (CameraController* target = camera.get()) target->PlayerRevive();
}

void AttackPartners::CameraPauseCamera() {
    if (CameraController* target = camera.get()) target->PauseCamera();
}

void AttackPartners::CameraStopCamera() {
    if (CameraController* target = camera.get()) target->StopCamera();
}

void AttackPartners::CameraLookAtGoal() {
    if (CameraController* target = camera.get()) target->LookAtGoal();
}

void AttackPartners::GoalkeeperMoving() {
    if (GoalkeeperController* target = goalkeeper.get()) target->Moving();
}

// None stands in for the grade when there is no goalkeeper, so callers must handle it as a normal
// result.
EnemyDetectScore AttackPartners::GoalkeeperGradeShot() {
    GoalkeeperController* target = goalkeeper.get();
    return target != nullptr ? target->GradeShot() : EnemyDetectScore::None;
}

// Writes Done straight into the goalkeeper's field that holds the grade; no goalkeeper method runs
// here.
void AttackPartners::GoalkeeperShotPaid() {
    if (GoalkeeperController* target = goalkeeper.get()) target->currentEnemyDetectScore = EnemyDetectScore::Done;
}

void AttackPartners::GoalSetPositionBallDetected(const glm::vec3& des) {
    if (GoalController* target = goal.get()) target->SetPositionBallDetected(des);
}

void AttackPartners::GoalSetStatus(GoalStatus status) {
    if (GoalController* target = goal.get()) target->SetStatus(status);
}

void AttackPartners::MainCharacterGoalGoalGoal() {
    if (MainCharacterController* target = mainCharacter.get()) target->GoalGoalGoal();
}

void AttackPartners::TeamBStopSoccer() {
    if (TeamBController* side = teamB.get()) side->StopSoccer();
}

}  // namespace KorvProject
