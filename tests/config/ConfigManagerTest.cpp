/*
 * Checks the ConfigManager singleton that owns the six game tables, from loading through look-ups
 * to unloading. The fixture writes a good file for each table into a temporary data directory, and
 * a test may spoil or leave out one of them before calling Init. Init fills empty slots only, so a
 * case that wants fresh tables has to call UnLoad or Reload. The captured log serves as a second
 * result: an info line for a table that loaded, an error line for one that failed.
 */
#include "config/ConfigManager.h"

#include "ConfigTestSupport.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace KorvProject;
using KorvEngine::Log;
using KorvEngine::LogCapture;
using KorvEngine::LogLevel;
using KorvTest::ThrownText;

namespace {

struct TableFile {
    // Given without an extension; ConfigDataDir::Write adds .txt to the file name.
    const char* resourcePath;
    const char* text;
};

// A well-formed file for every table.
const TableFile kGoodFiles[] = {
    {"Config/ConfigMission",
     "iD\tmission\tmType\ttype\tpoolIndex\tspeed\tpX\tpY\tpZ\trangeAttack\trangeSlide\tspeedSlide\talphaZSlide\n"
     "// tutorial\n"
     "1\t0\t-1\t0\t0\t5\t0\t0\t30\t8\t5\t12\t-1\n"
     "2\t1\t0\t0\t1\t6\t2.25\t0\t40\t8\t5\t12\t-1\n"},
    {"Config/ConfigLevelCup", "iD\tscore\ticon\tnameCup\n0\t0\tTrophyNone\tNo cup\n1\t100\tTrophySteel\tSteel cup\n"},
    {"Config/ConfigEff", "id\ttype\tpath\tdes\tnum\n8\tsound\tKick\tball kicked\t1\n"},
    {"Config/ConfigScoreDefine", "id\tscore\tdes\n1\t10\tGood\n"},
    {"Config/ConfigTeam", "name\tshortname\tctCode\tstate\tflagName\ttype\nBrazil\tBRA\tBR\t\tFlagBR\t0\n"},
    {"Config/ConfigBoost",
     "idtype\tname\tdes\ticon\tstruse\tstrused\tstrbuy\tprice\tamountsell\n3\tShield\tSafe\t\t\t\t\t1.5\t5\n"},
};

class ConfigManagerTest : public ::testing::Test {
protected:
    // The manager outlives each test, so tables left by an earlier one are dropped first. Init
    // would otherwise keep them and not read the files written here.
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        manager.UnLoad();
        for (const TableFile& file : kGoodFiles) data.Write(file.resourcePath, file.text);
    }
    void TearDown() override {
        manager.UnLoad();
        Log::SetConsoleEnabled(true);
    }

    // Filters the captured lines by level and keeps their order, which lets a test compare whole
    // sequences.
    std::vector<std::string> LinesOf(LogLevel level) const {
        std::vector<std::string> lines;
        for (const auto& line : log.Lines()) {
            if (line.level == level) lines.push_back(line.text);
        }
        return lines;
    }

    ConfigManager& manager = ConfigManager::instance();
    KorvTest::ConfigDataDir data;
    LogCapture log;
};

