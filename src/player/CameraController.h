#pragma once

#include "core/KorvEnums.h"
#include "platform/motion/Tween.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace KorvEngine {
class Camera;
class GameObject;
class TweenSystem;
}  // namespace KorvEngine

namespace KorvProject {

// The camera rig that follows the footballer. It hangs under the main character root, so the
// forward run carries it; the match camera sits inside it at an offset. The rig slides sideways
// after the player's lane with a short eased slide, stops following when the player is hit,
// stays pinned in the world during a card while the root creeps on, and turns to face the goal
// when the player reaches the kick line.
class CameraController : public KorvEngine::Component {
public:
    // Slides the rig after the player to a lane (a lane already followed changes nothing).
    void UpdateLane(int32_t lane);
    // Puts the rig back behind lane 0, unturned and following, for a new mission.
    void PlayerRevive();
    // Stops the sideways slide where it is (the player fell or was tackled).
    void PauseCamera();
    // Pins the rig where it stands in the world while the root creeps on (a card).
    void StopCamera();
    // Lets a running slide finish in its remaining time, then turns the rig to face the goal.
    void LookAtGoal();

    // Where the rig stands, relative to the root, when it follows a lane: the lane's sideways
    // offset scaled by percentLaneWidth, at the rig's current height and depth.
    glm::vec3 LaneTarget(int32_t lane) const;

    // The lane the rig follows.
    int32_t currentLane = 0;
    // The running lane slide, if any.
    KorvEngine::TweenHandle tweener;
    // How long a lane slide takes, in seconds (set in the scene).
    float timeChangeLane = 0.25f;
    // How much of the player's sideways lane offset the rig follows (set in the scene).
    float percentLaneWidth = 0.8f;
    // The match camera inside the rig; the ball marker and the scripts project through it.
    KorvEngine::Ref<KorvEngine::Camera> _camera;
    // What the rig is doing: following, turning to the goal, or pinned in the world.
    CameraStatus status = CameraStatus::Normal;
    // How fast the rig turns to the goal: the fraction of the remaining turn made per second
    // (set in the scene).
    float speedRotate = 4.0f;
    // Where the rig stays in the world while pinned.
    glm::vec3 posStopCamera{0.0f};
    // The rotation the rig turns to while turning to the goal.
    glm::quat toTarget{1.0f, 0.0f, 0.0f, 0.0f};
    // The goal the turn faces (the current wave's goal object).
    KorvEngine::Ref<KorvEngine::GameObject> goal;
    // Where the match camera sits inside the rig (set in the scene): behind and above the player.
    glm::vec3 cameraOffset{0.0f, 4.5f, -7.5f};
    // How far the match camera looks down, in degrees (set in the scene).
    float cameraTilt = 14.0f;

protected:
    // Places the camera inside the rig and starts following the initial lane.
    void Awake() override;
    // Keeps a pinned rig in place, or turns it on towards the goal.
    void Update(float dt) override;

private:
    void PlaceCameraInRig();
    void SlideTo(const glm::vec3& target, float seconds, bool turnWhenDone);
    void StopSlide();
    void BeginTurn();
    void TurnStep(float dt);

    KorvEngine::TweenSystem& Tweens() const;
};

}  // namespace KorvProject
