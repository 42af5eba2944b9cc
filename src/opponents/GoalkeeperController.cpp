/*
 * Runs the goalkeeper as a state machine on currentStatus. SetStatus is the way into a status: it
 * raises the game event and starts the clip, and Update then moves him sideways as that status
 * asks. Grading runs beside this with its own state, so the shot can be graded in whatever status
 * he is. PlayerRevive puts him in Stand, from which Moving can start the pacing,
 * SetPositionBallDetected turns the shot's end point into a dive, and PlayerWinOrLose closes the
 * step.
 */
#include "opponents/GoalkeeperController.h"

#include "core/GameManager.h"
#include "opponents/GoalkeeperControllerClips.h"
#include "platform/animation/Animation.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <glm/geometric.hpp>

#include <optional>

namespace KorvProject {
namespace {

using KorvEngine::QueueMode;
using KorvEngine::WrapMode;
using Status = GoalKeeperStatus;

// A route ending this far or farther to one side of the goalkeeper makes him dive to that side.
constexpr float kSideDiveDistance = 0.5f;
// Heights that end the bottom and the middle row of the goal's zones.
constexpr float kBottomRowTop = 1.0f;
constexpr float kMiddleRowTop = 2.0f;

// How a status's clip is played.
struct ClipPlay {
    // SetAnim hands these to the clip player: wrap is set first, then the clip is cross-faded with
    // fade and queue. Stand and the pacing steps use a fade of 0, dives and end clips the
    // constants below.
    std::string_view clip;
    WrapMode wrap;
    float fade;
    QueueMode queue;
};

constexpr float kDiveFade = 0.15f;
constexpr float kEndFade = 0.5f;

bool IsLeftClaw(Status status) {
    return status == Status::ClawTopLeft || status == Status::ClawMidLeft || status == Status::ClawBotLeft;
}

bool IsRightClaw(Status status) {
    return status == Status::ClawTopRight || status == Status::ClawMidRight || status == Status::ClawBotRight;
}

bool IsCentreClaw(Status status) {
    return status == Status::ClawTopCenter || status == Status::ClawMidCenter || status == Status::ClawBotCenter;
}

bool IsPacing(Status status) { return status == Status::MovingLeft || status == Status::MovingRight; }

// The game event of entering a status; none for None and Pause.
std::optional<AllStatus> CueOf(Status status) {
    // The default branch below maps a claw to its event by its offset from ClawTopLeft, so both
    // enums must list the nine zones in the same order. The check compares the spans only: a zone
    // added between the ends of one enum stops the build, two swapped zones do not.
    static_assert(static_cast<int>(AllStatus::GoalKeeperClawBotRight) - static_cast<int>(AllStatus::GoalKeeperClawTopLeft) ==
                      static_cast<int>(Status::ClawBotRight) - static_cast<int>(Status::ClawTopLeft),
                  "the claw events follow the claw statuses zone for zone");
    switch (status) {
        case Status::Stand: return AllStatus::GoalKeeperIdle;
        case Status::MovingLeft:
        case Status::MovingRight: return AllStatus::GoalKeeperChangeLane;
        case Status::Win1:
        case Status::Win2: return AllStatus::GoalKeeperWin;
        case Status::Lose1:
        case Status::Lose2: return AllStatus::GoalKeeperLose;
        case Status::None:
        case Status::Pause: return std::nullopt;
        // Only claws may reach this branch. A new status of another kind needs its own case, or
        // the offset would turn it into an unrelated event.
        default:
            return static_cast<AllStatus>(static_cast<int>(AllStatus::GoalKeeperClawTopLeft) +
                                          (static_cast<int>(status) - static_cast<int>(Status::ClawTopLeft)));
    }
}

// The claw of a zone: row 0 top, 1 middle, 2 bottom; column 0 left, 1 centre, 2 right.
Status ClawOf(int row, int column) {
    // Relies on the enum listing the claws row by row, left to right: row 1, column 2 adds 5 to
    // ClawTopLeft.
    return static_cast<Status>(static_cast<int>(Status::ClawTopLeft) + row * 3 + column);
}

// Measured from where the goalkeeper stands now, not from the middle of the goal, so pacing shifts
// the columns. With him at x = 1, an end at 1.5 is right, 0.5 is left and 0.9 is centre.
int ColumnOf(float desX, float keeperX) {
    if (desX >= keeperX + kSideDiveDistance) return 2;
    if (desX <= keeperX - kSideDiveDistance) return 0;
    return 1;
}

// Each border belongs to the row below it: a height of 1.0 is bottom, 2.0 is middle and 2.1 is
// top.
int RowOf(float desY) {
    if (desY <= kBottomRowTop) return 2;
    if (desY <= kMiddleRowTop) return 1;
    return 0;
}

// The clip of a status; the pacing statuses pick one of two steps (secondStep). None and Pause
// change no clip.
std::optional<ClipPlay> ClipOf(Status status, bool secondStep) {
    switch (status) {
        case Status::Stand: return ClipPlay{"GoalKeeper01_Nhungtaicho_01", WrapMode::Loop, 0.0f, QueueMode::PlayNow};
        case Status::MovingLeft:
            return ClipPlay{secondStep ? "GoalKeeper01_Buoctrai_02" : "GoalKeeper01_Buoctrai_01", WrapMode::Loop, 0.0f,
                            QueueMode::PlayNow};
        case Status::MovingRight:
            return ClipPlay{secondStep ? "GoalKeeper01_Buocphai_02" : "GoalKeeper01_Buocphai_01", WrapMode::Loop, 0.0f,
                            QueueMode::PlayNow};
        case Status::ClawTopLeft:
            return ClipPlay{"GoalKeeper01_Chupgoctrentrai_01", WrapMode::Default, kDiveFade, QueueMode::PlayNow};
        case Status::ClawTopCenter:
            return ClipPlay{"GoalKeeper01_Chupgiuatren_01", WrapMode::Default, kDiveFade, QueueMode::PlayNow};
        case Status::ClawTopRight:
            return ClipPlay{"GoalKeeper01_Chupgoctrenphai_01", WrapMode::Default, kDiveFade, QueueMode::PlayNow};
        // The middle and bottom rows share one clip on each side, though their statuses and events
        // stay distinct.
        case Status::ClawMidLeft:
        case Status::ClawBotLeft:
            return ClipPlay{"GoalKeeper01_Chupgocduoitrai_01", WrapMode::Default, kDiveFade, QueueMode::PlayNow};
        case Status::ClawMidCenter:
            return ClipPlay{"GoalKeeper01_Chupngangbung_01", WrapMode::Default, kDiveFade, QueueMode::PlayNow};
        case Status::ClawMidRight:
        case Status::ClawBotRight:
            return ClipPlay{"GoalKeeper01_Chupgocduoiphai_01", WrapMode::Default, kDiveFade, QueueMode::PlayNow};
        case Status::ClawBotCenter:
            return ClipPlay{"GoalKeeper01_Chupsatdat_01", WrapMode::Default, kDiveFade, QueueMode::PlayNow};
        case Status::Win1: return ClipPlay{"GoalKeeper01_Thang_01", WrapMode::Default, kEndFade, QueueMode::CompleteOthers};
        case Status::Win2: return ClipPlay{"GoalKeeper01_Thang_02", WrapMode::Default, kEndFade, QueueMode::CompleteOthers};
        case Status::Lose1: return ClipPlay{"GoalKeeper01_Thua_01", WrapMode::Default, kEndFade, QueueMode::CompleteOthers};
        case Status::Lose2: return ClipPlay{"GoalKeeper01_Thua_02", WrapMode::Default, kEndFade, QueueMode::CompleteOthers};
        case Status::None:
        case Status::Pause: return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

// Called while he already paces, this draws again and may turn him round. None is refused too, so
// he must have been put in Stand before he can pace.
void GoalkeeperController::Moving() {
    if (currentStatus != Status::Stand && !IsPacing(currentStatus)) return;
    SetStatus(DrawOne() ? Status::MovingRight : Status::MovingLeft);
}

void GoalkeeperController::StopMoving() { SetStatus(Status::Stand); }

// A grade of None is what lets GradeStep and GradeShot grade again; his place and status are left
// to PlayerRevive.
void GoalkeeperController::LoadNewMission() { currentEnemyDetectScore = EnemyDetectScore::None; }

void GoalkeeperController::PlayerRevive() {
    // A revive may come before Start. Without this call the default scale and position would then
    // be applied instead of his own.
    KeepStartPlacement();
    transform().SetLocalScale(lastLocalScale);
    transform().SetLocalPosition(lastLocalPosition);
    if (!ballBody) FindBallBody();
    SetStatus(Status::Stand);
}

// Passing through Stand raises the idle event before the claw's. With him at x = 0.8, a shot
// ending at x = -0.2, y = 2.3 falls in the left column (-0.2 is not above 0.3) and the top row, so
// he enters ClawTopLeft and slides to x = -0.2. Centre claws store xAfterJump too, but MoveStep
// does not move them.
void GoalkeeperController::SetPositionBallDetected(const glm::vec3& des) {
    const float keeperX = transform().position().x;
    SetStatus(Status::Stand);
    SetStatus(ClawOf(RowOf(des.y), ColumnOf(des.x, keeperX)));
    xAfterJump = des.x;
}

// Pacing and side dives use the first clip of each pair, centre dives the second. Win and lose
// statuses match neither test, so a repeated call changes nothing.
void GoalkeeperController::PlayerWinOrLose(bool isWin) {
    if (IsPacing(currentStatus) || IsLeftClaw(currentStatus) || IsRightClaw(currentStatus)) {
        SetStatus(isWin ? Status::Lose1 : Status::Win1);
    } else if (IsCentreClaw(currentStatus)) {
        SetStatus(isWin ? Status::Lose2 : Status::Win2);
    }
}

void GoalkeeperController::FinishAnim(GoalKeeperStatus status) { (void)status; }

void GoalkeeperController::Pause() {
    // Paused again while paused (the tutorial's stop and then the pause key): the status to go
    // back to stays the one before the first pause, or he would stay frozen for the whole match.
    if (currentStatus == Status::Pause) return;
    CharacterController::Pause();
    // Must be saved before SetStatus overwrites currentStatus. Pause has no clip and no branch in
    // MoveStep, so he stops moving, and the zero speed below holds the current clip still.
    beforStop = currentStatus;
    SetStatus(Status::Pause);
    SetAnimationSpeed(0.0f);
}

// Going back through SetStatus raises the saved status's event again and cross-fades to its clip
// anew. A dive still heads for the same xAfterJump.
void GoalkeeperController::Resume() {
    CharacterController::Resume();
    // A mission load during the pause has already put him where he must be; only the clips go on.
    if (currentStatus == Status::Pause) SetStatus(beforStop);
    SetAnimationSpeed(1.0f);
}

void GoalkeeperController::SetAnimationSpeed(float speed) {
    if (KorvEngine::Animation* clips = anim.get()) clips->SetSpeed(speed);
}

// The status is assigned first because SetAnim reads it. Entering the current status again is not
// filtered out: the event is raised and the clip requested once more.
void GoalkeeperController::SetStatus(GoalKeeperStatus status) {
    currentStatus = status;
    if (const std::optional<AllStatus> cue = CueOf(status)) RaiseAllStatus(*cue);
    SetAnim();
}

EnemyDetectScore GoalkeeperController::GradeShot() {
    if (currentEnemyDetectScore == EnemyDetectScore::None) {
        if (!ballBody) FindBallBody();
        if (KorvEngine::GameObject* body = ballBody.get()) {
            GradeAt(body->transform().position());
        } else {
            currentEnemyDetectScore = EnemyDetectScore::GoalGood;
        }
    }
    return currentEnemyDetectScore;
}

// The border counts as perfect: with rangePerfect at 2, a distance of 2.0 earns GoalPerfect and
// 2.1 GoalGood.
EnemyDetectScore GoalkeeperController::GradeForDistance(float distance) const {
    return distance <= rangePerfect ? EnemyDetectScore::GoalPerfect : EnemyDetectScore::GoalGood;
}

void GoalkeeperController::SetAllStatusSink(AllStatusSink sink) { _allStatusSink = std::move(sink); }

void GoalkeeperController::Awake() {
    if (!anim) anim = GetComponent<KorvEngine::Animation>();
    if (KorvEngine::Animation* clips = anim.get()) {
        for (std::string_view clip : GoalkeeperControllerClips::kClips) clips->AddClip(clip);
    }
}

void GoalkeeperController::Start() {
    KeepStartPlacement();
    if (!ballBody) FindBallBody();
}

// Moving comes first, so the grade is measured from where he stands after this frame's step.
void GoalkeeperController::Update(float dt) {
    MoveStep(dt);
    GradeStep();
}

void GoalkeeperController::KeepStartPlacement() {
    // Only the first call saves. A later one could find him moved by pacing or a dive and would
    // make that his starting place.
    if (_startPlacementKept) return;
    _startPlacementKept = true;
    lastLocalScale = transform().localScale();
    lastLocalPosition = transform().localPosition();
}

void GoalkeeperController::FindBallBody() { ballBody = scene().Find(kBallBodyName, true); }

void GoalkeeperController::MoveStep(float dt) {
    if (currentStatus == Status::MovingLeft) {
        Pace(dt, -1.0f, Status::MovingRight);
    } else if (currentStatus == Status::MovingRight) {
        Pace(dt, 1.0f, Status::MovingLeft);
    } else if (IsLeftClaw(currentStatus)) {
        Dive(dt, -1.0f);
    } else if (IsRightClaw(currentStatus)) {
        Dive(dt, 1.0f);
    }
}

// Multiplying by direction lets one comparison serve both sides. With alphaMove 1.5 and direction
// -1, x = -1.4 gives 1.4 and he steps on; x = -1.52 gives 1.52 and he turns. He may therefore pass
// the limit by part of a frame's travel, and the turning frame itself does not move him.
void GoalkeeperController::Pace(float dt, float direction, GoalKeeperStatus turnTo) {
    const float x = transform().localPosition().x;
    if (x * direction < alphaMove) {
        SetLocalX(x + direction * speedChangeLane * dt);
    } else {
        SetStatus(turnTo);
    }
}

void GoalkeeperController::Dive(float dt, float direction) {
    // The dive ends exactly at the route's end x: a frame's travel never carries him past it.
    const float x = transform().localPosition().x;
    // ColumnOf picks a side only for an end at least kSideDiveDistance away on that side, so
    // direction points towards xAfterJump. From x = 0 to 1 at speed 3 and dt 0.1 he reaches 0.3,
    // 0.6 and 0.9; the next step would give 1.2 and is cut to 1.
    if (x * direction < xAfterJump * direction) {
        const float moved = x + direction * speedJump * dt;
        SetLocalX(moved * direction < xAfterJump * direction ? moved : xAfterJump);
    } else {
        SetLocalX(xAfterJump);
    }
}

// The ball travels towards greater z, so reaching his z means it is level with him. The first
// grade ends the watch until LoadNewMission. A missing body is not searched for here each frame;
// Start, PlayerRevive and GradeShot do that.
void GoalkeeperController::GradeStep() {
    if (currentEnemyDetectScore != EnemyDetectScore::None) return;
    const KorvEngine::GameObject* body = ballBody.get();
    if (body == nullptr) return;
    const glm::vec3 ballPosition = body->transform().position();
    if (ballPosition.z >= transform().position().z) GradeAt(ballPosition);
}

// The distance is taken in all three axes, so height and depth count as well as the sideways gap.
void GoalkeeperController::GradeAt(const glm::vec3& ballPosition) {
    currentEnemyDetectScore = GradeForDistance(glm::distance(ballPosition, transform().position()));
}

void GoalkeeperController::SetAnim() {
    KorvEngine::Animation* clips = anim.get();
    if (clips == nullptr) return;
    // The draw comes after the pacing test, so other statuses take no number from the scene's
    // random source.
    const bool secondStep = IsPacing(currentStatus) && DrawOne() == false;
    const std::optional<ClipPlay> play = ClipOf(currentStatus, secondStep);
    if (!play) return;
    clips->SetWrapMode(play->wrap);
    clips->CrossFade(play->clip, play->fade, play->queue);
}

// A set sink replaces GameManager entirely; with neither present the event is dropped.
void GoalkeeperController::RaiseAllStatus(AllStatus status) {
    if (_allStatusSink) {
        _allStatusSink(status);
        return;
    }
    if (GameManager* gameManager = GameManager::instance()) gameManager->SetAllStatus(status);
}

void GoalkeeperController::SetLocalX(float x) {
    glm::vec3 position = transform().localPosition();
    position.x = x;
    transform().SetLocalPosition(position);
}

bool GoalkeeperController::DrawOne() { return scene().random().RangeInclusive(0, 1) == 1; }

}  // namespace KorvProject
