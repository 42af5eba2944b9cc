/*
 * Checks how the team table picks a home team by country and an opponent at random. The country
 * code decides, except for GB, where the state has to match as well. The opponent list is made on
 * the first GetConfigRandomBut call and kept in the table, so the first home team passed shapes
 * later draws; the fixture therefore loads a new table for each test.
 */
#include "config/ConfigTeam.h"

#include "ConfigTestSupport.h"
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace KorvProject;

namespace {

// FR has two rows so that the first must win, GB has two told apart by state, and World Stars has
// type 2, which bars it as an opponent.
constexpr const char* kTeams =
    "name\tshortname\tctCode\tstate\tflagName\ttype\n"
    "Brazil\tBRA\tBR\t\tFlagBR\t0\n"
    "France\tFRA\tFR\t\tFlagFR\t0\n"
    "France B\tFRB\tFR\t\tFlagFR\t1\n"
    "England\tENG\tGB\tEngland\tFlagENG\t0\n"
    "Scotland\tSCO\tGB\tScotland\tFlagSCO\t0\n"
    "World Stars\tWST\tXX\t\tFlagWorld\t2\n"
    "Germany\tGER\tDE\t\tFlagDE\t0\n";

class ConfigTeamTest : public ::testing::Test {
protected:
    void SetUp() override { table.LoadFromString(kTeams); }
    // Finds a row by its exact name. The pointer refers to the fixture's own table, and a misspelt
    // name gives null, which GetConfigRandomBut takes as having no home team.
    const TeamConfig* Team(const char* name) const {
        for (const TeamConfig& team : table) {
            if (team.name == name) return &team;
        }
        return nullptr;
    }
    ConfigTeam table;
    KorvEngine::Random random{3};
};

TEST_F(ConfigTeamTest, FindsTheHomeTeamByCountryAndForGbByState) {
    struct Case {
        const char* code;
        const char* state;
        const char* team;  // null: no team
    };
    // The state is ignored outside GB, so Anywhere still finds France, the first of the two FR
    // rows. For GB an unknown or empty state finds nothing instead of falling back to either team.
    const Case cases[] = {
        {"FR", "Anywhere", "France"}, {"BR", "", "Brazil"},     {"GB", "Scotland", "Scotland"},
        {"GB", "England", "England"}, {"GB", "Wales", nullptr}, {"GB", "", nullptr},
        {"US", "", nullptr},
    };
    for (const Case& c : cases) {
        const TeamConfig* found = table.GetConfigByCountryCode(c.code, c.state);
        if (c.team == nullptr) {
            EXPECT_EQ(found, nullptr) << c.code << " " << c.state;
        } else {
            ASSERT_NE(found, nullptr) << c.code << " " << c.state;
            EXPECT_EQ(found->name, c.team);
        }
    }
    ASSERT_NE(table.GetConfigDefault(), nullptr);
    EXPECT_EQ(table.GetConfigDefault()->name, "Brazil");
}

TEST_F(ConfigTeamTest, OpponentIsNeverOfTheFirstHomeTeamsCountryNorOfType2) {
    std::set<std::string> drawn;
    // With even draws from four teams, the chance that a given one is missing after 200 is 0.75 to
    // the power of 200, so the set can be compared exactly.
    for (int i = 0; i < 200; ++i) drawn.insert(table.GetConfigRandomBut(Team("France"), random)->name);
    // Later calls keep the list made for the first home team, whoever plays at home now.
    for (int i = 0; i < 200; ++i) drawn.insert(table.GetConfigRandomBut(Team("Brazil"), random)->name);
    // Seven teams less two French ones and the type 2 team leave four. France B goes too because
    // the country is compared, not the row, and Brazil stays although it is the home team in the
    // second loop.
    EXPECT_EQ(drawn, (std::set<std::string>{"Brazil", "England", "Scotland", "Germany"}));
    ASSERT_TRUE(table.listButHome().has_value());
    EXPECT_EQ(table.listButHome()->size(), 4u);
    EXPECT_EQ(table.listButHome()->front().name, "Brazil") << "file order";
}

TEST_F(ConfigTeamTest, WithoutAHomeTeamOnlyType2IsLeftOut) {
    std::set<std::string> drawn;
    for (int i = 0; i < 300; ++i) drawn.insert(table.GetConfigRandomBut(nullptr, random)->name);
    // With no home team to compare, both French rows stay in, and seven less World Stars makes
    // six.
    EXPECT_EQ(drawn.size(), 6u);
    EXPECT_EQ(drawn.count("World Stars"), 0u);
}

TEST_F(ConfigTeamTest, RandomTeamComesFromTheWholeTable) {
    std::set<std::string> drawn;
    for (int i = 0; i < 300; ++i) drawn.insert(table.GetConfigRandom(random)->name);
    // This draw applies no filter, so the type 2 team counts as well.
    EXPECT_EQ(drawn.size(), 7u);
    EXPECT_NE(table.GetConfigRandom(), nullptr) << "ConfigManager's generator";
}

TEST(ConfigTeam, EmptyTableDrawsNothing) {
    ConfigTeam table;
    // A header alone loads without error but leaves no rows and no index: the random picks give
    // null, whereas the look-ups through the ctCode index throw.
    table.LoadFromString("name\tshortname\tctCode\tstate\tflagName\ttype\n");
    KorvEngine::Random random{1};
    EXPECT_EQ(table.GetConfigRandom(random), nullptr);
    EXPECT_EQ(table.GetConfigRandomBut(nullptr, random), nullptr);
    EXPECT_EQ(KorvTest::ThrownText<std::logic_error>([&] { table.GetConfigDefault(); }), "Index not found 1: ctCode");
    EXPECT_EQ(KorvTest::ThrownText<std::logic_error>([&] { table.GetConfigByCountryCode("GB", "England"); }),
              "Index not found 2ctCode");
}

}  // namespace
