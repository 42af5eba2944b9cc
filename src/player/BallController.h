#pragma once

#include "core/KorvEnums.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace KorvEngine {
class Animation;
class Collider;
class GameObject;
class Rigidbody;
}  // namespace KorvEngine

namespace KorvProject {

class BallForwardEvent;
class BallPartners;
class KorvRoute;

// The ball. While the footballer dribbles it hangs at his foot and plays the ball clip of his
// status; at the kick it leaves the foot and flies along the kick route, its speed falling from
// maxSpeed to minSpeed, and near the route's end the physics takes it over (gravity, bounces).
// On the way it looks ahead for the goalkeeper's detection zone and tells the goal where the
// shot will arrive. The first outcome of a kick, goal or lost ball, is reported to the match
// once; a later one is ignored until the ball is back at the foot.
class BallController : public KorvEngine::Component {
public:
    // The name of the ball's physical body; the goal volume knows the ball by it.
    static constexpr std::string_view kBodyName = "Player@Player_skin";
    // The fraction of the route at which the physics takes the ball over.
    static constexpr float kRouteEnd = 0.95f;
    // The push at the hand-over is the route speed times this, as a force for one physics step.
    static constexpr float kPushFactor = 100.0f;
    // Seconds on the ground without a goal before the ball is lost.
    static constexpr float kGroundTime = 1.0f;
    // The cross-fade of every ball clip, seconds.
    static constexpr float kClipFade = 0.2f;

    // Readies the ball at match start-up: active, at the foot, full speed for the next kick.
    void Init();
    // Puts the ball back at the footballer's foot for a new mission (also after a lost ball).
    void PlayerRevive();
    // Plays the ball clip that goes with the footballer's status; indexKick is the number of
    // the kick clip he has just drawn (1 to 5).
    void SetAnim(PlayerStatus status, int32_t indexKick);
    // Plays every ball clip at this speed (0 freezes the ball with the footballer).
    void SetAnimationSpeed(float speed);
    // Lays the kick route from the ball to the target on the goal, bent by the trail's samples.
    void SetOptionAfterKick(const glm::vec3& positionHit, std::span<const glm::vec2> values);
    // The ball leaves the foot along its route; the footballer's lane is kept with it.
    void KickDone(int32_t lane);
    // The ball went into the goal: the first outcome of the kick reports the goal to the match.
    void GoalGoalGoal();
    // Whether a goal still counts for this kick: no goal and no lost ball latched yet (a goal
    // that comes after the ball was lost pays nothing).
    bool AcceptsGoal() const;
    // The ball is lost: the first outcome of the kick reports the lost step to the match.
    void LoseLoseLose();
    // The ball touched the ground: a ball under physics starts its last second to reach the goal.
    void MoveOnGround();
    // The ball touched the goalkeeper: gravity takes it from now on.
    void EnterGoalKeeper();
    // Stores the status, nothing else.
    void SetStatus(BallStatus status);
    // Freezes the ball with the match (its body too, when the physics moves it); a second
    // pause changes nothing.
    void Pause();
    // Lets the ball go on as before the pause, with its clips at this speed; an outcome that
    // came during the pause is kept.
    void Resume(float speed);

    // Sends the goal, main character and match calls to this partner (null: BallPartners::None).
    void SetPartners(BallPartners* partners);
    // Who the ball's calls go to.
    BallPartners& Partners() const;

    // The ball's clip player (the ball object's own, unless the scene gives another).
    KorvEngine::Ref<KorvEngine::Animation> anim;
    // The visible ball model.
    KorvEngine::Ref<KorvEngine::GameObject> obj;
    // The physical body's collider; its object carries the rigid body (found by kBodyName
    // under the ball when the scene leaves it empty).
    KorvEngine::Ref<KorvEngine::Collider> myCollider;
    // The collision receiver on the physical body.
    KorvEngine::Ref<BallForwardEvent> ballForwardEvent;
    // The footballer's object the ball hangs under at the foot (the ball's parent when it
    // wakes, unless the scene sets it).
    KorvEngine::Ref<KorvEngine::GameObject> playerCharacter;
    // The kick route (the scene's route, unless the scene gives another).
    KorvEngine::Ref<KorvRoute> korvRoute;

    // Current status.
    BallStatus currentStatus = BallStatus::None;
    // The status saved by Pause.
    BallStatus beforStop = BallStatus::None;
    // Route speed at the kick and its lower bound at the route's end, units per second (set in
    // the scene).
    float maxSpeed = 30.0f;
    float minSpeed = 12.0f;
    // Current route speed.
    float speed = 30.0f;
    // Progress along the route, 0 to 1.
    float routeFactor = 0.0f;
    // Seconds spent on the ground, or since the outcome, since the ball was last at the foot.
    float time = 0.0f;
    // Reach of the look-ahead ray for the goalkeeper's detection zone, units (set in the scene).
    float distance = 20.0f;
    // Seconds a ball may stay under physics without touching the ground before it is lost (a
    // shot over everything), set in the scene.
    float timeMovePhysic = 4.0f;
    // Seconds spent under physics without a ground contact since the route ended.
    float timeInPhysic = 0.0f;
    // The detection zone has been seen during this kick.
    bool detected = false;
    // The ball has touched the goalkeeper during this kick.
    bool enterGoalKeeper = false;
    // The body's velocities saved by Pause.
    glm::vec3 saveVelocity{0.0f};
    glm::vec3 saveAngularVelocity{0.0f};
    // The footballer's lane when the ball left the foot.
    int32_t lane = 0;

protected:
    void Awake() override;
    void Update(float dt) override;

private:
    static bool IsOutcome(BallStatus status);
    static bool MovesUnderPhysics(BallStatus status);
    static std::optional<std::string_view> ClipFor(PlayerStatus status, int32_t indexKick);

    void FindParts();
    KorvEngine::Rigidbody* Body() const;
    KorvRoute* Route();
    void NormalControl();
    void SetBodyPhysics(bool kinematic, bool gravity);
    void MoveRouteStep(float dt);
    void SlowDown(float dt, float length);
    void HandOverToPhysics();
    void MovePhysicStep(float dt);
    void RayHitGoalKeeper();
    bool LatchOutcome(BallStatus outcome);
    bool BodyUnderPhysics() const;

    BallPartners* _partners = nullptr;
    bool _bodyFrozen = false;  // Pause made the body kinematic and saved its velocities
};

}  // namespace KorvProject
