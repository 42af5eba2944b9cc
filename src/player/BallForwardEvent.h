#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <string_view>

namespace KorvProject {

class BallController;

// The collision receiver on the ball's physical body: tells the ball what it touched, by the
// other collider's physics layer ("Ground", "GoalKeeper", "Enroll", "OutsideGoal") and, on the
// goal's frame and net, by its tag. Frame and net touches only raise their cues and ripple the
// net; a shot is decided by the goal volume, the out-of-play boundaries or the ground.
class BallForwardEvent : public KorvEngine::Component {
public:
    // The ball's first touch of another collider, by that collider's layer and tag.
    void OnFirstContact(std::string_view layer, std::string_view tag);
    // Another physics step of a touch that lasts, by the other collider's layer.
    void OnLastingContact(std::string_view layer);

    // The ball this body belongs to (the ball sets itself here when the scene leaves it empty).
    KorvEngine::Ref<BallController> ballController;

protected:
    void OnCollisionEnter(const KorvEngine::Collision& collision) override;
    void OnCollisionStay(const KorvEngine::Collision& collision) override;
    // An out-of-play boundary or a goal part made as a trigger counts like a solid one.
    void OnTriggerEnter(KorvEngine::Collider& other) override;

private:
    void OnOutsideGoal(BallController& ball, std::string_view tag);
};

}  // namespace KorvProject
