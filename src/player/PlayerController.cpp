/*
 * Drives the footballer as a state machine in which a status change raises its game events and
 * starts its clip. Hazards and the kick line enter here, tell the root above him, and then set his
 * own status. Clip events carry the action on: the kick freezes at the end of its wind-up until a
 * trail arrives, then the ball is launched, and the end of the clip moves the status on or reports
 * the lost step. Lane changes alter the lane number at once, and Update slides him there over the
 * next frames. Animation speed is shared with the ball, so a freeze or a pause holds both.
 */
#include "player/PlayerController.h"

#include "core/GameManager.h"
#include "core/KorvDefine.h"
#include "platform/animation/Animation.h"
#include "platform/camera/Camera.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "player/MainCharacterController.h"
#include "player/PlayerControllerClips.h"
#include "player/PlayerPartners.h"
#include "screens/GuiManager.h"
#include "screens/MainUIController.h"
#include "screens/TutorialManager.h"

#include <cmath>
#include <string>

namespace KorvProject {
namespace {

using KorvEngine::QueueMode;
using KorvEngine::WrapMode;
using Status = PlayerStatus;

// How far a touch ray looks for the footballer.
constexpr float kPickDistance = 1000.0f;
// The jog after running into the referee, until he whistles.
constexpr float kAmercementJogSpeed = 0.8f;

// One of the scene's single components, only if the scene has one: the footballer never makes
// a game manager, screen manager or tutorial of his own.
template <typename T>
T* Existing(const KorvEngine::Scene& scene) {
    return T::Existing(scene);
}

// His speeds until the scene values set them.
constexpr float kDefaultSpeed = 24.0f;
constexpr float kDefaultSpeedChangeLane = 21.6f;

}  // namespace

PlayerController::PlayerController() {
    speed = kDefaultSpeed;
    speedChangeLane = kDefaultSpeedChangeLane;
}

void PlayerController::Init() {
    // Keeps the local position the scene gave him; Revive passes true and moves him back to the
    // root's origin.
    ResetPlacement(false);
    SetStatus(Status::Standing);
    Partners().BallInit();
    SetAnimationSpeed(1.0f);
}

void PlayerController::Revive() {
    ResetPlacement(true);
    SetStatus(Status::Standing);
    Partners().BallPlayerRevive();
    // Undoes a freeze left by an unfinished wind-up, or the slower jog after the referee.
    SetAnimationSpeed(1.0f);
}

void PlayerController::MoveLeft() {
    // MovingLeft and MovingRight count as running, so a second swipe is accepted while he is still
    // sliding; the slide then heads for the newer lane.
    if (!IsRunning() || currentLane <= KorvDefine::MIN_LANE) return;
    --currentLane;
    SetStatus(Status::MovingLeft);
}

void PlayerController::MoveRight() {
    if (!IsRunning() || currentLane >= KorvDefine::MAX_LANE) return;
    ++currentLane;
    SetStatus(Status::MovingRight);
}

void PlayerController::PlayerFall() {
    // Runs before anything is reported: a refused or shielded hit must leave the root running and
    // the camera following.
    if (!AcceptHazard()) return;
    if (MainCharacterController* main = Main()) main->PlayerFall();
    SetStatus(Status::Fall);
}

void PlayerController::PlayerSlide() {
    if (!AcceptHazard()) return;
    if (MainCharacterController* main = Main()) main->PlayerSlide();
    SetStatus(Status::Slide);
}

void PlayerController::PlayerAmercement() {
    if (!AcceptHazard()) return;
    if (MainCharacterController* main = Main()) main->PlayerAmercement();
    SetStatus(Status::Amercement);
}

void PlayerController::PlayerKicking() {
    if (MainCharacterController* main = Main()) main->PlayerKicking();
    Kick();
}

void PlayerController::Kick() {
    if (!IsRunning()) return;
    // Forgets the last kick's trail; otherwise BeginKick would take it for a new one and not wait
    // for the player.
    trailTaken = false;
    SetStatus(Status::Kick);
    ShowBallMarker(true);
}

void PlayerController::Kicking(const glm::vec3& hit, const std::vector<glm::vec2>& bends) {
    // Releases the wind-up that BeginKick froze.
    SetAnimationSpeed(1.0f);
    // A trail is stored only while the kick is under way, so a late one cannot change the aim of a
    // ball already kicked.
    if (currentStatus == Status::Kick) {
        positionHit = hit;
        values = bends;
        trailTaken = true;
    }
    NextTutorialStep();
    ShowBallMarker(false);
}

// Raised by the kick clip at the end of the wind-up. The goalkeeper starts moving and the
// opponents stop here, whether or not a trail has been drawn.
void PlayerController::BeginKick() {
    // A trail drawn faster than the wind-up is kept: the kick goes on instead of freezing for
    // a second one.
    if (!trailTaken) SetAnimationSpeed(0.0f);
    Partners().GoalkeeperMoving();
    Partners().TeamBStopSoccer();
}

void PlayerController::KickDone() {
    // The ball gets its target and bends before it is told to fly.
    Partners().BallSetOptionAfterKick(positionHit, values);
    Partners().BallKickDone(currentLane);
    // KickDone starts no clip, so the kick clip plays on to its end, where FinishAnimation sets
    // FinishKick.
    SetStatus(Status::KickDone);
}

void PlayerController::FinishAnimation(PlayerStatus status) {
    switch (status) {
        case Status::MovingLeft:
        // Only the clip changes; the status stays a moving one, so Update keeps sliding him if the
        // clip ends before he reaches the lane.
        case Status::MovingRight: SetAnimRun(); break;
        case Status::Fall:
        case Status::Slide: LoseStep(false); break;
        // Refused by SetStatus when the step is already won or lost, so the result's clip is not
        // replaced by the after-kick one.
        case Status::Kick: SetStatus(Status::FinishKick); break;
        case Status::Amercement:
            // The status stays Amercement while the run clip plays at 0.8 speed, so he jogs but
            // cannot change lanes or take another hit.
            SetAnimRun();
            SetAnimationSpeed(kAmercementJogSpeed);
            break;
        case Status::Revet: LoseStep(true); break;
        default: break;
    }
}

void PlayerController::PlayerWinOrLose(bool isWin) { SetStatus(isWin ? Status::Win : Status::Lose); }

void PlayerController::Revet() { SetStatus(Status::Revet); }

void PlayerController::SetStatus(PlayerStatus status) {
    // A refused change leaves everything as it was: no event is raised and no clip starts.
    if (IsRefused(currentStatus, status)) return;
    // Stored before the events and the clip, because SetAnim and the ball's animation calls read
    // currentStatus.
    currentStatus = status;
    RaiseCues(status);
    SetAnim();
}

void PlayerController::GoalGoalGoal() { Partners().BallGoalGoalGoal(); }

bool PlayerController::MyRayCast(glm::vec2 screenPoint) const {
    const KorvEngine::Collider* collider = myCollider.get();
    const KorvEngine::Camera* camera = KorvEngine::Camera::main(scene());
    // Without a collider or a camera the touch counts as a miss, so no trail can start.
    if (collider == nullptr || camera == nullptr) return false;
    KorvEngine::RaycastHit hit;
    return collider->Raycast(camera->ScreenPointToRay(screenPoint), hit, kPickDistance);
}

bool PlayerController::isAlive() const { return currentStatus != Status::Lose; }

void PlayerController::SetAnimationSpeed(float speed) {
    // Remembers one step back only, which is what Resume relies on. A pause during the frozen
    // wind-up stores 0, so resuming leaves the kick frozen as it was.
    lastAnimationSpeed = currentAnimationSpeed;
    currentAnimationSpeed = speed;
    if (KorvEngine::Animation* clips = anim.get()) clips->SetSpeed(speed);
    Partners().BallSetAnimationSpeed(speed);
}

void PlayerController::Pause() {
    // Paused again while paused (the tutorial's stop and then the pause key): the status to go
    // back to stays the one before the first pause, or he would stay frozen for the whole match.
    if (currentStatus == Status::Pause) return;
    CharacterController::Pause();
    beforStop = currentStatus;
    SetStatus(Status::Pause);
    // Jogging at 0.8, this leaves 0.8 in lastAnimationSpeed for Resume. A second speed change
    // during the pause would overwrite it.
    SetAnimationSpeed(0.0f);
    Partners().BallPause();
}

void PlayerController::Resume() {
    CharacterController::Resume();
    SetStatus(beforStop);
    SetAnimationSpeed(lastAnimationSpeed);
    // By now currentAnimationSpeed holds the speed restored on the line above, so the ball goes on
    // at the same one.
    Partners().BallResume(currentAnimationSpeed);
}

void PlayerController::SetAllStatusSink(AllStatusSink sink) { _allStatusSink = std::move(sink); }

void PlayerController::SetPartners(PlayerPartners* partners) { _partners = partners; }

void PlayerController::Awake() {
    if (!anim) anim = GetComponent<KorvEngine::Animation>();
    if (KorvEngine::Animation* clips = anim.get()) {
        // The clips are registered here so that the later CrossFade calls can find them by name.
        for (std::string_view clip : PlayerControllerClips::kClips) clips->AddClip(clip);
    }
    if (!myCollider) myCollider = GetComponent<KorvEngine::Collider>();
    ListenToClipEvents();
}

void PlayerController::Update(float dt) {
    // The kick is included so that a lane change begun just before the kick line still reaches its
    // lane.
    if (currentStatus == Status::MovingLeft || currentStatus == Status::MovingRight || currentStatus == Status::Kick) {
        SlideToLane(dt);
    }
}

void PlayerController::ResetPlacement(bool zeroPosition) {
    currentLane = 0;
    if (zeroPosition) transform().SetLocalPosition(glm::vec3(0.0f));
    // The clip methods put this scale back before they start a clip, so what an earlier clip did
    // to the scale does not carry over.
    lastLocalScale = transform().localScale();
}

void PlayerController::ListenToClipEvents() {
    RegisterMessage("BeginKick", [this](std::string_view) { BeginKick(); });
    RegisterMessage("KickDone", [this](std::string_view) { KickDone(); });
    RegisterMessage("FinishAnimation", [this](std::string_view argument) {
        PlayerStatus status = Status::None;
        // An argument that names no status is ignored.
        if (TryParse(argument, status)) FinishAnimation(status);
    });
}

bool PlayerController::IsRunning() const {
    return currentStatus == Status::Running || currentStatus == Status::MovingLeft || currentStatus == Status::MovingRight;
}

// He can still be brought down during the wind-up and the wait for a trail, but no longer once the
// ball has left his foot.
bool PlayerController::CanTakeHazard() const { return IsRunning() || currentStatus == Status::Kick; }

bool PlayerController::ShieldTakesHit() {
    MainCharacterController* main = Main();
    return main != nullptr && main->ActiveBoot(ItemType::Shield);
}

bool PlayerController::AcceptHazard() {
    // The shield is asked second, so a charge is spent only on a hit that would have counted.
    if (!CanTakeHazard() || ShieldTakesHit()) return false;
    // A hit after the wind-up froze the kick must not play its clip frozen: the clip's end is
    // what ends the step.
    SetAnimationSpeed(1.0f);
    return true;
}

// The first rule keeps a result once the kick clip ends. The second keeps a footballer who has run
// into the referee from getting back to free running; he leaves that status through others, such
// as Revet.
bool PlayerController::IsRefused(PlayerStatus from, PlayerStatus to) {
    if ((from == Status::Lose || from == Status::Win) && to == Status::FinishKick) return true;
    return from == Status::Amercement && to == Status::Running;
}

void PlayerController::RaiseCues(PlayerStatus status) {
    switch (status) {
        case Status::Standing: RaiseAllStatus(AllStatus::PlayerIdle); break;
        case Status::Running: RaiseAllStatus(AllStatus::PlayerRun); break;
        case Status::MovingLeft:
            RaiseAllStatus(AllStatus::PlayerChangeLane);
            RaiseAllStatus(AllStatus::PlayerChangeLaneLeft);
            break;
        case Status::MovingRight:
            RaiseAllStatus(AllStatus::PlayerChangeLane);
            RaiseAllStatus(AllStatus::PlayerChangeLaneRight);
            break;
        case Status::Fall: RaiseAllStatus(AllStatus::PlayerBumpSoccer); break;
        case Status::Kick: RaiseAllStatus(AllStatus::PlayerBeginKick); break;
        case Status::Lose:
        case Status::LoseAmercement: RaiseAllStatus(AllStatus::PlayerLose); break;
        case Status::Win: RaiseAllStatus(AllStatus::PlayerWin); break;
        case Status::Slide: RaiseAllStatus(AllStatus::PlayerBumpWarter); break;
        case Status::Amercement: RaiseAllStatus(AllStatus::PlayerBumpReferee); break;
        case Status::Revet: RaiseAllStatus(AllStatus::PlayerRevet); break;
        case Status::KickDone: {
            MainCharacterController* main = Main();
            // Asking spends a fire-ball charge, so this must happen once per kick; the answer
            // picks which of the two kick events is raised.
            const bool fireBall = main != nullptr && main->ActiveBoot(ItemType::FireBall);
            RaiseAllStatus(fireBall ? AllStatus::PlayerSuperKickDone : AllStatus::PlayerKickDone);
            break;
        }
        case Status::None:
        case Status::FinishKick:
        case Status::Pause: break;
    }
}

void PlayerController::SlideToLane(float dt) {
    const float target = KorvDefine::LANE_WIDTH * static_cast<float>(currentLane);
    const float x = transform().localPosition().x;
    const float step = speedChangeLane * dt;
    // At speed 21.6 and a frame of 0.02 s the step is 0.432: a gap of 1 shrinks to 0.568, and a
    // gap of 0.3 lands exactly on the lane. Without that last case he would swing back and forth
    // around it.
    const float moved = std::abs(target - x) <= step ? target : x + (target > x ? step : -step);
    transform().SetLocalPosition(glm::vec3(moved, 0.0f, 0.0f));
}

void PlayerController::SetAnim() {
    switch (currentStatus) {
        // No wrap mode is given, so the one in force stays.
        case Status::Standing: PlayClip(kClipIdle, std::nullopt, 0.2f, true); break;
        case Status::Running: SetAnimRun(); break;
        case Status::MovingLeft: PlayClip(kClipLeft, WrapMode::Default, 0.15f, false); break;
        case Status::MovingRight: PlayClip(kClipRight, WrapMode::Default, 0.15f, true); break;
        case Status::Fall: PlayClip(kClipFall, WrapMode::Default, 0.0f, true); break;
        case Status::Kick: PlayKickClip(); break;
        case Status::FinishKick: PlayClip(kClipAfterKick, WrapMode::Loop, 0.15f, true); break;
        case Status::Lose: PlayLoseClip(); break;
        case Status::Win: PlayWinClip(); break;
        case Status::Slide: PlayClip(kClipSlide, WrapMode::Default, 0.0f, true); break;
        case Status::Amercement: PlayClip(kClipAmercement, WrapMode::Default, 0.15f, true); break;
        case Status::Revet:
            // The root is told to stand only when the clip really starts, not when it is already
            // playing.
            if (PlayClip(kClipRevet, WrapMode::Default, 0.0f, true)) {
                if (MainCharacterController* main = Main()) main->PlayerIdle();
            }
            break;
        case Status::LoseAmercement: PlayClip(kClipLoseAmercement, WrapMode::Default, 0.15f, true); break;
        case Status::None:
        case Status::KickDone:
        case Status::Pause: break;
    }
}

void PlayerController::SetAnimRun() { (void)PlayClip(kClipRun, WrapMode::Loop, 0.15f, true); }

void PlayerController::PlayKickClip() {
    KorvEngine::Animation* clips = anim.get();
    // Checks the number drawn last time, so a repeated call does not draw another clip over a kick
    // in progress.
    if (clips != nullptr && clips->IsPlaying(ClipName(kClipKickPrefix, indexKick))) return;
    transform().SetLocalScale(lastLocalScale);
    if (clips != nullptr) clips->SetWrapMode(WrapMode::Default);
    // Picks one of five kick clips, both ends of the range included.
    indexKick = DrawNumber(1, 5);
    FadeTo(ClipName(kClipKickPrefix, indexKick), 0.0f, false);
    Partners().BallSetAnim(currentStatus);
}

void PlayerController::PlayWinClip() {
    KorvEngine::Animation* clips = anim.get();
    if (clips != nullptr && clips->IsPlaying(ClipName(kClipWinPrefix, indexWin))) return;
    transform().SetLocalScale(lastLocalScale);
    if (clips != nullptr) clips->SetWrapMode(WrapMode::Default);
    const bool afterKick = clips != nullptr && clips->IsPlaying(ClipName(kClipAfterKickPrefix, indexWin));
    indexWin = DrawNumber(1, 2);
    FadeTo(ClipName(kClipWinPrefix, indexWin), 0.15f, !afterKick);
    Partners().BallSetAnim(currentStatus);
}

void PlayerController::PlayLoseClip() {
    KorvEngine::Animation* clips = anim.get();
    if (clips != nullptr && clips->IsPlaying(kClipLose)) return;
    transform().SetLocalScale(lastLocalScale);
    if (clips != nullptr) clips->SetWrapMode(WrapMode::Default);
    // When the after-kick clip is playing the lose clip cuts in at once, since that clip is
    // started as a loop; in other cases it is queued until the playing clips complete.
    const bool afterKick = clips != nullptr && clips->IsPlaying(kClipAfterKick);
    FadeTo(kClipLose, 0.15f, !afterKick);
    Partners().BallSetAnim(currentStatus);
}

// Answers true when the clip was newly requested and false when it was already playing. Without an
// Animation the scale and the ball are still handled and the answer is true, so the status logic
// runs the same.
bool PlayerController::PlayClip(std::string_view clip, std::optional<WrapMode> wrap, float fade, bool restoreScale) {
    KorvEngine::Animation* clips = anim.get();
    if (clips != nullptr && clips->IsPlaying(clip)) return false;
    if (restoreScale) transform().SetLocalScale(lastLocalScale);
    if (clips != nullptr && wrap) clips->SetWrapMode(*wrap);
    FadeTo(clip, fade, false);
    Partners().BallSetAnim(currentStatus);
    return true;
}

// The view points into the shared _clipName buffer and holds only until the next call, so use it
// at once and do not keep two names together.
std::string_view PlayerController::ClipName(std::string_view prefix, int number) {
    _clipName.assign(prefix);
    _clipName += std::to_string(number);
    return _clipName;
}

void PlayerController::FadeTo(std::string_view clip, float fade, bool completeOthers) {
    KorvEngine::Animation* clips = anim.get();
    if (clips == nullptr) return;
    clips->CrossFade(clip, fade, completeOthers ? QueueMode::CompleteOthers : QueueMode::PlayNow);
}

// Draws from the scene's own generator, so the choices follow that generator's sequence.
int PlayerController::DrawNumber(int low, int high) { return scene().random().RangeInclusive(low, high); }

void PlayerController::ShowBallMarker(bool value) {
    GuiManager* gui = Existing<GuiManager>(scene());
    if (MainUIController* hud = gui ? gui->mainUIController.get() : nullptr) hud->EnableBall(value);
}

void PlayerController::NextTutorialStep() {
    if (TutorialManager* tutorial = Existing<TutorialManager>(scene())) tutorial->NextStep();
}

void PlayerController::LoseStep(bool amercement) {
    GameManager* manager = Existing<GameManager>(scene());
    // Without a game manager there is no step to lose, and his status stays as it is.
    if (manager == nullptr) return;
    if (amercement) {
        // A card and a fall are reported separately, so the manager can treat the two losses
        // differently.
        manager->PlayerLoseAmercement();
    } else {
        manager->PlayerLose();
    }
}

void PlayerController::RaiseAllStatus(AllStatus status) {
    if (_allStatusSink) {
        _allStatusSink(status);
        return;
    }
    if (GameManager* manager = Existing<GameManager>(scene())) manager->SetAllStatus(status);
}

MainCharacterController* PlayerController::Main() {
    // Looked up among the parents on first use and then kept; callers test for null, so he also
    // works without a root above him.
    if (!mainCharacterController) mainCharacterController = gameObject().GetComponentInParent<MainCharacterController>();
    return mainCharacterController.get();
}

PlayerPartners& PlayerController::Partners() const { return _partners != nullptr ? *_partners : PlayerPartners::None(); }

}  // namespace KorvProject
