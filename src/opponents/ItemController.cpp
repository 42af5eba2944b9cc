/*
 * Decides at each mission load whether a boost item appears and which one. A chance draw and the
 * match's item limit come first, then a draw weighted by each item's own percent picks the one to
 * show. Those weights start from the percents list and are dealt out anew by ApplyNewPercents when
 * a scarce boost is named.
 */
#include "opponents/ItemController.h"

#include "core/GameManager.h"
#include "opponents/ItemObjectController.h"
#include "platform/scene/Scene.h"

#include <numeric>

namespace KorvProject {

void ItemController::ApplyNewPercents() {
    const GameManager* gameManager = GameManager::instance();
    ApplyNewPercentsFor(gameManager == nullptr ? IndexItemNotEnough::None : gameManager->indexItemNotEnough);
}

// The enum value serves as the item's index. The scarce item takes percents[0], which must be the
// largest weight for it to be favoured. The other two share percents[1] and percents[2] at random:
// a = 1 gives them in order, a = 2 swaps them, since 3 - a is the other index. An index outside 0
// to 2 or a short list leaves the weights as they were.
void ItemController::ApplyNewPercentsFor(IndexItemNotEnough scarce) {
    const int f = static_cast<int>(scarce);
    if (f < 0 || f > 2 || itemObjectController.size() < 3 || percents.size() < 3) return;
    const int a = scene().random().RangeInclusive(1, 2);
    const auto item = [this](int index) { return itemObjectController[static_cast<std::size_t>(index)].get(); };
    // The two remaining indices: 1 and 2 for f = 0, 0 and 2 for f = 1, 0 and 1 for f = 2.
    const int lower = f == 0 ? 1 : 0;
    const int higher = f == 2 ? 1 : 2;
    if (ItemObjectController* favoured = item(f)) favoured->percent = percents[0];
    if (ItemObjectController* first = item(lower)) first->percent = percents[static_cast<std::size_t>(a)];
    if (ItemObjectController* second = item(higher)) second->percent = percents[static_cast<std::size_t>(3 - a)];
}

void ItemController::PlayerReplay() { currentItems = 0; }

void ItemController::LoadMission() { CreateItem(); }

void ItemController::CreateItem() {
    // Hiding comes before the early returns, so the last mission's item disappears even when no
    // new one is created.
    HideAll();
    if (!ChanceSucceeds() || !MatchHasItemsLeft()) return;
    ++currentItems;
    RaiseAllStatus(AllStatus::CreateItem);
    const std::size_t chosen = DrawIndex();
    if (chosen >= itemObjectController.size()) return;
    if (ItemObjectController* item = itemObjectController[chosen].get()) item->Show(true);
}

void ItemController::SetAllStatusSink(AllStatusSink sink) { _allStatusSink = std::move(sink); }

void ItemController::Awake() {
    sumPercent = std::accumulate(percents.begin(), percents.end(), 0.0f);
    GiveStartingWeights();
}

// Until the saved profile names the scarce boost, each item weighs what percents gives its place.
void ItemController::GiveStartingWeights() {
    for (std::size_t i = 0; i < itemObjectController.size(); ++i) {
        ItemObjectController* item = itemObjectController[i].get();
        if (item != nullptr) item->percent = i < percents.size() ? percents[i] : 0.0f;
    }
}

void ItemController::HideAll() {
    for (const KorvEngine::Ref<ItemObjectController>& item : itemObjectController) {
        if (item.get() != nullptr) item->Show(false);
    }
}

// A draw of 0 to 99 at most percent: percent 30 gives 31 chances in 100.
bool ItemController::ChanceSucceeds() {
    return static_cast<float>(scene().random().RangeInclusive(0, 99)) <= percent;
}

bool ItemController::MatchHasItemsLeft() const { return currentItems < maxItems; }

// The item is drawn by the items' own weights, so the boost the player is short of is favoured.
std::size_t ItemController::DrawIndex() {
    // With weights 50, 30 and 20, w = 65 passes the first running sum of 50 and stops at 80,
    // giving index 1. An empty list falls through to 0, which CreateItem rejects by its size
    // check.
    const float w = scene().random().Range(0.0f, SumOfItemWeights());
    float running = 0.0f;
    for (std::size_t i = 0; i < itemObjectController.size(); ++i) {
        const ItemObjectController* item = itemObjectController[i].get();
        running += item == nullptr ? 0.0f : item->percent;
        if (w <= running) return i;
    }
    return 0;
}

// Added up afresh for each draw because ApplyNewPercentsFor can change the weights.
float ItemController::SumOfItemWeights() const {
    float sum = 0.0f;
    for (const KorvEngine::Ref<ItemObjectController>& item : itemObjectController) {
        if (item.get() != nullptr) sum += item->percent;
    }
    return sum;
}

void ItemController::RaiseAllStatus(AllStatus status) {
    if (_allStatusSink) {
        _allStatusSink(status);
        return;
    }
    if (GameManager* gameManager = GameManager::instance()) gameManager->SetAllStatus(status);
}

}  // namespace KorvProject
