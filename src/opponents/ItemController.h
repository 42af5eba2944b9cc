#pragma once

#include "core/KorvEnums.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <array>
#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace KorvProject {

class ItemObjectController;

// Decides at each mission load whether a bonus item floats on the pitch, and which one.
class ItemController : public KorvEngine::Component {
public:
    // Where the controller's game events go (GameManager.SetAllStatus unless a test sets one).
    using AllStatusSink = std::function<void(AllStatus)>;

    // The item objects' names (their scene values are under them), in the list's order.
    static constexpr std::array<std::string_view, 3> kItemNames = {"ItemExtraScore", "ItemFireBall", "ItemShield"};
    // The boost each of them grants, in the same order.
    static constexpr std::array<ItemType, 3> kItemTypes = {ItemType::ExtraScore, ItemType::FireBall, ItemType::Shield};

    // Favours the boost the player is short of in the items' weights.
    void ApplyNewPercents();
    // The same for a given scarce boost (the one the saved profile names).
    void ApplyNewPercentsFor(IndexItemNotEnough scarce);
    // Starts counting the items of a new match from zero.
    void PlayerReplay();
    // May show one item for the coming step.
    void LoadMission();
    // Hides every item, then may show one: by chance, while the match has items left.
    void CreateItem();
    // Sends the controller's game events somewhere else (tests).
    void SetAllStatusSink(AllStatusSink sink);
    // Items created so far in this match.
    int CurrentItems() const { return currentItems; }

    // The item objects: extra score, fire ball, shield (set in the scene).
    std::vector<KorvEngine::Ref<ItemObjectController>> itemObjectController;
    // Chance in percent that a mission load creates an item (set in the scene).
    float percent = 30.0f;
    // The items' starting weights in the draw, in the list's order (set in the scene).
    std::vector<float> percents{50.0f, 30.0f, 20.0f};
    // Sum of percents.
    float sumPercent = 0.0f;
    // Most items created in one match (set in the scene).
    int maxItems = 3;

protected:
    void Awake() override;

private:
    void GiveStartingWeights();
    void HideAll();
    bool ChanceSucceeds();
    bool MatchHasItemsLeft() const;
    std::size_t DrawIndex();
    float SumOfItemWeights() const;
    void RaiseAllStatus(AllStatus status);

    int currentItems = 0;
    AllStatusSink _allStatusSink;
};

}  // namespace KorvProject
