/*
 * Checks how a score is turned into a cup: the highest row whose score is reached gives the level,
 * its icon and its threshold, and the row after it gives the next threshold and icon. The
 * parameterised cases put each score to the same five-row table, and the single tests cover names
 * by row position, ids beyond the levels and a table without rows.
 */
#include "config/ConfigLevelCup.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

using namespace KorvProject;

namespace {

// The cup rows (iD: score) (0: 0), (1: 100), (2: 300), (3: 600), (4: 1000).
constexpr const char* kCups =
    "iD\tscore\ticon\tnameCup\n"
    "// iD 0 is the start level\n"
    "0\t0\tTrophyNone\tNo cup\n"
    "1\t100\tTrophySteel\tSteel cup\n"
    "2\t300\tTrophyBronze\tBronze cup\n"
    "3\t600\tTrophySilver\tSilver cup\n"
    "4\t1000\tTrophyGold\tGold cup\n";

struct CupCase {
    int32_t score;
    LevelCup level;
    std::string icon;
    int32_t current;
    int32_t next;
    std::string nextIcon;
};
// Names the case in test listings.
void PrintTo(const CupCase& c, std::ostream* os) { *os << "score " << c.score; }

class ConfigLevelCupLookUps : public ::testing::TestWithParam<CupCase> {
protected:
    void SetUp() override { table.LoadFromString(kCups); }
    ConfigLevelCup table;
};

TEST_P(ConfigLevelCupLookUps, AnswerForTheCupAScoreReaches) {
    const CupCase& c = GetParam();
    EXPECT_EQ(table.DetectLevelCup(c.score), c.level);
    EXPECT_EQ(table.GetIconCup(c.score), c.icon);
    EXPECT_EQ(table.GetScoreCurCup(c.score), c.current);
    EXPECT_EQ(table.GetScoreNexCup(c.score), c.next);
    EXPECT_EQ(table.GetIconNextCup(c.score), c.nextIcon);
}

// A threshold counts as reached, so 100 is already Steel, while 599 is still Bronze with 600 next.
// From 1000 on the last row is also its own next cup, which keeps the next score at 1000 and the
// next icon at TrophyGold. Below the first row, -5 reaches nothing: the current score is -10, the
// next 0 and the next icon TrophySteel.
INSTANTIATE_TEST_SUITE_P(
    Scores, ConfigLevelCupLookUps,
    ::testing::Values(CupCase{50, LevelCup::FirstStart, "TrophyNone", 0, 100, "TrophySteel"},
                      CupCase{0, LevelCup::FirstStart, "TrophyNone", 0, 100, "TrophySteel"},
                      CupCase{100, LevelCup::SteelCup, "TrophySteel", 100, 300, "TrophyBronze"},
                      CupCase{599, LevelCup::BronzeCup, "TrophyBronze", 300, 600, "TrophySilver"},
                      CupCase{1000, LevelCup::GoldCup, "TrophyGold", 1000, 1000, "TrophyGold"},
                      CupCase{250000, LevelCup::GoldCup, "TrophyGold", 1000, 1000, "TrophyGold"},
                      CupCase{-5, LevelCup::FirstStart, "", -10, 0, "TrophySteel"}));

TEST(ConfigLevelCup, NamesCupsByRowPosition) {
    ConfigLevelCup table;
    table.LoadFromString(kCups);
    EXPECT_EQ(table.GetCupName(0), "No cup");
    EXPECT_EQ(table.GetCupName(4), "Gold cup");
    EXPECT_EQ(table.records()[3].levelCup, LevelCup::SilverCup);

    // Positions 5 and -1 lie just outside the five rows 0 to 4; each gives an empty name and one
    // warning, hence the count of 2.
    KorvEngine::LogCapture log;
    KorvEngine::Log::SetConsoleEnabled(false);
    EXPECT_EQ(table.GetCupName(5), "");
    EXPECT_EQ(table.GetCupName(-1), "");
    KorvEngine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(log.Count(KorvEngine::LogLevel::Warning), 2);
}

TEST(ConfigLevelCup, AnIdOutsideTheLevelsStaysFirstStart) {
    ConfigLevelCup table;
    // Id 9 matches no level, so its row keeps FirstStart. A score of 60 reaches that row's 50 and
    // still reports FirstStart, though the row can be found by its id.
    table.LoadFromString("iD\tscore\ticon\tnameCup\n0\t0\ta\tA\n9\t50\tb\tB\n");
    EXPECT_EQ(table.records()[1].levelCup, LevelCup::FirstStart);
    EXPECT_EQ(table.DetectLevelCup(60), LevelCup::FirstStart);
    EXPECT_EQ(table.FindRecordByIndex<int32_t>("iD", 9)->nameCup, "B");
}

TEST(ConfigLevelCup, AnEmptyTableAnswersAsBelowEveryRow) {
    ConfigLevelCup table;
    // No text was loaded, so the look-ups run without records and give the same fallbacks as a
    // score below the first row.
    EXPECT_EQ(table.DetectLevelCup(500), LevelCup::FirstStart);
    EXPECT_EQ(table.GetIconCup(500), "");
    EXPECT_EQ(table.GetScoreCurCup(500), -10);
    EXPECT_EQ(table.GetScoreNexCup(500), 0);
    EXPECT_EQ(table.GetIconNextCup(500), "TrophySteel");
}

}  // namespace
