#include "player/MainCharacterController.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <ostream>

#include <climits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace KorvProject;
using KorvEngine::Scene;

namespace {

constexpr int kWholeMatch = INT_MAX;

using Events = std::vector<AllStatus>;
const Events kAllUnUse{AllStatus::PlayerUnUseExtraScore, AllStatus::PlayerUnUseFireBall, AllStatus::PlayerUnUseShield};

// A main character in a bare scene whose game events and boost changes are recorded.
class MainCharacterControllerTest : public ::testing::Test {
protected:
    MainCharacterControllerTest() {
        Scene::LoadBatch batch(scene);
        player = &scene.CreateObject("MainCharacter").AddComponent<MainCharacterController>();
        player->SetAllStatusSink([this](AllStatus status) { events.push_back(status); });
        player->BoostChange.Subscribe([this] { ++boostChanges; });
    }

    // Forgets what was recorded so far.
    void ResetRecords() {
        events.clear();
        boostChanges = 0;
    }

    // Gives the player the boosts, then forgets the records of doing so.
    void Own(std::vector<std::pair<ItemType, int>> owned) {
        for (const auto& [kind, count] : owned) player->AddBoot(kind, count);
        ResetRecords();
    }

    Scene scene;
    MainCharacterController* player = nullptr;
    Events events;
    int boostChanges = 0;
};

TEST_F(MainCharacterControllerTest, CreationStartsWithNothingArmedAndHidesEveryBoostEffect) {
    EXPECT_TRUE(player->dicUsedBoots.empty());
    EXPECT_TRUE(player->dicBoots.empty());
    EXPECT_EQ(events, kAllUnUse);
    EXPECT_EQ(boostChanges, 0);
}

TEST_F(MainCharacterControllerTest, AddBootAddsToTheStockAndKeepsTheFirstOrder) {
    ResetRecords();
    player->AddBoot(ItemType::Shield, 2);
    player->AddBoot(ItemType::ExtraScore, 1);
    player->AddBoot(ItemType::Shield, 3);

    EXPECT_EQ(player->GetAmountInvenBoot(ItemType::Shield), 5);
    EXPECT_EQ(player->GetAmountInvenBoot(ItemType::ExtraScore), 1);
    EXPECT_EQ(player->GetAmountInvenBoot(ItemType::FireBall), 0);
    EXPECT_EQ(player->dicBoots.begin()->first, ItemType::Shield);
    EXPECT_EQ(boostChanges, 3);
    EXPECT_TRUE(events.empty());
}

struct ArmCase {
    const char* name;
    ItemType kind;
    std::optional<int> owned;         // inventory entry before arming (none: no entry)
    std::optional<int> chargesBefore;  // armed entry before arming (none: not armed)
    std::optional<int> chargesAfter;   // armed entry after (none: not armed)
    int ownedAfter;
    int boostChanges;
};
// Names the case in test listings.
void PrintTo(const ArmCase& c, std::ostream* os) { *os << c.name; }

class MainCharacterArmTest : public MainCharacterControllerTest, public ::testing::WithParamInterface<ArmCase> {};

TEST_P(MainCharacterArmTest, ArmsOneOwnedBoostWithItsCharges) {
    const ArmCase& c = GetParam();
    if (c.owned) player->dicBoots[c.kind] = *c.owned;
    if (c.chargesBefore) player->dicUsedBoots[c.kind] = *c.chargesBefore;
    ResetRecords();

    player->UseBoot(c.kind);

    const auto armed = player->dicUsedBoots.find(c.kind);
    EXPECT_EQ(armed == player->dicUsedBoots.end() ? std::nullopt : std::optional<int>(armed->second), c.chargesAfter);
    EXPECT_EQ(player->GetAmountInvenBoot(c.kind), c.ownedAfter);
    EXPECT_EQ(boostChanges, c.boostChanges);
    EXPECT_TRUE(events.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MainCharacterArmTest,
    ::testing::Values(ArmCase{"ExtraScoreForTheWholeMatch", ItemType::ExtraScore, 2, std::nullopt, kWholeMatch, 1, 1},
                      ArmCase{"FireBallForTheWholeMatch", ItemType::FireBall, 1, std::nullopt, kWholeMatch, 0, 1},
                      ArmCase{"HardModeForTheWholeMatch", ItemType::HardMode, 1, std::nullopt, kWholeMatch, 0, 1},
                      ArmCase{"ShieldForThreeCharges", ItemType::Shield, 1, std::nullopt, 3, 0, 1},
                      ArmCase{"NoneOwned", ItemType::Shield, 0, std::nullopt, std::nullopt, 0, 0},
                      ArmCase{"NeverOwned", ItemType::FireBall, std::nullopt, std::nullopt, std::nullopt, 0, 0},
                      ArmCase{"AlreadyArmedWithCharges", ItemType::Shield, 2, 2, 2, 2, 0},
                      ArmCase{"SpentShieldIsArmedAgain", ItemType::Shield, 2, 0, 3, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainCharacterControllerTest, AShieldStopsThreeHitsAndTheThirdHidesIt) {
    Own({{ItemType::Shield, 1}});
    player->UseBoot(ItemType::Shield);
    ResetRecords();

    const std::vector<Events> eventsAfterHit{{}, {}, {AllStatus::PlayerUnUseShield}};
    for (int hit = 0; hit < 3; ++hit) {
        EXPECT_TRUE(player->ActiveBoot(ItemType::Shield)) << "hit " << hit;
        EXPECT_EQ(player->GetAmountActiveBoot(ItemType::Shield), 2 - hit);
        EXPECT_EQ(events, eventsAfterHit[hit]) << "hit " << hit;
        EXPECT_EQ(boostChanges, hit + 1);
    }

    EXPECT_FALSE(player->ActiveBoot(ItemType::Shield));  // the fourth hit is not prevented
    EXPECT_EQ(events, Events{AllStatus::PlayerUnUseShield});
    EXPECT_EQ(boostChanges, 3);
    EXPECT_TRUE(player->dicUsedBoots.contains(ItemType::Shield));
    EXPECT_TRUE(player->GetListActiveBoot().empty());
}

TEST_F(MainCharacterControllerTest, WholeMatchBoostsDoNotRunOutWithinAMatch) {
    Own({{ItemType::ExtraScore, 1}});
    player->UseBoot(ItemType::ExtraScore);
    ResetRecords();

    for (int nearMiss = 0; nearMiss < 1000; ++nearMiss) ASSERT_TRUE(player->ActiveBoot(ItemType::ExtraScore));

    EXPECT_EQ(player->GetAmountActiveBoot(ItemType::ExtraScore), kWholeMatch - 1000);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(boostChanges, 1000);
}

TEST_F(MainCharacterControllerTest, ASpentWholeMatchBoostRaisesItsUnUseEvent) {
    player->dicUsedBoots[ItemType::FireBall] = 1;
    player->dicUsedBoots[ItemType::HardMode] = 1;
    ResetRecords();

    EXPECT_TRUE(player->ActiveBoot(ItemType::FireBall));
    EXPECT_TRUE(player->ActiveBoot(ItemType::HardMode));  // hard mode has no event of its own

    EXPECT_EQ(events, Events{AllStatus::PlayerUnUseFireBall});
    EXPECT_EQ(boostChanges, 2);
}

TEST_F(MainCharacterControllerTest, AnUnarmedBoostDoesNotApply) {
    Own({{ItemType::FireBall, 3}});
    EXPECT_FALSE(player->ActiveBoot(ItemType::FireBall));
    EXPECT_EQ(player->GetAmountActiveBoot(ItemType::FireBall), 0);
    EXPECT_EQ(player->GetAmountInvenBoot(ItemType::FireBall), 3);
    EXPECT_EQ(boostChanges, 0);
    EXPECT_TRUE(events.empty());
}

struct DisarmCase {
    const char* name;
    ItemType kind;
    int chargesLeft;
    Events events;
};
// Names the case in test listings.
void PrintTo(const DisarmCase& c, std::ostream* os) { *os << c.name; }

class MainCharacterDisarmTest : public MainCharacterControllerTest,
                                public ::testing::WithParamInterface<DisarmCase> {};

TEST_P(MainCharacterDisarmTest, GivesBackExactlyOneBoostWhateverChargesWereLeft) {
    const DisarmCase& c = GetParam();
    Own({{c.kind, 1}});
    player->dicUsedBoots[c.kind] = c.chargesLeft;
    ResetRecords();

    player->UnUseBoot(c.kind);

    EXPECT_FALSE(player->dicUsedBoots.contains(c.kind));
    EXPECT_EQ(player->GetAmountInvenBoot(c.kind), 2);
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(boostChanges, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MainCharacterDisarmTest,
    ::testing::Values(DisarmCase{"FreshShield", ItemType::Shield, 3, {AllStatus::PlayerUnUseShield}},
                      DisarmCase{"SpentShield", ItemType::Shield, 0, {AllStatus::PlayerUnUseShield}},
                      DisarmCase{"FireBall", ItemType::FireBall, kWholeMatch, {AllStatus::PlayerUnUseFireBall}},
                      DisarmCase{"ExtraScore", ItemType::ExtraScore, 7, {AllStatus::PlayerUnUseExtraScore}},
                      DisarmCase{"HardModeHasNoEvent", ItemType::HardMode, kWholeMatch, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainCharacterControllerTest, DisarmingAKindThatIsNotArmedChangesNothing) {
    Own({{ItemType::Shield, 1}});
    player->UnUseBoot(ItemType::Shield);
    EXPECT_EQ(player->GetAmountInvenBoot(ItemType::Shield), 1);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(boostChanges, 0);
}

TEST_F(MainCharacterControllerTest, ArmingAndDisarmingInTheShopLeavesTheStockAsItWas) {
    Own({{ItemType::Shield, 1}});
    player->UseBoot(ItemType::Shield);
    EXPECT_EQ(player->GetAmountInvenBoot(ItemType::Shield), 0);
    player->UnUseBoot(ItemType::Shield);
    EXPECT_EQ(player->GetAmountInvenBoot(ItemType::Shield), 1);
    EXPECT_EQ(player->GetAmountActiveBoot(ItemType::Shield), 0);
}

TEST_F(MainCharacterControllerTest, TheEndOfAMatchDropsTheArmedBoostsWithoutGivingThemBack) {
    Own({{ItemType::ExtraScore, 1}, {ItemType::Shield, 1}});
    player->UseBoot(ItemType::Shield);
    player->UseBoot(ItemType::ExtraScore);
    ResetRecords();

    player->ClearUsedBoots();

    EXPECT_TRUE(player->dicUsedBoots.empty());
    EXPECT_EQ(player->GetAmountInvenBoot(ItemType::Shield), 0);
    EXPECT_EQ(player->GetAmountInvenBoot(ItemType::ExtraScore), 0);
    EXPECT_EQ(events, kAllUnUse);
    EXPECT_EQ(boostChanges, 0);
}

TEST_F(MainCharacterControllerTest, ClearingWithNothingArmedStillHidesEveryBoostEffect) {
    ResetRecords();
    player->ClearUsedBoots();
    EXPECT_EQ(events, kAllUnUse);
    EXPECT_EQ(boostChanges, 0);
}

TEST_F(MainCharacterControllerTest, TheActiveListKeepsTheArmingOrderAndLeavesOutSpentKinds) {
    Own({{ItemType::ExtraScore, 1}, {ItemType::FireBall, 1}, {ItemType::HardMode, 1}, {ItemType::Shield, 1}});
    player->UseBoot(ItemType::Shield);
    player->UseBoot(ItemType::HardMode);
    player->UseBoot(ItemType::ExtraScore);
    EXPECT_EQ(player->GetListActiveBoot(),
              (std::vector<ItemType>{ItemType::Shield, ItemType::HardMode, ItemType::ExtraScore}));

    for (int hit = 0; hit < 3; ++hit) player->ActiveBoot(ItemType::Shield);
    player->UseBoot(ItemType::FireBall);

    EXPECT_EQ(player->GetListActiveBoot(),
              (std::vector<ItemType>{ItemType::HardMode, ItemType::ExtraScore, ItemType::FireBall}));
}

// What a save outside a result keeps: exactly what disarming every armed kind would give back
// (one boost each, a spent shield too), in the inventory's order, while the match is untouched.
TEST_F(MainCharacterControllerTest, TheInventoryWithArmedGivenBackIsWhatDisarmingWouldLeave) {
    Own({{ItemType::ExtraScore, 2}, {ItemType::Shield, 1}, {ItemType::FireBall, 1}});
    player->UseBoot(ItemType::Shield);
    player->UseBoot(ItemType::FireBall);
    for (int fall = 0; fall < 3; ++fall) player->ActiveBoot(ItemType::Shield);
    ResetRecords();
    const MainCharacterController::BootMap armed = player->dicUsedBoots;
    const MainCharacterController::BootMap owned = player->dicBoots;

    const MainCharacterController::BootMap kept = player->InventoryWithArmedGivenBack();

    EXPECT_EQ(player->dicUsedBoots, armed);
    EXPECT_EQ(player->dicBoots, owned);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(boostChanges, 0);
    player->UnUseBoot(ItemType::Shield);
    player->UnUseBoot(ItemType::FireBall);
    EXPECT_EQ(kept, player->dicBoots);
    EXPECT_EQ((std::vector<std::pair<ItemType, int>>(kept.begin(), kept.end())),
              (std::vector<std::pair<ItemType, int>>{{ItemType::ExtraScore, 2}, {ItemType::Shield, 1},
                                                     {ItemType::FireBall, 1}}));
}

}  // namespace