TEST_F(ConfigManagerTest, InitLoadsTheSixTablesInSlotOrder) {
    manager.Init();
    // Comparing whole vectors checks the order of the slots and also that no table is announced
    // twice.
    EXPECT_EQ(LinesOf(LogLevel::Info),
              (std::vector<std::string>{"Config [ConfigMission] loaded", "Config [ConfigLevelCup] loaded",
                                        "Config [ConfigEff] loaded", "Config [ConfigScoreDefine] loaded",
                                        "Config [ConfigTeam] loaded", "Config [ConfigBoost] loaded"}));
    EXPECT_TRUE(LinesOf(LogLevel::Error).empty());
    EXPECT_TRUE(manager.AllLoaded());
    // The mission 0 row has difficulty -1 and stays out of the easy list, which leaves mission 1
    // alone.
    EXPECT_EQ(manager.configMission()->missionEasy(), std::vector<int32_t>{1});
    EXPECT_EQ(manager.configLevelCup()->GetCupName(1), "Steel cup");
    EXPECT_EQ(manager.configEff()->GetPathById(8), "Kick");
    EXPECT_EQ(manager.configScoreDefine()->GetScoreById(1), 10);
    EXPECT_EQ(manager.configTeam()->GetConfigDefault()->name, "Brazil");
    EXPECT_FLOAT_EQ(manager.configBoost()->GetConfigById(ItemType::Shield)->price, 1.5f);

    // Status follows the same slot order: position 4 is the team table, and position 0 counts two
    // mission rows because the // line after the header is skipped.
    const std::vector<ConfigManager::SlotStatus> status = manager.Status();
    ASSERT_EQ(status.size(), 6u);
    EXPECT_EQ(status[4].name, "ConfigTeam");
    EXPECT_EQ(status[4].resourcePath, "Config/ConfigTeam");
    EXPECT_TRUE(status[4].loaded);
    EXPECT_EQ(status[0].count, 2);
}

// A table file that fails (or loads empty), the error line it gives and a look-up by index that
// then fails because an empty table builds no index.
struct BrokenFile {
    const char* resourcePath;
    std::optional<std::string> text;  // nullopt: no file at all
    std::string errorLine;            // "" when the load itself succeeds
    // Runs after Init and must throw a std::logic_error, whose text is compared with lookUpError.
    std::function<void(ConfigManager&)> lookUp;
    std::string lookUpError;
};

TEST_F(ConfigManagerTest, ATableThatFailsToLoadStaysEmptyAndItsIndexLookUpsFail) {
    // The cases fail at different stages: a row cut after 3 of 6 fields, a type that is no number,
    // no file, a file without content, and a header alone, which loads but gives no rows and so no
    // index. The team look-up for BR asks for a single record and fails with text 1, while the one
    // for GB asks for the list of records under a key and fails with text 2.
    const BrokenFile cases[] = {
        {"Config/ConfigTeam", "name\tshortname\tctCode\tstate\tflagName\ttype\nBrazil\tBRA\tBR\n",
         "Load Config [ConfigTeam] Error = line 2 has 3 of 6 fields: field \"state\" (column 4) is missing",
         [](ConfigManager& m) { m.configTeam()->GetConfigByCountryCode("BR", ""); }, "Index not found 1: ctCode"},
        {"Config/ConfigTeam", "name\tshortname\tctCode\tstate\tflagName\ttype\nBrazil\tBRA\tBR\t\tFlagBR\tzero\n",
         "Load Config [ConfigTeam] Error = line 2, field \"type\" (column 6): \"zero\" is not a 32-bit whole number",
         [](ConfigManager& m) { m.configTeam()->GetConfigByCountryCode("GB", "England"); },
         "Index not found 2ctCode"},
        {"Config/ConfigBoost", std::nullopt, "Load Config [ConfigBoost] Error = Asset data is invalid",
         [](ConfigManager& m) { m.configBoost()->GetConfigById(1); }, "Index not found 1: idtype"},
        {"Config/ConfigEff", "", "Load Config [ConfigEff] Error = Content is null or empty",
         [](ConfigManager& m) { m.configEff()->GetPathById(8); }, "Index not found 1: id"},
        {"Config/ConfigScoreDefine", "id\tscore\tdes\n", "",
         [](ConfigManager& m) { m.configScoreDefine()->GetScoreById(1); }, "Index not found 1: id"},
    };
    for (const BrokenFile& c : cases) {
        SCOPED_TRACE(c.errorLine.empty() ? c.resourcePath : c.errorLine);
        // Takes over from the fixture's directory for one case: it becomes the data directory when
        // constructed and hands the old one back at the end of the round. The good file in the
        // fixture's directory therefore cannot stand in for the one left out here.
        KorvTest::ConfigDataDir brokenData;
        for (const TableFile& file : kGoodFiles) {
            if (std::string_view(file.resourcePath) != c.resourcePath) brokenData.Write(file.resourcePath, file.text);
        }
        if (c.text) brokenData.Write(c.resourcePath, *c.text);
        // Slots filled by the previous case would make Init skip its loads.
        manager.UnLoad();
        log.Clear();

        manager.Init();

        const std::vector<std::string> errors = LinesOf(LogLevel::Error);
        if (c.errorLine.empty()) {
            EXPECT_TRUE(errors.empty());
        } else {
            EXPECT_EQ(errors, std::vector<std::string>{c.errorLine});
        }
        // A table with a header alone counts as loaded and gives its info line, hence 6. A failed
        // one leaves 5, and the tables after it in slot order are still read.
        EXPECT_EQ(LinesOf(LogLevel::Info).size(), c.errorLine.empty() ? 6u : 5u) << "the other tables load";
        EXPECT_EQ(ThrownText<std::logic_error>([&] { c.lookUp(manager); }), c.lookUpError);
    }
}

