/*
 * Checks the mission table: what it derives from each row on loading, how rows are grouped by
 * mission number, and how missions are drawn at random. Loading fills a master list of distinct
 * numbers per difficulty and a working copy of it. Each draw takes a number out of the copy, and
 * an empty copy is refilled from the master. Fixed seeds make the draws repeatable.
 */
#include "config/ConfigMission.h"

#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace KorvProject;

namespace {

constexpr const char* kHeader =
    "iD\tmission\tmType\ttype\tpoolIndex\tspeed\tpX\tpY\tpZ\trangeAttack\trangeSlide\tspeedSlide\talphaZSlide\n";

// One mission row: the given key, mission number, difficulty and kind, the rest fixed.
std::string Row(int iD, int mission, int mType, int type) {
    // The position (-2.25, 0, 40.5) uses values that a float holds exactly, so a test can compare
    // the vector with ==.
    return std::to_string(iD) + "\t" + std::to_string(mission) + "\t" + std::to_string(mType) + "\t" +
           std::to_string(type) + "\t2\t6.5\t-2.25\t0\t40.5\t8\t5\t12\t-1.5\n";
}

// Easy missions 3, 5, 3, 7 (mission 3 has two rows), a tutorial mission 0, a Normal mission 9
// and no Hard mission; a comment line between the rows.
class ConfigMissionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The keys run from 1 to 6 while the missions are 0, 3, 5, 3, 7 and 9, so a look-up that
        // confused key and mission number would show.
        table.LoadFromString(std::string(kHeader) + Row(1, 0, -1, 0) + Row(2, 3, 0, 0) + Row(3, 5, 0, 1) +
                             "// the second row of mission 3\n" + Row(4, 3, 0, 1) + Row(5, 7, 0, 0) +
                             Row(6, 9, 1, 0));
    }
    ConfigMission table;
    KorvEngine::Random random{42};
};

TEST_F(ConfigMissionTest, DerivesPositionKindAndDifficultyOfEveryRow) {
    ASSERT_EQ(table.count(), 6);
    const ConfigMissionRecord* row = table.FindRecordByIndex<int32_t>("iD", 3);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->PositionSpawn, glm::vec3(-2.25f, 0.0f, 40.5f));
    EXPECT_EQ(row->enemyType, EnemyType::Obstruction);
    EXPECT_EQ(row->missionType, MissionType::Easy);
    EXPECT_FLOAT_EQ(row->alphaZSlide, -1.5f);
    EXPECT_EQ(table.FindRecordByIndex<int32_t>("iD", 1)->missionType, MissionType::Tutorial);
    EXPECT_EQ(table.FindRecordByIndex<int32_t>("iD", 6)->missionType, MissionType::Normal);
}

TEST(ConfigMission, ValuesOutsideTheEnumerationsKeepTheDefaults) {
    ConfigMission table;
    // Difficulty 7 and kind 5 match no enumerator, so the record keeps Easy and Enemy, and mission
    // 4 is listed among the easy ones as a result.
    table.LoadFromString(std::string(kHeader) + Row(1, 4, 7, 5));
    EXPECT_EQ(table.records()[0].missionType, MissionType::Easy);
    EXPECT_EQ(table.records()[0].enemyType, EnemyType::Enemy);
    EXPECT_EQ(table.missionEasy(), std::vector<int32_t>{4});
}

TEST_F(ConfigMissionTest, GivesTheRowsOfOneMissionInFileOrder) {
    const std::vector<const ConfigMissionRecord*> rows = table.GetConfigMissionByMission(3);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->iD, 2);
    EXPECT_EQ(rows[1]->iD, 4);
    EXPECT_TRUE(table.GetConfigMissionByMission(42).empty());
}

TEST_F(ConfigMissionTest, MasterListsHoldDistinctNumbersInOrderOfFirstAppearance) {
    // Mission 3 has two rows but one place in the list, so the second row does not give it a
    // second place in the draw.
    EXPECT_EQ(table.missionEasy(), (std::vector<int32_t>{3, 5, 7}));
    EXPECT_EQ(table.missionNormal(), std::vector<int32_t>{9});
    EXPECT_TRUE(table.missionHard().empty());
    EXPECT_EQ(table.tempEasy(), table.missionEasy());
}

TEST_F(ConfigMissionTest, DrawsEveryEasyMissionOnceThenRefills) {
    std::vector<int32_t> drawn;
    for (int i = 0; i < 3; ++i) drawn.push_back(table.GetRandomMission(MissionType::Easy, random));
    // The order of the draws depends on the generator; sorting leaves only the claim that no
    // mission is repeated or missed.
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (std::vector<int32_t>{3, 5, 7}));
    EXPECT_TRUE(table.tempEasy().empty());

    const int32_t fourth = table.GetRandomMission(MissionType::Easy, random);
    EXPECT_TRUE(fourth == 3 || fourth == 5 || fourth == 7) << fourth;
    EXPECT_EQ(table.tempEasy().size(), 2u) << "the bag was refilled, then one drawn";
    // The number just drawn is out of the refilled list, so the two left are the other two.
    EXPECT_EQ(std::count(table.tempEasy().begin(), table.tempEasy().end(), fourth), 0);
    EXPECT_EQ(table.missionEasy(), (std::vector<int32_t>{3, 5, 7})) << "the master list stays";
}

TEST_F(ConfigMissionTest, TutorialAndEmptyDifficultiesDrawZero) {
    EXPECT_EQ(table.GetRandomMission(MissionType::Tutorial, random), 0);
    EXPECT_EQ(table.GetRandomMission(MissionType::Tutorial), 0);
    EXPECT_EQ(table.GetRandomMission(MissionType::Hard, random), 0);
    // A value outside the enumeration draws 0, just like a difficulty without missions.
    EXPECT_EQ(table.GetRandomMission(static_cast<MissionType>(9), random), 0);
    // Normal holds mission 9 alone, so the result is certain whichever generator draws.
    EXPECT_EQ(table.GetRandomMission(MissionType::Normal), 9) << "ConfigManager's generator";
}

TEST_F(ConfigMissionTest, TheSameSeedDrawsTheSameOrder) {
    ConfigMission other;
    other.LoadFromString(std::string(kHeader) + Row(2, 3, 0, 0) + Row(3, 5, 0, 1) + Row(5, 7, 0, 0));
    KorvEngine::Random first{7};
    KorvEngine::Random second{7};
    // Six draws go through the three easy missions twice, so the refill has to repeat as well. The
    // second table lacks the duplicate row of mission 3, which shows that the draw depends on the
    // distinct numbers and not on the rows.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(table.GetRandomMission(MissionType::Easy, first), other.GetRandomMission(MissionType::Easy, second));
    }
}

}  // namespace
