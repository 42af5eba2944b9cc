/*
 * Pins the numbers, names and name parsing of the game's enumerations. A typed suite runs the same
 * checks for each EnumRange in SharedEnums, comparing the range written there with what AllValues,
 * ToString and TryParse answer. The plain tests after it fix single numbers and spellings, and the
 * offsets by which one enumeration turns into another through a cast. The tests share no state, so
 * their order does not matter.
 */
#include "core/KorvEnums.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

using namespace KorvProject;

namespace {

// Gives a plain number for any enumeration, so that the tests can do arithmetic on it and a failed
// check prints a readable value.
template <typename E>
int32_t ValueOf(E value) {
    return static_cast<int32_t>(value);
}

// One enumeration and the first and last value the game gives it; every enumeration of the
// game's vocabulary runs from its first to its last value without gaps.
template <typename E, int32_t First, int32_t Last>
struct EnumRange {
    using Enum = E;
    // Both ends are inclusive and first may be negative: MissionType runs from -1 to 2, which
    // makes 2 - (-1) + 1 = 4 members.
    static constexpr int32_t first = First;
    static constexpr int32_t last = Last;
};

using SharedEnums = ::testing::Types<
    EnumRange<GameStatus, 0, 14>, EnumRange<AllStatus, 0, 66>, EnumRange<PlayerStatus, 0, 15>,
    EnumRange<MainCharacterStatus, 0, 10>, EnumRange<EnemyStatus, 0, 9>, EnumRange<BallStatus, 0, 7>,
    EnumRange<TeamBStatus, 0, 5>, EnumRange<GoalKeeperStatus, 0, 17>, EnumRange<RefereeStatus, 0, 5>,
    EnumRange<CameraStatus, 0, 2>, EnumRange<GoalStatus, 0, 4>, EnumRange<ItemStatus, 0, 2>,
    EnumRange<EnemyType, 0, 1>, EnumRange<MissionType, -1, 2>, EnumRange<ePositionCollider, -1, 8>,
    EnumRange<EnemyDetectScore, 0, 5>, EnumRange<GameScoreStatus, 1, 2>, EnumRange<Warning, 0, 0>,
    EnumRange<LevelCup, 0, 5>, EnumRange<ItemType, 0, 3>, EnumRange<IndexItemNotEnough, -1, 2>,
    EnumRange<KorvMessageType, 0, 2>>;

template <typename Range>
class KorvEnumsTable : public ::testing::Test {};
// An enumeration added to SharedEnums gets all the TYPED_TESTs below without further code.
TYPED_TEST_SUITE(KorvEnumsTable, SharedEnums);

TYPED_TEST(KorvEnumsTable, ListsEveryMemberFromFirstToLastInOrder) {
    using E = typename TypeParam::Enum;
    const auto values = AllValues<E>();
    ASSERT_EQ(values.size(), static_cast<size_t>(TypeParam::last - TypeParam::first + 1));
    // With the size already fixed, comparing by index catches gaps, duplicates and reordering. For
    // ePositionCollider, index 0 must hold -1 and index 9 must hold 8.
    for (size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(ValueOf(values[i]), TypeParam::first + static_cast<int32_t>(i)) << "at index " << i;
    }
}

TYPED_TEST(KorvEnumsTable, EveryMemberRoundTripsThroughItsName) {
    using E = typename TypeParam::Enum;
    for (E value : AllValues<E>()) {
        const std::string_view name = ToString(value);
        ASSERT_FALSE(name.empty()) << "value " << ValueOf(value) << " has no name";
        // Starts one past the last member, so a TryParse that returned true without writing its
        // result would fail the comparison below.
        E parsed = static_cast<E>(TypeParam::last + 1);
        ASSERT_TRUE(TryParse(name, parsed)) << name;
        EXPECT_EQ(parsed, value) << name;
    }
}

TYPED_TEST(KorvEnumsTable, ValuesOutsideTheEnumerationHaveNoName) {
    using E = typename TypeParam::Enum;
    // Zero is not a special case: GameScoreStatus begins at 1, so its 0 must have no name either.
    EXPECT_EQ(ToString(static_cast<E>(TypeParam::first - 1)), "");
    EXPECT_EQ(ToString(static_cast<E>(TypeParam::last + 1)), "");
    EXPECT_EQ(ToString(static_cast<E>(INT32_MIN)), "");
}

TEST(KorvEnumsTest, ValuesTheGameReliesOn) {
    EXPECT_EQ(ValueOf(GameStatus::ShowAds), 14);
    EXPECT_EQ(ValueOf(AllStatus::EndMission), 66);
    EXPECT_EQ(ValueOf(AllStatus::GameTimeOut), 41);
    EXPECT_EQ(AllValues<AllStatus>().size(), 67u);
    EXPECT_EQ(ValueOf(GameScoreStatus::Normal), 1);
    EXPECT_EQ(ValueOf(GameScoreStatus::Double), 2);
    EXPECT_EQ(ValueOf(MissionType::Tutorial), -1);
    EXPECT_EQ(ValueOf(ePositionCollider::Miss), -1);
    // Count is itself a member with a name, so a loop over AllValues<LevelCup>() meets it after
    // the values 0 to 4.
    EXPECT_EQ(ValueOf(LevelCup::Count), 5);
    EXPECT_EQ(ValueOf(IndexItemNotEnough::None), -1);
}

TEST(KorvEnumsTest, NamesAreTheMemberSpellings) {
    EXPECT_EQ(ToString(AllStatus::PlayerBumpWarter), "PlayerBumpWarter");
    EXPECT_EQ(ToString(AllStatus::PlayerUnUseShield), "PlayerUnUseShield");
    EXPECT_EQ(ToString(ItemType::Shield), "Shield");
    EXPECT_EQ(ToString(GameStatus::BoostShop), "BoostShop");
    EXPECT_EQ(ToString(LevelCup::GoldCup), "GoldCup");
    EXPECT_EQ(ToString(KorvMessageType::OKBtnOnly), "OKBtnOnly");
    EXPECT_EQ(ToString(ePositionCollider::Miss), "Miss");
}

// The keeper's claws and their events follow the nine goal zones in the same row-major order.
TEST(KorvEnumsTest, KeeperClawsAndClawEventsFollowTheGoalZones) {
    int zones = 0;
    for (ePositionCollider zone : AllValues<ePositionCollider>()) {
        // Miss is -1, so the offsets would land on 3 and 21, just before the first claw and the
        // first claw event.
        if (zone == ePositionCollider::Miss) continue;
        ++zones;
        const std::string zoneName(ToString(zone));
        // Zone 0 becomes keeper status 4 and zone 8 becomes 12; the event offset below gives 22 to
        // 30. Inserting a member before either block breaks these casts.
        const auto claw = static_cast<GoalKeeperStatus>(ValueOf(zone) + 4);
        EXPECT_EQ(ToString(claw), "Claw" + zoneName);
        const auto clawEvent = static_cast<AllStatus>(ValueOf(zone) + 22);
        EXPECT_EQ(ToString(clawEvent), "GoalKeeperClaw" + zoneName);
    }
    // Without this count the test would also pass if the loop had visited no zone.
    EXPECT_EQ(zones, 9);
}

// The scarce-item index counts the collectable boosts from 0: one below the boost kind.
TEST(KorvEnumsTest, ScarceItemIndexIsOneBelowTheBoostKindOfTheSameName) {
    EXPECT_EQ(ValueOf(IndexItemNotEnough::Shield), 2);
    EXPECT_EQ(ValueOf(ItemType::Shield), 3);
    for (IndexItemNotEnough index : AllValues<IndexItemNotEnough>()) {
        if (index == IndexItemNotEnough::None) continue;
        // HardMode is 0 while the expected kind is at least 1, so an unwritten result cannot pass.
        ItemType kind = ItemType::HardMode;
        ASSERT_TRUE(TryParse(ToString(index), kind)) << ToString(index);
        EXPECT_EQ(ValueOf(kind), ValueOf(index) + 1) << ToString(index);
    }
}

TEST(KorvEnumsTest, TryParseRefusesAnythingButAnExactMemberName) {
    // The near misses cover case, surrounding white space, a number, a longer word and a member of
    // another enumeration. The last entry has an explicit length of 7, which keeps the terminating
    // zero as part of the name.
    const std::string_view refused[] = {
        "shield", "SHIELD", " Shield", "Shield ", "Shield\n", "", "3", "Shields",
        "PlayerBumpWarter", std::string_view("Shield\0", 7),
    };
    for (std::string_view name : refused) {
        // FireBall differs from Shield, the name most entries resemble, so a write made before the
        // refusal would show.
        ItemType kind = ItemType::FireBall;
        EXPECT_FALSE(TryParse(name, kind)) << "'" << name << "'";
        EXPECT_EQ(kind, ItemType::FireBall) << "out changed by '" << name << "'";
    }
}

}  // namespace
