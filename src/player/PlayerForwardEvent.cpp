/*
 * Turns trigger contacts of the forward sensor into calls on the footballer, choosing by the layer
 * name of the collider touched. Water and the kick line are passed straight on, while a defender
 * or the referee is first looked up as a component. A contact on another layer, or without a
 * footballer, does nothing.
 */
#include "player/PlayerForwardEvent.h"

#include "opponents/EnemyController.h"
#include "opponents/RefereeController.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "player/PlayerController.h"

namespace KorvProject {

// A footballer already assigned is kept; the search through the parents only fills an empty
// reference.
void PlayerForwardEvent::Awake() {
    if (!playerController) playerController = gameObject().GetComponentInParent<PlayerController>();
}

void PlayerForwardEvent::OnTriggerEnter(KorvEngine::Collider& other) {
    PlayerController* player = playerController.get();
    if (player == nullptr) return;
    const std::string& layer = other.layerName();
    if (layer == kLayerEnemy) {
        TouchEnemy(other, *player);
    } else if (layer == kLayerWater) {
        player->PlayerSlide();
    } else if (layer == kLayerReferee) {
        TouchReferee(other, *player);
    } else if (layer == kLayerKickline) {
        player->PlayerKicking();
    }
}

void PlayerForwardEvent::TouchEnemy(const KorvEngine::Collider& other, PlayerController& player) {
    // A defender's collider hangs under the defender's object.
    const KorvEngine::Transform* parent = other.transform().parent();
    // A collider with no parent, or whose parent has no EnemyController, is ignored, and so is a
    // defender no longer alive.
    const EnemyController* enemy = parent != nullptr ? parent->gameObject().GetComponent<EnemyController>() : nullptr;
    if (enemy != nullptr && enemy->isAlive()) player.PlayerFall();
}

void PlayerForwardEvent::TouchReferee(const KorvEngine::Collider& other, PlayerController& player) {
    RefereeController* referee = other.GetComponent<RefereeController>();
    if (referee == nullptr) return;
    // Only a standing referee is knocked over, but the footballer's penalty call follows whatever
    // status the referee had.
    if (referee->currentStatus == RefereeStatus::Standing) referee->SetStatus(RefereeStatus::Fall);
    player.PlayerAmercement();
}

}  // namespace KorvProject
