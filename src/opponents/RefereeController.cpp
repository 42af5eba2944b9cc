#include "opponents/RefereeController.h"

#include "opponents/OpponentPartners.h"
#include "opponents/TeamBController.h"
#include "platform/animation/Animation.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <string>

namespace KorvProject {
namespace {

using KorvEngine::QueueMode;
using KorvEngine::WrapMode;
using Status = RefereeStatus;

constexpr const char* kIdlePrefix = "Referee01_Idle_0";
constexpr const char* kFallClip = "Referee01_Te_01";
constexpr const char* kCardClip = "Referee01_Phatthedo_01";
constexpr float kSequenceFade = 0.1f;
// The player comes from behind the referee's spot: the cone opens towards -z.
constexpr glm::vec3 kTowardsOncoming{0.0f, 0.0f, -1.0f};

}  // namespace

void RefereeController::Init(float speedRun, float rangeAttack, float rangeSlide, float speedSlide, float alphaZSlide) {
    CharacterController::Init(speedRun, rangeAttack, rangeSlide, speedSlide, alphaZSlide);
    SetStatus(Status::Standing);
    currentEnemyDetectScore = EnemyDetectScore::None;
}

void RefereeController::Pause() {
    // Paused again while paused (the kick's stop, then the pause key): the status to go back to
    // stays the one before the first pause, or he would stand frozen for the rest of the match.
    if (currentStatus == Status::Pause) return;
    CharacterController::Pause();
    beforStop = currentStatus;
    SetStatus(Status::Pause);
    SetAnimationSpeed(0.0f);
}

void RefereeController::Resume() {
    CharacterController::Resume();
    // A referee spawned during the pause has his new life already; only the clips go on.
    if (currentStatus == Status::Pause) SetStatus(beforStop);
    SetAnimationSpeed(1.0f);
}

void RefereeController::SetStatus(RefereeStatus status) {
    currentStatus = status;
    switch (status) {
        case Status::Standing: Partners().SetAllStatus(scene(), AllStatus::RefereeIdle); break;
        case Status::Fall: Partners().SetAllStatus(scene(), AllStatus::RefereeFall); break;
        case Status::Amerce: Partners().SetAllStatus(scene(), AllStatus::RefereeAmerce); break;
        case Status::Toot: Partners().SetAllStatus(scene(), AllStatus::RefereeToot); break;
        default: break;
    }
    SetAnim();
}

void RefereeController::PlayerAmercement() {
    if (currentStatus == Status::Standing) SetStatus(Status::Fall);
}

void RefereeController::FinishAnim(RefereeStatus status) {
    if (status == Status::Fall) SetStatus(Status::Amerce);
}

void RefereeController::Toot() {
    // Only a carded player is made to stand for the card: after a shield took the card, after the
    // step ended another way or during the kick's wind-up, the whistle changes nothing for him.
    if (Partners().PlayerInAmercement(scene())) Partners().Revet(scene());
    SetStatus(Status::Toot);
}

void RefereeController::SetAnimationSpeed(float speed) {
    FindAnim();
    if (KorvEngine::Animation* clips = anim.get()) clips->SetSpeed(speed);
}

bool RefereeController::InCone(const glm::vec3& offset) const {
    const float length = glm::length(offset);
    if (length <= 0.0f) return true;
    const float cosine = glm::dot(offset / length, kTowardsOncoming);
    const float degrees = std::acos(std::fmin(1.0f, std::fmax(-1.0f, cosine))) * 180.0f / 3.14159265f;
    return degrees <= angle;
}

void RefereeController::SetPartners(OpponentPartners* partners) { _partners = partners; }

void RefereeController::Awake() {
    FindAnim();
    RegisterClipEvents();
}

void RefereeController::Update(float dt) {
    (void)dt;
    const std::optional<glm::vec3> player = Partners().PlayerPosition(scene());
    if (!player) return;
    DetectNearMiss(*player);
    AwardNearMiss(*player);
    ReleaseWhenLeftBehind(*player);
}

void RefereeController::DetectNearMiss(const glm::vec3& player) {
    const glm::vec3 offset = player - transform().position();
    const float distance = glm::length(offset);
    if (!InCone(offset)) return;
    if (currentEnemyDetectScore == EnemyDetectScore::None && distance <= rangeGood) {
        currentEnemyDetectScore = EnemyDetectScore::Good;
    } else if (currentEnemyDetectScore == EnemyDetectScore::Good && distance <= rangePerfect) {
        currentEnemyDetectScore = EnemyDetectScore::Perfect;
    }
}

void RefereeController::AwardNearMiss(const glm::vec3& player) {
    if (transform().position().z > player.z) return;
    if (currentEnemyDetectScore != EnemyDetectScore::Good && currentEnemyDetectScore != EnemyDetectScore::Perfect) return;
    if (!Partners().PlayerAlive(scene())) return;
    Partners().PlayerPlusScore(scene(), currentEnemyDetectScore);
    currentEnemyDetectScore = EnemyDetectScore::Done;
}

void RefereeController::ReleaseWhenLeftBehind(const glm::vec3& player) {
    if (player.z <= transform().position().z + kReleaseBehind) return;
    // A referee whose card is still to come stays until he has whistled, or the carded player
    // would never be told the step is lost.
    if (CardStillToCome()) return;
    if (TeamBController* team = teamBController.get()) team->DespawnReferee(*this);
}

bool RefereeController::CardStillToCome() {
    const bool beforeWhistle = currentStatus == Status::Fall || currentStatus == Status::Amerce ||
                               (currentStatus == Status::Pause && (beforStop == Status::Fall || beforStop == Status::Amerce));
    return beforeWhistle && Partners().PlayerInAmercement(scene());
}

void RefereeController::SetAnim() {
    FindAnim();
    KorvEngine::Animation* clips = anim.get();
    if (clips == nullptr) return;
    switch (currentStatus) {
        case Status::Standing: {
            const std::string clip = kIdlePrefix + std::to_string(scene().random().RangeInclusive(1, 3));
            clips->SetWrapMode(WrapMode::Loop);
            clips->CrossFade(clip, 0.0f, QueueMode::PlayNow);
            break;
        }
        case Status::Fall:
            clips->SetWrapMode(WrapMode::Default);
            clips->CrossFade(kFallClip, kSequenceFade, QueueMode::PlayNow);
            break;
        case Status::Amerce:
            clips->SetWrapMode(WrapMode::Default);
            clips->CrossFade(kCardClip, kSequenceFade, QueueMode::PlayNow);
            break;
        default: break;
    }
}

void RefereeController::FindAnim() {
    if (!anim) anim = GetComponent<KorvEngine::Animation>();
}

void RefereeController::RegisterClipEvents() {
    RegisterMessage("FinishAnim", [this](std::string_view argument) {
        RefereeStatus status = Status::None;
        if (TryParse(argument, status)) FinishAnim(status);
    });
    RegisterMessage("Toot", [this](std::string_view) { Toot(); });
}

OpponentPartners& RefereeController::Partners() const { return _partners != nullptr ? *_partners : OpponentPartners::Match(); }

}  // namespace KorvProject