TEST_F(ConfigManagerTest, ASecondInitReloadsNoSlotEvenAFailedOne) {
    data.Write("Config/ConfigTeam", "name\tshortname\tctCode\tstate\tflagName\ttype\n\n");
    manager.Init();
    ConfigTeam* failed = manager.configTeam();
    ConfigMission* mission = manager.configMission();
    ASSERT_NE(failed, nullptr);
    EXPECT_TRUE(failed->isEmpty());
    EXPECT_FALSE(manager.AllLoaded());
    EXPECT_EQ(LinesOf(LogLevel::Error), std::vector<std::string>{"Load Config [ConfigTeam] Error = line 2 is empty"});

    // Entry 4 is the good team file. Writing it does not help the second Init, since the slot
    // already holds a table, failed or not; the unchanged pointers and the silent log show that
    // nothing was loaded again.
    data.Write("Config/ConfigTeam", kGoodFiles[4].text);
    log.Clear();
    manager.Init();
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(manager.configTeam(), failed);
    EXPECT_EQ(manager.configMission(), mission);
    EXPECT_TRUE(manager.configTeam()->isEmpty());

    // Reload has the files read again although the slots are filled, so the corrected team file
    // takes effect only here.
    manager.Reload();
    EXPECT_TRUE(manager.AllLoaded());
    EXPECT_EQ(manager.configTeam()->GetConfigDefault()->name, "Brazil");
}

TEST_F(ConfigManagerTest, UnLoadEmptiesEverySlot) {
    manager.Init();
    manager.UnLoad();
    EXPECT_EQ(manager.configMission(), nullptr);
    EXPECT_EQ(manager.configLevelCup(), nullptr);
    EXPECT_EQ(manager.configEff(), nullptr);
    EXPECT_EQ(manager.configScoreDefine(), nullptr);
    EXPECT_EQ(manager.configTeam(), nullptr);
    EXPECT_EQ(manager.configBoost(), nullptr);
    for (const ConfigManager::SlotStatus& slot : manager.Status()) {
        EXPECT_FALSE(slot.filled) << slot.name;
        EXPECT_FALSE(slot.loaded) << slot.name;
    }
}

TEST_F(ConfigManagerTest, DrawsWithThePlayingScenesGeneratorWhenThereIsOne) {
    // Taken while no scene exists, so this is the manager's own generator. Addresses are compared
    // because the question is which object answers, not what it draws.
    KorvEngine::Random& own = manager.random();
    {
        // The scene lends its generator to the manager only while it lives. After the block the
        // manager must be back on its own one, or it would refer to a destroyed scene.
        KorvEngine::Scene scene;
        EXPECT_EQ(&manager.random(), &scene.random());
    }
    EXPECT_EQ(&manager.random(), &own);
}

}  // namespace

