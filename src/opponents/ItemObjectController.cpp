/*
 * Moves a shown item from side to side and turns a touch of the kicked ball into a game event and
 * a boost. Start draws the first direction, and each Update then either moves the item or turns it
 * round at an edge. A trigger contact that passes the ball check leads to PickUp, which hides the
 * item last. Events and boosts go to a sink when one is set, otherwise to the GameManager if there
 * is one.
 */
#include "opponents/ItemObjectController.h"

#include "core/GameManager.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "player/BallController.h"

namespace KorvProject {

void ItemObjectController::SetStatus(ItemStatus status) { currentStatus = status; }

void ItemObjectController::Show(bool shown) { gameObject().SetActive(shown); }

void ItemObjectController::SetAllStatusSink(AllStatusSink sink) { _allStatusSink = std::move(sink); }

void ItemObjectController::SetBoostSink(BoostSink sink) { _boostSink = std::move(sink); }

void ItemObjectController::Start() {
    // Sweep moves nothing while the status is None, so a direction is drawn here; it replaces one
    // set before Start.
    SetStatus(scene().random().RangeInclusive(0, 1) == 1 ? ItemStatus::MoveRight : ItemStatus::MoveLeft);
}

void ItemObjectController::Update(float dt) { Sweep(dt); }

void ItemObjectController::OnTriggerEnter(KorvEngine::Collider& other) {
    if (!IsKickedBall(other)) return;
    PickUp();
}

// The ball's body, once it has left the footballer's foot: the ball he dribbles collects nothing.
bool ItemObjectController::IsKickedBall(const KorvEngine::Collider& other) {
    if (other.gameObject().name() != kBallBodyName) return false;
    const BallController* ball = other.gameObject().GetComponentInParent<BallController>();
    // A body with the right name but no BallController at or above it counts as kicked.
    return ball == nullptr || (ball->currentStatus != BallStatus::Normal && ball->currentStatus != BallStatus::None);
}

void ItemObjectController::Sweep(float dt) {
    const float x = transform().localPosition().x;
    if (currentStatus == ItemStatus::MoveRight) {
        // The edge is tested before the step, so the item may overshoot: from x 2.99 at speed 2
        // and dt 0.02 it reaches 3.03, and the next update only turns it round.
        if (x < localAlphaX) {
            MoveBy(speed * dt);
        } else {
            SetStatus(ItemStatus::MoveLeft);
        }
    } else if (currentStatus == ItemStatus::MoveLeft) {
        if (x > -localAlphaX) {
            MoveBy(-speed * dt);
        } else {
            SetStatus(ItemStatus::MoveRight);
        }
    }
}

void ItemObjectController::MoveBy(float dx) {
    glm::vec3 position = transform().localPosition();
    position.x += dx;
    transform().SetLocalPosition(position);
}

void ItemObjectController::PickUp() {
    switch (itemType) {
        case ItemType::Shield:
            RaiseAllStatus(AllStatus::BallBumpItemShield);
            AddBoot();
            break;
        case ItemType::FireBall:
            RaiseAllStatus(AllStatus::BallBumpItemFireBall);
            AddBoot();
            break;
        case ItemType::ExtraScore:
            RaiseAllStatus(AllStatus::BallBumpItemExtraScore);
            AddBoot();
            break;
        // Raises no event and grants no boost, yet the item is still hidden below.
        case ItemType::HardMode:
            break;
    }
    Show(false);
}

void ItemObjectController::RaiseAllStatus(AllStatus status) {
    if (_allStatusSink) {
        _allStatusSink(status);
        return;
    }
    if (GameManager* gameManager = GameManager::instance()) gameManager->SetAllStatus(status);
}

void ItemObjectController::AddBoot() {
    if (_boostSink) {
        _boostSink(itemType, number);
        return;
    }
    if (GameManager* gameManager = GameManager::instance()) gameManager->AddBoot(itemType, number);
}

}  // namespace KorvProject
