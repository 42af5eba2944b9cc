#include "opponents/ItemController.h"

#include "opponents/ItemObjectController.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

using namespace KorvProject;

namespace {

// The item spawner with its three items (extra score, fire ball, shield), its game events
// recorded.
struct ItemControllerTest : ::testing::Test {
    KorvEngine::Scene scene;
    ItemController* items = nullptr;
    std::array<ItemObjectController*, 3> objects{};
    std::vector<AllStatus> events;

    ItemControllerTest() { Build({50.0f, 30.0f, 20.0f}, 100.0f, 3); }

    void Build(std::vector<float> percents, float percent, int maxItems) {
        KorvEngine::Scene::LoadBatch batch(scene);
        KorvEngine::GameObject& holder = scene.CreateObject("Items");
        items = &holder.AddComponent<ItemController>();
        items->percents = std::move(percents);
        items->percent = percent;
        items->maxItems = maxItems;
        items->SetAllStatusSink([this](AllStatus status) { events.push_back(status); });
        for (std::size_t i = 0; i < objects.size(); ++i) {
            KorvEngine::GameObject& object = scene.CreateObject(std::string(ItemController::kItemNames[i]), &holder);
            objects[i] = &object.AddComponent<ItemObjectController>();
            objects[i]->itemType = ItemController::kItemTypes[i];
            items->itemObjectController.emplace_back(objects[i]);
            object.SetActive(false);
        }
    }

    // How many items are shown.
    int Shown() const {
        return static_cast<int>(std::count_if(objects.begin(), objects.end(),
                                              [](const ItemObjectController* item) { return item->gameObject().activeSelf(); }));
    }

    // The index of the item shown (-1: none).
    int ShownIndex() const {
        for (std::size_t i = 0; i < objects.size(); ++i) {
            if (objects[i]->gameObject().activeSelf()) return static_cast<int>(i);
        }
        return -1;
    }

    int Cues(AllStatus status) const { return static_cast<int>(std::count(events.begin(), events.end(), status)); }

    // How often each item is chosen over many mission loads of a long match.
    std::array<int, 3> ChosenOver(int loads) {
        items->maxItems = loads;
        std::array<int, 3> chosen{};
        for (int i = 0; i < loads; ++i) {
            items->LoadMission();
            if (ShownIndex() >= 0) ++chosen[static_cast<std::size_t>(ShownIndex())];
        }
        return chosen;
    }
};

TEST_F(ItemControllerTest, WithMaxItemsZeroNoItemIsEverShownAndNoCreateItemCueRaised) {
    items->maxItems = 0;
    for (int i = 0; i < 50; ++i) items->LoadMission();
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(Cues(AllStatus::CreateItem), 0);
}

TEST_F(ItemControllerTest, AMatchThatHasCreatedMaxItemsCreatesNoneUntilTheNextMatch) {
    items->maxItems = 2;
    items->LoadMission();
    EXPECT_EQ(Shown(), 1);
    // Not touched: hidden at the next load, and it counts all the same.
    items->LoadMission();
    EXPECT_EQ(Shown(), 1);
    items->LoadMission();
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(items->CurrentItems(), 2);
    EXPECT_EQ(Cues(AllStatus::CreateItem), 2);
    items->PlayerReplay();
    items->LoadMission();
    EXPECT_EQ(Shown(), 1);
    EXPECT_EQ(Cues(AllStatus::CreateItem), 3);
}

// The chance draw is 0 to 99 against "at most percent": 0 still gives 1 in 100, 30 gives 31.
TEST_F(ItemControllerTest, TheChanceOfAnItemIsOneMoreInAHundredThanPercent) {
    struct Case {
        float percent;
        double low, high;  // the share of loads with an item
    };
    for (const Case c : {Case{0.0f, 0.003, 0.02}, Case{30.0f, 0.28, 0.34}, Case{99.0f, 1.0, 1.0}}) {
        SCOPED_TRACE(c.percent);
        items->percent = c.percent;
        items->PlayerReplay();
        const std::array<int, 3> chosen = ChosenOver(4000);
        const double share = (chosen[0] + chosen[1] + chosen[2]) / 4000.0;
        EXPECT_GE(share, c.low);
        EXPECT_LE(share, c.high);
    }
}

// Until the profile is read, the items weigh what percents gives their places.
TEST_F(ItemControllerTest, BeforeTheProfileIsReadTheItemsAreDrawnByTheStartingWeights) {
    EXPECT_EQ(items->sumPercent, 100.0f);
    EXPECT_EQ(objects[0]->percent, 50.0f);
    EXPECT_EQ(objects[1]->percent, 30.0f);
    EXPECT_EQ(objects[2]->percent, 20.0f);
    const std::array<int, 3> chosen = ChosenOver(3000);
    EXPECT_NEAR(chosen[0] / 3000.0, 0.5, 0.04);
    EXPECT_NEAR(chosen[1] / 3000.0, 0.3, 0.04);
    EXPECT_NEAR(chosen[2] / 3000.0, 0.2, 0.04);
}

// The boost the player is short of gets the first weight, and the draw follows the items' own
// weights: with the shield scarce it is the item most often shown.
TEST_F(ItemControllerTest, TheScarceBoostIsTheItemMostOftenDrawn) {
    for (const IndexItemNotEnough scarce : {IndexItemNotEnough::ExtraScore, IndexItemNotEnough::FireBall, IndexItemNotEnough::Shield}) {
        SCOPED_TRACE(static_cast<int>(scarce));
        items->ApplyNewPercentsFor(scarce);
        const std::size_t favoured = static_cast<std::size_t>(scarce);
        items->PlayerReplay();
        const std::array<int, 3> chosen = ChosenOver(3000);
        EXPECT_NEAR(chosen[favoured] / 3000.0, 0.5, 0.04);
        for (std::size_t other = 0; other < 3; ++other) {
            if (other != favoured) {
                EXPECT_LT(chosen[other], chosen[favoured]);
            }
        }
    }
}

TEST_F(ItemControllerTest, TheOtherTwoItemsShareTheOtherWeightsEitherWayRound) {
    int shieldHigher = 0;
    for (int i = 0; i < 200; ++i) {
        items->ApplyNewPercentsFor(IndexItemNotEnough::ExtraScore);
        ASSERT_EQ(objects[0]->percent, 50.0f);
        const std::vector<float> others = {std::min(objects[1]->percent, objects[2]->percent),
                                           std::max(objects[1]->percent, objects[2]->percent)};
        ASSERT_EQ(others, (std::vector<float>{20.0f, 30.0f}));
        if (objects[2]->percent == 30.0f) ++shieldHigher;
    }
    EXPECT_GT(shieldHigher, 60);
    EXPECT_LT(shieldHigher, 140);
}

TEST_F(ItemControllerTest, NoScarceBoostLeavesTheWeightsAsTheyAre) {
    items->ApplyNewPercentsFor(IndexItemNotEnough::Shield);
    const std::array<float, 3> before = {objects[0]->percent, objects[1]->percent, objects[2]->percent};
    items->ApplyNewPercentsFor(IndexItemNotEnough::None);
    EXPECT_EQ((std::array<float, 3>{objects[0]->percent, objects[1]->percent, objects[2]->percent}), before);
}

}  // namespace