namespace {

// A boost or score table that is missing, unreadable or without rows answers the game's
// look-ups with nothing and one error line per id, however often it is asked, instead of
// throwing out of the caller; a loaded table answers as before.
TEST_F(ConfigManagerTest, BoostAndScoreLookUpsOnAFailedTableAnswerNothingWithOneErrorLinePerId) {
    struct Case {
        const char* resourcePath;
        std::optional<std::string> text;  // nullopt: no file at all
    };
    // Both tables are tried without a file, with a header alone and with one unreadable row: a
    // boost row of 2 columns out of 9, and a score given as the word ten.
    const Case cases[] = {
        {"Config/ConfigBoost", std::nullopt},
        {"Config/ConfigBoost", "idtype\tname\tdes\ticon\tstruse\tstrused\tstrbuy\tprice\tamountsell\n"},
        {"Config/ConfigBoost", "idtype\tname\n3\tShield\n"},
        {"Config/ConfigScoreDefine", std::nullopt},
        {"Config/ConfigScoreDefine", "id\tscore\tdes\n"},
        {"Config/ConfigScoreDefine", "id\tscore\tdes\n1\tten\tGood\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.resourcePath) + (c.text ? ": " + *c.text : ": no file"));
        KorvTest::ConfigDataDir brokenData;
        for (const TableFile& file : kGoodFiles) {
            if (std::string_view(file.resourcePath) != c.resourcePath) brokenData.Write(file.resourcePath, file.text);
        }
        if (c.text) brokenData.Write(c.resourcePath, *c.text);
        manager.UnLoad();
        manager.Init();
        // Drops the lines written by the load itself, so that only those of the look-ups are
        // counted below.
        log.Clear();
        const bool boosts = std::string_view(c.resourcePath) == "Config/ConfigBoost";
        // Three rounds ask six times about two ids, yet two error lines are expected, so the
        // manager has to remember which ids it has reported.
        for (int round = 0; round < 3; ++round) {
            if (boosts) {
                EXPECT_EQ(manager.FindBoost(ItemType::Shield), nullptr);
                EXPECT_EQ(manager.FindBoost(ItemType::FireBall), nullptr);
            } else {
                // An empty optional tells a missing answer from a row worth 0 points, which
                // GetScoreById cannot do, as it gives 0 for an unknown id.
                EXPECT_EQ(manager.FindScore(1), std::nullopt);
                EXPECT_EQ(manager.FindScore(4), std::nullopt);
            }
        }
        const std::vector<std::string> errors = LinesOf(LogLevel::Error);
        ASSERT_EQ(errors.size(), 2u) << "one line per id";
        // The first line belongs to the id asked first: 3, the id of Shield, or score id 1.
        EXPECT_NE(errors[0].find(boosts ? "ConfigBoost cannot answer for id 3" : "ConfigScoreDefine cannot answer for id 1"),
                  std::string::npos)
            << errors[0];
        EXPECT_NE(errors[0].find("the game goes on"), std::string::npos) << errors[0];
    }
}

TEST_F(ConfigManagerTest, BoostAndScoreLookUpsOnLoadedTablesAnswerTheirRows) {
    manager.Init();
    log.Clear();
    ASSERT_NE(manager.FindBoost(ItemType::Shield), nullptr);
    EXPECT_EQ(manager.FindBoost(ItemType::Shield)->amountsell, 5);
    // An id absent from a table that did load is an ordinary answer and logs no error, unlike the
    // same question put to a failed table.
    EXPECT_EQ(manager.FindBoost(ItemType::FireBall), nullptr) << "a kind the shop does not sell";
    EXPECT_EQ(manager.FindScore(1), 10);
    EXPECT_EQ(manager.FindScore(3), std::nullopt);
    EXPECT_TRUE(LinesOf(LogLevel::Error).empty());
}

TEST_F(ConfigManagerTest, AReloadReportsAFailedLookUpAgain) {
    data.Write("Config/ConfigScoreDefine", "id\tscore\tdes\n");
    manager.Init();
    manager.FindScore(2);
    // Reload forgets which ids were reported, so the look-up after it logs its line again: 2 in
    // total, where a second look-up without it would leave 1.
    manager.Reload();
    manager.FindScore(2);
    size_t reported = 0;
    // Adds 1 for each line about id 2, so other error lines do not disturb the count.
    for (const std::string& line : LinesOf(LogLevel::Error)) reported += line.find("cannot answer for id 2") != std::string::npos;
    EXPECT_EQ(reported, 2u);
}

}  // namespace
