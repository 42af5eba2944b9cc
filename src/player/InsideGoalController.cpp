/*
 * Filters what enters the goal trigger by object name and passes the ball's entry to the partner;
 * every entry is reported, with no once-per-kick check here.
 */
#include "player/InsideGoalController.h"

#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "player/BallController.h"
#include "player/BallPartners.h"

namespace KorvProject {

void InsideGoalController::SetPartners(BallPartners* partners) { _partners = partners; }

void InsideGoalController::OnTriggerEnter(KorvEngine::Collider& other) {
    if (other.gameObject().name() != BallController::kBodyName) return;
    (_partners != nullptr ? *_partners : BallPartners::None()).MainCharacterGoalGoalGoal();
}

}  // namespace KorvProject
