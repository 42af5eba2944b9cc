/*
 * Moves the camera rig by two mechanisms: a tween slides it sideways between lanes, and Update
 * pins it or turns it according to status. Both work in the parent's space, except the pin, which
 * holds a world position. SlideTo stops the previous slide first, so one tween at most drives the
 * rig. LookAtGoal chains the two, starting the turn when the slide completes.
 */
#include "player/CameraController.h"

#include "core/KorvDefine.h"
#include "platform/camera/Camera.h"
#include "platform/core/Log.h"
#include "platform/motion/TweenSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace KorvProject {
namespace {

// Two rotations closer than this (1 − |dot|) count as the same: the turn has arrived.
constexpr float kSameRotation = 1e-6f;

// A quaternion and its negative are the same rotation, hence the absolute value: a dot of -1 gives
// 1 - 1 = 0, a match.
bool SameRotation(const glm::quat& a, const glm::quat& b) { return 1.0f - std::abs(glm::dot(a, b)) < kSameRotation; }

}  // namespace

void CameraController::UpdateLane(int32_t lane) {
    if (lane == currentLane) return;
    currentLane = lane;
    SlideTo(LaneTarget(currentLane), timeChangeLane, false);
}

void CameraController::PlayerRevive() {
    // The slide must end before the reset, or it would go on moving the rig away from the zero
    // position.
    StopSlide();
    currentLane = 0;
    transform().SetLocalPosition(glm::vec3(0.0f));
    transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    status = CameraStatus::Normal;
}

void CameraController::PauseCamera() { StopSlide(); }

void CameraController::StopCamera() {
    StopSlide();
    posStopCamera = transform().position();
    status = CameraStatus::Pause;
}

void CameraController::LookAtGoal() {
    const std::optional<float> elapsed = tweener ? Tweens().Elapsed(tweener) : std::nullopt;
    // With a 0.25 s slide that has run 0.1 s, 0.15 s remain for a new slide that ends in the turn.
    // No running slide gives 0 and turns at once.
    const float remaining = elapsed ? timeChangeLane - *elapsed : 0.0f;
    if (remaining > 0.0f) {
        SlideTo(LaneTarget(currentLane), remaining, true);
        return;
    }
    BeginTurn();
}

glm::vec3 CameraController::LaneTarget(int32_t lane) const {
    const glm::vec3& now = transform().localPosition();
    return {percentLaneWidth * KorvDefine::LaneX(lane), now.y, now.z};
}

void CameraController::Awake() {
    PlaceCameraInRig();
    SlideTo(LaneTarget(currentLane), timeChangeLane, false);
    status = CameraStatus::Normal;
}

void CameraController::Update(float dt) {
    switch (status) {
        // The parent's motion carries the rig along, so the saved world position is written back
        // every frame. Rotation is not pinned.
        case CameraStatus::Pause: transform().SetPosition(posStopCamera); break;
        case CameraStatus::Rotate: TurnStep(dt); break;
        case CameraStatus::Normal: break;
    }
}

void CameraController::PlaceCameraInRig() {
    KorvEngine::Camera* camera = _camera.get();
    if (camera == nullptr) return;
    camera->transform().SetLocalPosition(cameraOffset);
    camera->transform().SetLocalEulerAngles({cameraTilt, 0.0f, 0.0f});
}

void CameraController::SlideTo(const glm::vec3& target, float seconds, bool turnWhenDone) {
    StopSlide();
    KorvEngine::TweenOptions options;
    options.ease = KorvEngine::EaseType::SineOut;
    if (turnWhenDone) {
        // The callback holds a Ref instead of a bare this, because the rig may be gone when the
        // slide completes.
        options.onComplete = [rig = KorvEngine::Ref<CameraController>(this)] {
            if (CameraController* self = rig.get()) self->BeginTurn();
        };
    }
    tweener = Tweens().MoveLocal(gameObject(), target, seconds, std::move(options));
}

void CameraController::StopSlide() {
    if (tweener) Tweens().Stop(tweener);
}

void CameraController::BeginTurn() {
    const KorvEngine::GameObject* target = goal.get();
    const glm::vec3 from = transform().position();
    const glm::vec3 toward = target ? target->transform().position() - from : glm::vec3(0.0f);
    const glm::vec3 flat(toward.x, 0.0f, toward.z);
    // A missing goal leaves a zero vector and ends here too. A goal straight above or below is
    // refused as well, since a look direction parallel to the up vector defines no heading.
    if (glm::length(flat) < 1e-4f) {
        KorvEngine::Log::Warning("The camera has no goal ahead of it to turn to; it keeps looking along the run");
        return;
    }
    const glm::quat worldLook = glm::quatLookAtLH(glm::normalize(toward), glm::vec3(0.0f, 1.0f, 0.0f));
    const KorvEngine::Transform* root = transform().parent();
    // TurnStep blends local rotations, so the parent's rotation is taken out of the world look.
    // The target is computed once and does not follow later movement.
    toTarget = root ? glm::inverse(root->rotation()) * worldLook : worldLook;
    status = CameraStatus::Rotate;
}

void CameraController::TurnStep(float dt) {
    // At speed 4 a 0.02 s frame covers 0.08 of the remaining turn; a 0.3 s frame would give 1.2,
    // and the clamp stops it overshooting.
    const float fraction = std::clamp(speedRotate * dt, 0.0f, 1.0f);
    const glm::quat turned = glm::slerp(transform().localRotation(), toTarget, fraction);
    // Fractional steps only creep closer, so the rotation snaps to the target once near enough and
    // the turn ends.
    if (SameRotation(turned, toTarget)) {
        transform().SetLocalRotation(toTarget);
        status = CameraStatus::Normal;
        return;
    }
    transform().SetLocalRotation(turned);
}

KorvEngine::TweenSystem& CameraController::Tweens() const { return scene().GetService<KorvEngine::TweenSystem>(); }

}  // namespace KorvProject
