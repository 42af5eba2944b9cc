#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace KorvEngine {
class GameObject;
}  // namespace KorvEngine

namespace KorvProject {

class BallPartners;

// The goal volume, a trigger inside the goal: when the ball's body ("Player@Player_skin")
// enters it, the main character scores the goal (and hands it to the ball, which reports it to
// the match once per kick).
class InsideGoalController : public KorvEngine::Component {
public:
    // Sends the goal report to this partner (null: BallPartners::None).
    void SetPartners(BallPartners* partners);

    // The goal this volume belongs to (set in the scene; not needed for its work).
    KorvEngine::Ref<KorvEngine::GameObject> goalController;

protected:
    void OnTriggerEnter(KorvEngine::Collider& other) override;

private:
    BallPartners* _partners = nullptr;
};

}  // namespace KorvProject
