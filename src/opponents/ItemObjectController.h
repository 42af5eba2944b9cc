#pragma once

#include "core/KorvEnums.h"
#include "platform/scene/Component.h"

#include <functional>
#include <string_view>

namespace KorvProject {

// One bonus item floating over the pitch: it sweeps from side to side while shown, and the
// kicked ball that touches it gives the player its boost (the ball at the footballer's foot,
// and anything else, passes through it).
class ItemObjectController : public KorvEngine::Component {
public:
    // Where the item's game events go (GameManager.SetAllStatus unless a test sets one).
    using AllStatusSink = std::function<void(AllStatus)>;
    // Where a collected boost goes (GameManager.AddBoot unless a test sets one).
    using BoostSink = std::function<void(ItemType, int)>;

    // The name of the kicked ball's body, the only thing that collects an item.
    static constexpr std::string_view kBallBodyName = "Player@Player_skin";

    // Sets the sweep direction.
    void SetStatus(ItemStatus status);
    // Shows or hides the item on the pitch.
    void Show(bool shown);
    // Sends the item's game events somewhere else (tests).
    void SetAllStatusSink(AllStatusSink sink);
    // Sends the collected boosts somewhere else (tests).
    void SetBoostSink(BoostSink sink);

    // The boost the item grants (set in the scene).
    ItemType itemType = ItemType::ExtraScore;
    // Its weight in the draw of the mission's item.
    float percent = 0.0f;
    // Uses of the boost one pick-up grants (set in the scene).
    int number = 1;
    // Sideways sweep speed, units per second (set in the scene).
    float speed = 2.0f;
    // Half width of the sweep: local x runs between -localAlphaX and +localAlphaX (set in the scene).
    float localAlphaX = 3.0f;
    // The sweep direction.
    ItemStatus currentStatus = ItemStatus::None;

protected:
    void Start() override;
    void Update(float dt) override;
    void OnTriggerEnter(KorvEngine::Collider& other) override;

private:
    static bool IsKickedBall(const KorvEngine::Collider& other);
    void Sweep(float dt);
    void MoveBy(float dx);
    void PickUp();
    void RaiseAllStatus(AllStatus status);
    void AddBoot();

    AllStatusSink _allStatusSink;
    BoostSink _boostSink;
};

}  // namespace KorvProject
