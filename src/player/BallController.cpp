/*
 * Drives the ball as a state machine over currentStatus. At the footballer's foot it is Normal;
 * KickDone detaches it and starts MoveRoute, where Update places it along the KorvRoute; at the
 * route's end HandOverToPhysics pushes the body and MovePhysic begins. From there MoveOnGround, an
 * outcome call or a timeout leads to Goal or Lose, and the partners are told of the first outcome
 * only. Pause keeps the interrupted status in beforStop for Resume. PlayerRevive puts the ball
 * back at the foot and clears the timers and flags of the last shot.
 */
#include "player/BallController.h"

#include "platform/animation/Animation.h"
#include "platform/core/Ray.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "player/BallControllerClips.h"
#include "player/BallForwardEvent.h"
#include "player/BallPartners.h"
#include "player/KorvRoute.h"

#include <algorithm>
#include <vector>

namespace KorvProject {
namespace {

// The tag of the zone in front of the goal that the look-ahead ray looks for.
constexpr std::string_view kDetectBallTag = "DetectBall";
// The layer of the bonus items, which the look-ahead sees through.
constexpr std::string_view kItemLayer = "Item";
// A route shorter than this is no route: the physics takes the ball at once.
constexpr float kShortestRoute = 1e-4f;

// Where each clip stands in BallControllerClips::kClips.
enum ClipIndex : size_t {
    kRun = 0,
    kMoveLeft = 1,
    kMoveRight = 2,
    kFall = 3,
    kSlide = 4,
    kAmercement = 5,
    kRevet = 6,
    kFirstKick = 7,  // kick clips 1 to 5 follow in order
    kDespair = 12,
};
constexpr int32_t kKickClipCount = 5;

}  // namespace

// Resets only the status and the speed; the parent, the body, the timers and the shot's flags are
// put back by NormalControl.
void BallController::Init() {
    gameObject().SetActive(true);
    SetStatus(BallStatus::Normal);
    speed = maxSpeed;
}

void BallController::PlayerRevive() { NormalControl(); }

void BallController::SetAnim(PlayerStatus status, int32_t indexKick) {
    const std::optional<std::string_view> clip = ClipFor(status, indexKick);
    if (!clip) return;
    // Running and the lane changes leave a ball in flight alone.
    const bool skippedInFlight =
        status == PlayerStatus::Running || status == PlayerStatus::MovingLeft || status == PlayerStatus::MovingRight;
    // Kick, fall and the other clips still play during the route; only the three statuses above
    // are held back.
    if (skippedInFlight && currentStatus == BallStatus::MoveRoute) return;
    if (anim) anim->CrossFade(*clip, kClipFade, KorvEngine::QueueMode::PlayNow);
}

void BallController::SetAnimationSpeed(float value) {
    if (anim) anim->SetSpeed(value);
}

void BallController::SetOptionAfterKick(const glm::vec3& positionHit, std::span<const glm::vec2> values) {
    KorvRoute* route = Route();
    if (route == nullptr) return;
    // The route starts at the collider, which sits on a descendant and can stand away from this
    // transform.
    const glm::vec3 start = myCollider ? myCollider->transform().position() : transform().position();
    const std::vector<glm::vec3> points = KorvRoute::KickPoints(start, positionHit, values);
    route->SetOption(points);
}

void BallController::KickDone(int32_t kickLane) {
    lane = kickLane;
    // Stopped before the collider is put back to zero offset and full size, so that a running clip
    // does not pose the ball again during the flight.
    if (anim) anim->Stop();
    if (myCollider) {
        myCollider->transform().SetLocalPosition(glm::vec3(0.0f));
        myCollider->transform().SetLocalScale(glm::vec3(1.0f));
    }
    SetStatus(BallStatus::MoveRoute);
    routeFactor = 0.0f;
    speed = maxSpeed;
    timeInPhysic = 0.0f;
    // Off the footballer, whose movement would otherwise carry the ball along with the route.
    transform().SetParent(nullptr, true);
    // The route places the ball every frame: a dynamic body without gravity.
    SetBodyPhysics(false, false);
}

void BallController::GoalGoalGoal() {
    // The partners hear of the goal only when this call latched it; a repeat, or a goal after a
    // loss, does nothing.
    if (LatchOutcome(BallStatus::Goal)) Partners().MatchPlayerGoal();
}

bool BallController::AcceptsGoal() const {
    // While paused, the status saved in beforStop decides, since Pause itself would hide an
    // outcome that is already settled.
    return !IsOutcome(currentStatus == BallStatus::Pause ? beforStop : currentStatus);
}

void BallController::LoseLoseLose() {
    if (LatchOutcome(BallStatus::Lose)) Partners().MatchPlayerLose();
}

void BallController::MoveOnGround() {
    // Counts only after the hand-over; a ball still on its route, paused or already decided keeps
    // its status.
    if (currentStatus == BallStatus::MovePhysic) SetStatus(BallStatus::MoveOnGround);
}

void BallController::EnterGoalKeeper() { enterGoalKeeper = true; }

void BallController::SetStatus(BallStatus status) { currentStatus = status; }

void BallController::Pause() {
    // A second pause would store Pause itself in beforStop, and Resume could then never leave it.
    if (currentStatus == BallStatus::Pause) return;
    beforStop = currentStatus;
    KorvEngine::Rigidbody* body = Body();
    // Only a body that physics is moving has motion to save. The velocities are read before the
    // body turns kinematic, and _bodyFrozen records that Resume has to give them back.
    if (body != nullptr && BodyUnderPhysics()) {
        saveVelocity = body->velocity();
        saveAngularVelocity = body->angularVelocity();
        body->SetKinematic(true);
        _bodyFrozen = true;
    }
    SetStatus(BallStatus::Pause);
    SetAnimationSpeed(0.0f);
}

void BallController::Resume(float value) {
    if (currentStatus != BallStatus::Pause) {
        // Without a pause this only sets the animation speed, so a stray call cannot disturb the
        // ball's status or body.
        SetAnimationSpeed(value);
        return;
    }
    KorvEngine::Rigidbody* body = Body();
    if (_bodyFrozen && body != nullptr) {
        // The body has to be dynamic again before the saved velocities are handed back to it.
        body->SetKinematic(false);
        body->AddForce(saveVelocity, KorvEngine::ForceMode::VelocityChange);
        body->AddTorque(saveAngularVelocity, KorvEngine::ForceMode::VelocityChange);
    }
    _bodyFrozen = false;
    // Goes back to the saved status, which may have become Goal or Lose during the pause.
    SetStatus(beforStop);
    SetAnimationSpeed(value);
}

void BallController::SetPartners(BallPartners* partners) { _partners = partners; }

// Callers get a reference in either case, so they notify without checking whether partners were
// set.
BallPartners& BallController::Partners() const { return _partners != nullptr ? *_partners : BallPartners::None(); }

void BallController::Awake() { FindParts(); }

void BallController::Update(float dt) {
    switch (currentStatus) {
        case BallStatus::Normal:
            routeFactor = 0.0f;
            speed = maxSpeed;
            break;
        case BallStatus::MoveRoute: MoveRouteStep(dt); break;
        case BallStatus::MovePhysic: MovePhysicStep(dt); break;
        case BallStatus::MoveOnGround:
            // Adds up the time on the ground from the zero set in NormalControl; once it reaches
            // kGroundTime the shot is lost.
            time += dt;
            if (time >= kGroundTime) LoseLoseLose();
            break;
        case BallStatus::Goal:
        case BallStatus::Lose: time += dt; break;
        case BallStatus::None:
        case BallStatus::Pause: break;
    }
}

bool BallController::IsOutcome(BallStatus status) { return status == BallStatus::Goal || status == BallStatus::Lose; }

bool BallController::MovesUnderPhysics(BallStatus status) {
    return status == BallStatus::MovePhysic || status == BallStatus::MoveOnGround || IsOutcome(status);
}

std::optional<std::string_view> BallController::ClipFor(PlayerStatus status, int32_t indexKick) {
    const auto& clips = BallControllerClips::kClips;
    switch (status) {
        case PlayerStatus::Standing:
        case PlayerStatus::LoseAmercement: return clips[kDespair];
        case PlayerStatus::Running: return clips[kRun];
        case PlayerStatus::MovingLeft: return clips[kMoveLeft];
        case PlayerStatus::MovingRight: return clips[kMoveRight];
        case PlayerStatus::Fall: return clips[kFall];
        case PlayerStatus::Kick:
            // Kick numbers start at 1: kick 3 gives 7 + 2 = 9, and kick 5 gives 11, the last one
            // before kDespair. Any other number yields no clip, and SetAnim then leaves the
            // animation as it is.
            if (indexKick < 1 || indexKick > kKickClipCount) return std::nullopt;
            return clips[kFirstKick + static_cast<size_t>(indexKick - 1)];
        case PlayerStatus::Slide: return clips[kSlide];
        case PlayerStatus::Amercement: return clips[kAmercement];
        case PlayerStatus::Revet: return clips[kRevet];
        default: return std::nullopt;
    }
}

// Fills only the references that are still empty, so parts assigned beforehand stay. The collider
// comes first because the forward event is looked up on its object. The parent at this moment is
// kept as playerCharacter, the one NormalControl returns the ball to after a kick has detached it.
void BallController::FindParts() {
    if (!anim) anim = GetComponent<KorvEngine::Animation>();
    if (!myCollider) {
        if (KorvEngine::GameObject* body = gameObject().FindDescendant(kBodyName)) {
            myCollider = body->GetComponent<KorvEngine::Collider>();
        }
    }
    if (!ballForwardEvent && myCollider) ballForwardEvent = myCollider->GetComponent<BallForwardEvent>();
    if (ballForwardEvent && !ballForwardEvent->ballController) ballForwardEvent->ballController = this;
    if (!playerCharacter && transform().parent() != nullptr) playerCharacter = &transform().parent()->gameObject();
}

KorvEngine::Rigidbody* BallController::Body() const {
    return myCollider ? myCollider->GetComponent<KorvEngine::Rigidbody>() : nullptr;
}

KorvRoute* BallController::Route() {
    // Searched for on first need and then kept; the result is null when the scene has none, which
    // callers must check.
    if (!korvRoute) korvRoute = scene().FindObjectOfType<KorvRoute>(true);
    return korvRoute.get();
}

void BallController::NormalControl() {
    time = 0.0f;
    timeInPhysic = 0.0f;
    // Reattached first, so that the zero position and identity rotation below are relative to the
    // footballer.
    if (playerCharacter) transform().SetParent(&playerCharacter->transform(), false);
    transform().SetLocalPosition(glm::vec3(0.0f));
    transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (obj) obj->transform().SetLocalScale(glm::vec3(1.0f));
    if (anim) anim->Play();
    SetStatus(BallStatus::Normal);
    if (myCollider) {
        myCollider->transform().SetLocalPosition(glm::vec3(0.0f));
        myCollider->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    // At the foot the body only follows the footballer.
    SetBodyPhysics(true, false);
    // Left true after a revive during a pause, this would make the next pause and resume at the
    // foot turn the body dynamic and give it the old shot's velocities.
    _bodyFrozen = false;
    detected = false;
    enterGoalKeeper = false;
}

void BallController::SetBodyPhysics(bool kinematic, bool gravity) {
    KorvEngine::Rigidbody* body = Body();
    if (body == nullptr) return;
    body->SetKinematic(kinematic);
    body->SetUseGravity(gravity);
}

void BallController::MoveRouteStep(float dt) {
    KorvRoute* route = Route();
    const float length = route != nullptr ? route->GetLength() : 0.0f;
    if (length > kShortestRoute) {
        SlowDown(dt, length);
        // The distance covered this frame as a share of the route: at speed 30 with dt 0.02 on a
        // route of length 20, the factor grows by 0.6 / 20 = 0.03. The clamp stops a long frame at
        // the end.
        routeFactor = std::clamp(routeFactor + dt * speed / length, 0.0f, 1.0f);
    } else {
        routeFactor = 1.0f;
    }
    // The route may be null here, but then the factor is 1 and the hand-over branch must be taken;
    // kRouteEnd must therefore not be above 1.
    if (routeFactor < kRouteEnd) {
        transform().SetPositionAndRotation(route->GetPositionOnRoute(routeFactor),
                                           route->GetOrientationOnRoute(routeFactor));
    } else {
        HandOverToPhysics();
    }
    // Looks ahead from the place the ball was just given, also in the frame of the hand-over.
    RayHitGoalKeeper();
    // A touch of the goalkeeper gives the ball to gravity (the route still places it until the
    // hand-over).
    if (enterGoalKeeper) SetBodyPhysics(false, true);
}

void BallController::SlowDown(float dt, float length) {
    // A linear fall that lasts as long as the route takes at the average of the two speeds.
    const float routeTime = length / ((maxSpeed + minSpeed) * 0.5f);
    // With maxSpeed 30, minSpeed 10 and length 40 the route time is 40 / 20 = 2 s, so the speed
    // drops by 10 per second; a frame of 0.1 s takes it from 30 to 29. It never falls below
    // minSpeed.
    speed = std::max(speed - (maxSpeed - minSpeed) / routeTime * dt, minSpeed);
}

void BallController::HandOverToPhysics() {
    // Made dynamic with gravity before the push. The push follows the direction the ball last had
    // on the route and grows with the speed left after slowing down.
    SetBodyPhysics(false, true);
    if (KorvEngine::Rigidbody* body = Body()) {
        body->AddForce(transform().forward() * (speed * kPushFactor), KorvEngine::ForceMode::Force);
    }
    SetStatus(BallStatus::MovePhysic);
    // Starts the guard time that MovePhysicStep checks against timeMovePhysic.
    timeInPhysic = 0.0f;
}

void BallController::MovePhysicStep(float dt) {
    RayHitGoalKeeper();
    // A shot that touches nothing (over the stands) is lost once its guard time has run out.
    timeInPhysic += dt;
    if (timeInPhysic >= timeMovePhysic) LoseLoseLose();
}

void BallController::RayHitGoalKeeper() {
    // One sighting per shot: detected stays set until NormalControl clears it.
    if (detected || !myCollider) return;
    KorvEngine::Ray ray;
    ray.origin = myCollider->transform().position();
    ray.direction = glm::normalize(transform().forward());
    KorvEngine::RaycastHit hit;
    // A bonus item floating on the ball's path does not hide the goal from the look-ahead.
    const uint32_t mask = KorvEngine::Physics::AllLayers & ~KorvEngine::Layers::GetMask({kItemLayer});
    if (!scene().GetService<KorvEngine::Physics>().Raycast(ray, hit, distance, mask)) return;
    // Any other hit leaves detected unset, so the look-ahead tries again next frame.
    if (hit.collider == nullptr || hit.collider->tag() != kDetectBallTag) return;
    detected = true;
    // The partner receives the end point of the route, not the point where the ray struck.
    if (KorvRoute* route = Route()) Partners().GoalSetPositionBallDetected(route->GetPositionOnRoute(1.0f));
}

// Settles the shot once: returns true for the first outcome and false afterwards. A Lose from the
// ground timer after a Goal therefore changes nothing.
bool BallController::LatchOutcome(BallStatus outcome) {
    if (!AcceptsGoal()) return false;
    // An outcome during a pause is what the resume goes back to.
    if (currentStatus == BallStatus::Pause) {
        beforStop = outcome;
    } else {
        SetStatus(outcome);
    }
    return true;
}

bool BallController::BodyUnderPhysics() const {
    if (MovesUnderPhysics(currentStatus)) return true;
    // A touch of the goalkeeper on the route already gave the body to gravity.
    const KorvEngine::Rigidbody* body = Body();
    // Gravity tells the two cases apart: KickDone leaves the body dynamic but without gravity, and
    // only the goalkeeper's touch turns gravity on during the route.
    return body != nullptr && !body->isKinematic() && body->useGravity();
}

}  // namespace KorvProject
