#pragma once

#include "core/KorvEnums.h"
#include "platform/scene/Ref.h"
#include "player/CharacterController.h"

#include <glm/vec3.hpp>

#include <functional>
#include <string_view>

namespace KorvEngine {
class Animation;
class GameObject;
}  // namespace KorvEngine

namespace KorvProject {

// The goalkeeper: stands in the goal, paces from post to post once the footballer winds up,
// dives for one of nine zones when the shot is on its way, grades the shot by how close the ball
// passes him, and shows the end of the step with a win or lose clip. Its x values are in the
// goal's frame (the goal stands unrotated on x = 0, so they are world x values too). It paces at
// the base's speedChangeLane.
class GoalkeeperController : public CharacterController {
public:
    // Receives the game events the goalkeeper raises (GoalKeeperIdle, …).
    using AllStatusSink = std::function<void(AllStatus)>;

    // The name of the ball's physical body, by which the goalkeeper finds it when the scene does
    // not hand it over.
    static constexpr std::string_view kBallBodyName = "Player@Player_skin";

    // Starts pacing to a side drawn at random, unless a dive or the end of the step has begun.
    void Moving();
    // Stands still in the goal.
    void StopMoving();
    // Makes the coming shot ungraded.
    void LoadNewMission();
    // Puts the goalkeeper back where and as large as he stood at the start, standing.
    void PlayerRevive();
    // Dives for the zone of the goal where the shot will arrive (a world point, the route's end).
    void SetPositionBallDetected(const glm::vec3& des);
    // Shows the end of the step: he loses when the player scored, wins otherwise (only once he
    // has paced or dived).
    void PlayerWinOrLose(bool isWin);
    // A clip event's receiver; the goalkeeper's clips need none, so it does nothing.
    void FinishAnim(GoalKeeperStatus status);
    // Freezes the goalkeeper while the match is paused; a second pause changes nothing.
    void Pause() override;
    // Lets the goalkeeper go on as he was before the pause.
    void Resume() override;
    // Sets the playback speed of every clip of the goalkeeper.
    void SetAnimationSpeed(float speed);
    // Enters a status: raises its game event and plays its clip.
    void SetStatus(GoalKeeperStatus status);
    // Grades the shot now if it is still ungraded (a goal that came before the ball crossed the
    // goalkeeper's line), by where the ball's body is; answers the grade. A grade already given
    // is kept. Without a ball body the shot grades GoalGood.
    EnemyDetectScore GradeShot();
    // The grade a ball this far from the goalkeeper earns.
    EnemyDetectScore GradeForDistance(float distance) const;

    // Sends the game events to this receiver instead of GameManager::SetAllStatus (tests and
    // tools); an empty receiver sends them to GameManager again.
    void SetAllStatusSink(AllStatusSink sink);

    // The goalkeeper's clip player (his own object's, unless the scene gives another).
    KorvEngine::Ref<KorvEngine::Animation> anim;
    // Current status.
    GoalKeeperStatus currentStatus = GoalKeeperStatus::None;
    // Local scale and position when he starts; given back at every mission load.
    glm::vec3 lastLocalScale{1.0f};
    glm::vec3 lastLocalPosition{0.0f};
    // Sideways speed of a dive, units per second (set in the scene).
    float speedJump = 3.0f;
    // Half width of the pacing path: he paces between x = -alphaMove and x = +alphaMove.
    float alphaMove = 1.5f;
    // The x at which the current dive ends.
    float xAfterJump = 0.0f;
    // A ball passing him within this distance grades GoalPerfect, farther GoalGood.
    float rangePerfect = 2.0f;
    // The shot's grade: None until the ball passes his z, then GoalGood or GoalPerfect; Done
    // once it has been paid.
    EnemyDetectScore currentEnemyDetectScore = EnemyDetectScore::None;
    // The status saved by Pause.
    GoalKeeperStatus beforStop = GoalKeeperStatus::None;
    // The ball's physical body; found by kBallBodyName when the scene leaves it empty.
    KorvEngine::Ref<KorvEngine::GameObject> ballBody;

protected:
    void Awake() override;
    void Start() override;
    void Update(float dt) override;

private:
    void KeepStartPlacement();
    void FindBallBody();
    void MoveStep(float dt);
    void Pace(float dt, float direction, GoalKeeperStatus turnTo);
    void Dive(float dt, float direction);
    void GradeStep();
    void GradeAt(const glm::vec3& ballPosition);
    void SetAnim();
    void RaiseAllStatus(AllStatus status);
    void SetLocalX(float x);
    bool DrawOne();

    AllStatusSink _allStatusSink;
    bool _startPlacementKept = false;
};

}  // namespace KorvProject
