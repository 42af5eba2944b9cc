/*
 * Joins the goal's net, kick surface and goalkeeper. Calls about the match go straight to the
 * goalkeeper and are dropped when none is set, while the net is handled here. A mission starts
 * with LoadNewMission, which opens the net for one ripple; SetStatus uses that ripple up and
 * closes the net until the next mission.
 */
#include "opponents/GoalController.h"

#include "opponents/GoalControllerClips.h"
#include "opponents/GoalkeeperController.h"
#include "platform/animation/Animation.h"
#include "platform/camera/Camera.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/GameObject.h"

#include <string_view>

namespace KorvProject {
namespace {

// The ripple of a part of the net; empty for the statuses that are no part.
std::string_view RippleOf(GoalStatus status) {
    switch (status) {
        case GoalStatus::NetCenter: return GoalControllerClips::kNetCenter;
        case GoalStatus::NetRight: return GoalControllerClips::kNetRight;
        case GoalStatus::NetLeft: return GoalControllerClips::kNetLeft;
        case GoalStatus::None:
        case GoalStatus::Done: return {};
    }
    return {};
}

}  // namespace

// Answers the zero vector for a surface beyond kRayLength too, since the ray stops there.
glm::vec3 GoalController::MyRayCast(const glm::vec3& pos) const {
    const KorvEngine::Collider* surface = kickDetectCollider.get();
    const KorvEngine::Camera* camera = KorvEngine::Camera::main(scene());
    if (surface == nullptr || camera == nullptr) return glm::vec3(0.0f);
    KorvEngine::RaycastHit hit;
    if (!surface->Raycast(camera->ScreenPointToRay(pos), hit, kRayLength)) return glm::vec3(0.0f);
    return hit.point;
}

void GoalController::LoadNewMission() {
    if (GoalkeeperController* keeper = goalKeeperController.get()) keeper->LoadNewMission();
    currentStatus = GoalStatus::None;
}

void GoalController::PlayerRevive() {
    if (GoalkeeperController* keeper = goalKeeperController.get()) keeper->PlayerRevive();
}

void GoalController::PlayerWinOrLose(bool isWin) {
    if (GoalkeeperController* keeper = goalKeeperController.get()) keeper->PlayerWinOrLose(isWin);
}

void GoalController::SetPositionBallDetected(const glm::vec3& des) {
    if (GoalkeeperController* keeper = goalKeeperController.get()) keeper->SetPositionBallDetected(des);
}

// None and Done name no part of the net, so they return before currentStatus changes and leave the
// ripple available. A real part moves the status to Done even without a clip player, so a second
// hit stops at the first test.
void GoalController::SetStatus(GoalStatus status) {
    if (currentStatus != GoalStatus::None) return;
    const std::string_view ripple = RippleOf(status);
    if (ripple.empty()) return;
    currentStatus = status;
    if (KorvEngine::Animation* net = anim.get()) net->Play(ripple);
    currentStatus = GoalStatus::Done;
}

// Clips are registered here because SetStatus later plays them by name.
void GoalController::Awake() {
    if (!anim) anim = GetComponent<KorvEngine::Animation>();
    if (KorvEngine::Animation* net = anim.get()) {
        for (std::string_view clip : GoalControllerClips::kClips) net->AddClip(clip);
    }
}

}  // namespace KorvProject
