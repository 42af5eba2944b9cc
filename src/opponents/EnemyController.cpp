/*
 * Runs one defender as a chain of statuses driven by its distance to the player: Standing,
 * Warning, Running, Sliding, Dead, then back to its team. Init must set the ranges and speeds
 * before Update can use them. Each Update takes at most one status step and then follows the near
 * miss, whose grade rises as the gap closes and is paid out once the player has drawn level. The
 * scene's player, score and events are reached through Partners(), and the floating marker is
 * shown, moved and coloured from here.
 */
#include "opponents/EnemyController.h"

#include "opponents/OpponentPartners.h"
#include "opponents/TeamBController.h"
#include "opponents/WarningObjectController.h"
#include "platform/animation/Animation.h"
#include "platform/core/Color.h"
#include "platform/render/Material.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>

namespace KorvProject {
namespace {

using KorvEngine::QueueMode;
using KorvEngine::WrapMode;
using Status = EnemyStatus;

// The marker floats this far over the defender's feet.
constexpr glm::vec3 kMarkerOffset{0.0f, 2.0f, 0.0f};
constexpr float kRunFade = 0.15f;
// PlayIdle adds 2 or 3 to this, giving for example "Soccer01_Idle_02"; number 01 is kept for the
// warning.
constexpr const char* kIdlePrefix = "Soccer01_Idle_0";
constexpr const char* kWarningClip = "Soccer01_Idle_01";
constexpr const char* kRunClip = "Soccer01_Chay_01";
constexpr const char* kSlideClip = "Soccer01_Donchan_03";
constexpr KorvEngine::Color kMarkerThreat{1.0f, 1.0f, 1.0f, 1.0f};
constexpr KorvEngine::Color kMarkerPerfect{1.0f, 0.86f, 0.1f, 1.0f};

}  // namespace

// Also readies a defender that has played before, so slide time, grade, animation speed and marker
// are all reset here. The modifiers scale the given values: with a rangeAttack modifier of 1.2, an
// attack of 10 gives a range of 12.
void EnemyController::Init(float speedRun, float attack, float slide, float slideSpeed, float alphaZSlide) {
    const DefenderModifiers modifiers = Partners().Modifiers(scene());
    speed = modifiers.speedRun * speedRun;
    currentTimeSliding = 0.0f;
    alphaTarget = {0.0f, 0.0f, alphaZSlide};
    // alphaWarning is added after the scaling, so the margin between warning and run stays the
    // same whatever the modifier.
    _rangeWarning = modifiers.rangeAttack * attack + alphaWarning;
    rangeAttack = modifiers.rangeAttack * attack;
    rangeSlide = modifiers.rangeSlide * slide;
    speedSlide = modifiers.speedSlide * slideSpeed;
    SetStatus(Status::Standing);
    // Faces it down the z axis towards the player, who approaches from smaller z.
    transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    currentEnemyDetectScore = EnemyDetectScore::None;
    SetAnimationSpeed(1.0f);
    ShowMarker(false);
    WearKit();
}

void EnemyController::SetWarningObject() {
    // One marker serves the defender for as long as it exists; later calls keep it.
    if (warningObjectController) return;
    warningObjectController = Partners().SpawnWarningObject(scene(), Warning::Exclamation);
    ShowMarker(false);
}

void EnemyController::Pause() {
    CharacterController::Pause();
    // Has to come before SetStatus, which overwrites currentStatus.
    beforStop = currentStatus;
    SetStatus(Status::Pause);
    SetAnimationSpeed(0.0f);
}

void EnemyController::Resume() {
    CharacterController::Resume();
    // Goes through SetStatus, so the status event is raised again and its clip asked for again;
    // the slide time already spent is kept.
    SetStatus(beforStop);
    SetAnimationSpeed(1.0f);
}

// BeHit, Dead and Pause raise no event and start no clip. The status is stored first because
// SetAnim reads it.
void EnemyController::SetStatus(EnemyStatus status) {
    currentStatus = status;
    switch (status) {
        case Status::Standing: Partners().SetAllStatus(scene(), AllStatus::SoccerIdle); break;
        case Status::Warning: Partners().SetAllStatus(scene(), AllStatus::SoccerWarning); break;
        case Status::Running: Partners().SetAllStatus(scene(), AllStatus::SoccerRun); break;
        case Status::Sliding: Partners().SetAllStatus(scene(), AllStatus::SoccerSlide); break;
        default: break;
    }
    SetAnim();
}

void EnemyController::Behit(BallController* ballController) {
    (void)ballController;
    // A second hit changes nothing. StatusStep has no case for BeHit, so the defender stays where
    // it was struck.
    if (currentStatus == Status::BeHit) return;
    SetStatus(Status::BeHit);
    FindAnim();
    if (KorvEngine::Animation* clips = anim.get()) clips->Stop();
}

// Starts the slide by z alone, even from Standing or Warning. With the main character at z 40 and
// a distanceSliding of 5, a defender below z 45 slides; with no main character nothing happens.
void EnemyController::AutoEnemySliding() {
    if (currentStatus == Status::Sliding || currentStatus == Status::BeHit || currentStatus == Status::Dead) return;
    const std::optional<float> runZ = Partners().MainCharacterZ(scene());
    if (runZ && transform().position().z < *runZ + distanceSliding) SetStatus(Status::Sliding);
}

bool EnemyController::isAlive() const { return currentStatus != Status::BeHit && currentStatus != Status::Dead; }

// Climbs one grade per call and never drops. With good 3 and perfect 1.5, a distance of 1 gives
// Good on the first call and Perfect on the next. Done comes back unchanged, so a paid defender is
// not graded again.
EnemyDetectScore EnemyController::NextGrade(EnemyDetectScore grade, float distance, float good, float perfect) {
    if (grade == EnemyDetectScore::None && distance <= good) return EnemyDetectScore::Good;
    if (grade == EnemyDetectScore::Good && distance <= perfect) return EnemyDetectScore::Perfect;
    return grade;
}

// The pointer is not owned, so the partners must outlive their use here; null returns to the
// match's own.
void EnemyController::SetPartners(OpponentPartners* partners) { _partners = partners; }

void EnemyController::Awake() { FindAnim(); }

void EnemyController::Update(float dt) {
    const std::optional<glm::vec3> player = Partners().PlayerPosition(scene());
    if (!player) return;
    const float distance = glm::distance(*player, transform().position());
    if (!StatusStep(dt, distance, *player)) return;  // released: out of play
    // Measured afresh because the status step may have moved the defender.
    DetectNearMiss(glm::distance(*player, transform().position()));
    AwardNearMiss(*player);
}

// A defender given back to the pool leaves no marker on the HUD.
void EnemyController::OnDisable() { ShowMarker(false); }

// One status step; false once the defender has been released.
bool EnemyController::StatusStep(float dt, float distance, const glm::vec3& player) {
    switch (currentStatus) {
        case Status::Standing:
            // A defender already inside the attack range still passes through Warning for one
            // frame, since each call handles a single status.
            if (distance <= _rangeWarning) {
                SetStatus(Status::Warning);
                Mark();
                ShowMarker(true);
                ColourMarker(false);
            }
            break;
        case Status::Warning:
            Aim(player);
            if (distance <= rangeAttack) SetStatus(Status::Running);
            break;
        case Status::Running:
            Aim(player);
            MoveForward(speed * dt);
            // Uses the position after the move, not the distance passed in, so the slide begins in
            // the very frame the range is reached.
            if (glm::distance(player, transform().position()) <= rangeSlide) SetStatus(Status::Sliding);
            break;
        case Status::Sliding:
            // The slide never aims, so it keeps the direction it had when it began. With a
            // timeSliding of 1 and frames of 0.4 s, the third frame reaches 1.2 and sets Dead, yet
            // still moves; the release follows on the next Update.
            currentTimeSliding += dt;
            if (currentTimeSliding >= timeSliding) {
                currentTimeSliding = 0.0f;
                SetStatus(Status::Dead);
            }
            MoveForward(speedSlide * dt);
            Mark();
            break;
        case Status::Dead:
            // Without a team there is nobody to take it back, so it stays in play as Dead.
            if (TeamBController* team = teamBController.get()) {
                team->DespawnEnemy(*this);
                return false;
            }
            break;
        default: break;
    }
    return true;
}

void EnemyController::DetectNearMiss(float distance) {
    const EnemyDetectScore next = NextGrade(currentEnemyDetectScore, distance, rangeGood, rangePerfect);
    // The marker is recoloured only when the grade changes: Good keeps the threat colour, Perfect
    // turns it yellow.
    if (next == currentEnemyDetectScore) return;
    currentEnemyDetectScore = next;
    ColourMarker(next == EnemyDetectScore::Perfect);
}

void EnemyController::AwardNearMiss(const glm::vec3& player) {
    // Nothing is paid while the defender is still ahead of the player, so the grade can rise until
    // they are level.
    if (transform().position().z > player.z) return;
    ShowMarker(false);
    if (currentEnemyDetectScore != EnemyDetectScore::Good && currentEnemyDetectScore != EnemyDetectScore::Perfect) return;
    // A player who is not alive earns nothing, and the grade is left as it is.
    if (!Partners().PlayerAlive(scene())) return;
    Partners().PlayerPlusScore(scene(), currentEnemyDetectScore);
    // Blocks a second payment on the following frames; Init clears it.
    currentEnemyDetectScore = EnemyDetectScore::Done;
}

void EnemyController::Aim(const glm::vec3& player) {
    const glm::vec3 toward = player + alphaTarget - transform().position();
    // Skips the turn when the aim point is practically at the defender, as normalizing a zero
    // vector would give an invalid rotation.
    if (glm::dot(toward, toward) > 1e-8f) transform().SetRotation(glm::quatLookAtLH(glm::normalize(toward), glm::vec3(0.0f, 1.0f, 0.0f)));
    Mark();
}

void EnemyController::Mark() {
    if (WarningObjectController* marker = warningObjectController.get()) marker->UpdatePosition(transform().position() + kMarkerOffset);
}

void EnemyController::MoveForward(float distance) { transform().Translate(transform().forward() * distance); }

void EnemyController::SetAnim() {
    FindAnim();
    KorvEngine::Animation* clips = anim.get();
    if (clips == nullptr) return;
    switch (currentStatus) {
        case Status::Standing: PlayIdle(); break;
        case Status::Warning:
            clips->SetWrapMode(WrapMode::Loop);
            clips->CrossFade(kWarningClip, kRunFade, QueueMode::PlayNow);
            break;
        case Status::Running:
            clips->SetWrapMode(WrapMode::Loop);
            clips->CrossFade(kRunClip, kRunFade, QueueMode::PlayNow);
            break;
        case Status::Sliding:
            clips->SetWrapMode(WrapMode::Default);
            clips->CrossFade(kSlideClip, kRunFade, QueueMode::PlayNow);
            break;
        // Other statuses leave the clip alone; a pause freezes it through the animation speed
        // instead.
        default: break;
    }
}

// One of two idles, from a random point of it, so that the defenders of a mission do not idle in step.
void EnemyController::PlayIdle() {
    // Relies on SetAnim having checked that the animation exists.
    KorvEngine::Animation& clips = *anim.get();
    const std::string clip = kIdlePrefix + std::to_string(scene().random().RangeInclusive(2, 3));
    if (KorvEngine::AnimationState* state = clips.State(clip)) state->SetTime(scene().random().Range(0.0f, state->length()));
    clips.SetWrapMode(WrapMode::Loop);
    clips.CrossFade(clip, 0.0f, QueueMode::PlayNow);
}

void EnemyController::SetAnimationSpeed(float animationSpeed) {
    FindAnim();
    if (KorvEngine::Animation* clips = anim.get()) clips->SetSpeed(animationSpeed);
}

// Every defender of a match wears the kit the opposing side drew for it.
void EnemyController::WearKit() {
    const TeamBController* team = teamBController.get();
    // Without a team the first kit is worn. An index outside the textures leaves the materials as
    // they are.
    const int index = team != nullptr ? team->indexTexture : 0;
    if (index < 0 || static_cast<std::size_t>(index) >= textures.size()) return;
    for (const auto* renderer : {myRenderer.get(), myLoDRenderer.get()}) {
        if (renderer != nullptr && renderer->sharedMaterial()) renderer->sharedMaterial()->SetMainTexture(textures[static_cast<std::size_t>(index)]);
    }
}

void EnemyController::ShowMarker(bool shown) {
    if (WarningObjectController* marker = warningObjectController.get()) marker->EnableWarningObject(shown);
}

void EnemyController::ColourMarker(bool perfect) {
    if (WarningObjectController* marker = warningObjectController.get()) marker->SetColor(perfect ? kMarkerPerfect : kMarkerThreat);
}

// Looked up on demand as well as in Awake, so callers do not depend on Awake having run; they
// still check for null.
void EnemyController::FindAnim() {
    if (!anim) anim = GetComponent<KorvEngine::Animation>();
}

OpponentPartners& EnemyController::Partners() const { return _partners != nullptr ? *_partners : OpponentPartners::Match(); }

}  // namespace KorvProject
