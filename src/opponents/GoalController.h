#pragma once

#include "core/KorvEnums.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <glm/vec3.hpp>

namespace KorvEngine {
class Animation;
class Collider;
}  // namespace KorvEngine

namespace KorvProject {

class GoalkeeperController;

// The goal at the end of every attack: the surface a kick trail must end on, the net that
// ripples once when the ball hits it, and the goalkeeper it passes the match's calls on to.
class GoalController : public KorvEngine::Component {
public:
    // Reach of the ray from the main camera to the kick surface, units.
    static constexpr float kRayLength = 1000.0f;

    // The point of the kick surface under a screen point (pixels, x and y) seen through the main
    // camera, or the zero vector when the point is beside it (or no camera is there).
    glm::vec3 MyRayCast(const glm::vec3& pos) const;
    // Re-arms the net and makes the coming shot ungraded.
    void LoadNewMission();
    // Puts the goalkeeper back in his place, standing.
    void PlayerRevive();
    // Tells the goalkeeper how the step ended (true: the player scored).
    void PlayerWinOrLose(bool isWin);
    // Tells the goalkeeper where the shot will arrive (a world point), so that he dives.
    void SetPositionBallDetected(const glm::vec3& des);
    // The ball hit a part of the net: the first hit of a mission plays that part's ripple.
    void SetStatus(GoalStatus status);

    // The goalkeeper (set in the scene).
    KorvEngine::Ref<GoalkeeperController> goalKeeperController;
    // The surface a kick trail must end on (set in the scene).
    KorvEngine::Ref<KorvEngine::Collider> kickDetectCollider;
    // The net's clip player (the goal's own object's, unless the scene gives another).
    KorvEngine::Ref<KorvEngine::Animation> anim;
    // None until the ball hits the net in this mission; Done once the ripple has started.
    GoalStatus currentStatus = GoalStatus::None;

protected:
    void Awake() override;
};

}  // namespace KorvProject
