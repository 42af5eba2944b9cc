/*
 * Drives a scripted game scene to check how play events become points, missions, cups, a saved
 * best score and the two teams of a match. Each test builds its own GameSceneFixture and ticks it
 * once before touching gm(), so nothing carries over between tests. The tests then either play
 * through statuses with StartMatch and TickUntil, or set a score or goal count directly and call
 * the one method under test. Results are read back from the HUD, the trace, the log or the stored
 * profile. Expected numbers depend on the test tables, so changing a table means changing the
 * cases here.
 */
#include "scene/GameSceneFixture.h"
#include "screens/ResultViewController.h"

#include "config/ConfigManager.h"
#include "core/GameManager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using KorvProject::EnemyDetectScore;
using KorvProject::GameScoreStatus;
using KorvProject::GameStatus;
using KorvProject::ItemType;
using KorvProject::LevelCup;
using KorvTest::GameSceneFixture;

namespace {

// One scoring event in a given state: the points the HUD adds and the event it raises. The test
// tables score Good 10, Perfect 20, GoalGood 50 and have no GoalPerfect entry (worth 1).
struct ScoringCase {
    const char* name;
    EnemyDetectScore kind;
    bool doubleScore;
    // Armed in the boost shop before the match starts. ExtraScore doubles only near misses and
    // FireBall only goals, so some cases arm the boost that must have no effect.
    std::vector<ItemType> armed;
    // The factors multiply: a Perfect with double score and ExtraScore gives 20 x 2 x 2 = 80, and
    // a GoalPerfect without a table entry, doubled and with FireBall, gives 1 x 2 x 2 = 4.
    int points;
    const char* event;  // "" for none
};

// The list is built on the first call and kept, so the returned reference stays valid for the
// whole run.
const std::vector<ScoringCase>& ScoringCases() {
    static const std::vector<ScoringCase> cases = {
        {"GoodPlain", EnemyDetectScore::Good, false, {}, 10, "PlayerHaveGood"},
        {"PerfectPlain", EnemyDetectScore::Perfect, false, {}, 20, "PlayerHavePerfect"},
        {"PerfectDoubleWithExtraScore", EnemyDetectScore::Perfect, true, {ItemType::ExtraScore}, 80, "PlayerHavePerfect"},
        {"GoodWithFireBallOnly", EnemyDetectScore::Good, false, {ItemType::FireBall}, 10, "PlayerHaveGood"},
        {"GoalGoodWithFireBall", EnemyDetectScore::GoalGood, false, {ItemType::FireBall}, 100, ""},
        {"GoalGoodDoubleWithExtraScoreOnly", EnemyDetectScore::GoalGood, true, {ItemType::ExtraScore}, 100, ""},
        {"GoalPerfectWithoutScoreEntry", EnemyDetectScore::GoalPerfect, false, {}, 1, ""},
        {"GoalPerfectWithoutEntryDoubleWithFireBall", EnemyDetectScore::GoalPerfect, true, {ItemType::FireBall}, 4, ""},
        {"DoneCountsButScoresNothing", EnemyDetectScore::Done, true, {ItemType::ExtraScore, ItemType::FireBall}, 0, ""},
        {"NoneCountsButScoresNothing", EnemyDetectScore::None, false, {ItemType::ExtraScore}, 0, ""},
    };
    return cases;
}

// Boosts are armed first, then the match starts, then double score is switched on, and only then
// is the single event scored. A fresh game for each case lets the score and the count be compared
// with absolute values.
TEST(GameManagerScoringTest, EachScoringEventAddsItsPointsThroughTheHud) {
    for (const ScoringCase& scoring : ScoringCases()) {
        SCOPED_TRACE(scoring.name);
        GameSceneFixture game;
        game.Tick();
        game.gm().SetStatus(GameStatus::BoostShop);
        for (ItemType kind : scoring.armed) game.gm().UseBoot(kind);
        game.StartMatch();
        if (scoring.doubleScore) game.gm().SetDoubleScore();
        // Read from the game instead of written as a number, so the check below holds however many
        // charges one armed boost carries.
        const int chargesBefore = game.gm().GetAmountActiveBoot(ItemType::ExtraScore);
        // Drops the events raised while arming and starting, so the list read below holds only
        // what the scoring call raised.
        game.ClearTrace();

        game.gm().PlayerPlusScore(scoring.kind);

        EXPECT_EQ(game.hud().playerScore(), scoring.points);
        // The count goes up even for Done and None, which add no points.
        EXPECT_EQ(game.gm().dicScore[scoring.kind], 1);
        const std::vector<std::string> events = game.Values("event");
        if (std::string(scoring.event).empty()) {
            EXPECT_TRUE(events.empty());
        } else {
            // Comparing the whole list also fails if the event is raised twice or another one
            // comes with it.
            EXPECT_EQ(events, std::vector<std::string>{scoring.event});
        }
        // An extra-score charge is spent only on the near misses it doubles.
        const bool spendsExtraScore = chargesBefore > 0 && (scoring.kind == EnemyDetectScore::Good ||
                                                            scoring.kind == EnemyDetectScore::Perfect);
        EXPECT_EQ(game.gm().GetAmountActiveBoot(ItemType::ExtraScore), chargesBefore - (spendsExtraScore ? 1 : 0));
    }
}

// The maps must match exactly, so GoalPerfect has to stay absent: its one point is a fallback
// applied when scoring, not a value filled into this map.
TEST(GameManagerScoringTest, TheScoreTableFillsThePointsOfTheFourKinds) {
    GameSceneFixture game;
    game.Tick();
    const std::map<EnemyDetectScore, int> expected = {
        {EnemyDetectScore::Good, 10}, {EnemyDetectScore::Perfect, 20}, {EnemyDetectScore::GoalGood, 50}};
    EXPECT_EQ(game.gm().dicScoreDefine, expected);
}

TEST(GameManagerScoringTest, ScoresAndCountsStartAgainWithEveryMatch) {
    GameSceneFixture game;
    game.Tick();
    game.StartMatch();
    game.gm().PlayerPlusScore(EnemyDetectScore::Good);
    game.gm().PlayerGoal();
    EXPECT_EQ(game.gm().goalNumber, 1);
    // Leaves the match for the menu without passing through a result, so the reset checked below
    // cannot depend on one.
    game.gm().SetStatus(GameStatus::Menu);
    game.StartMatch();
    EXPECT_TRUE(game.gm().dicScore.empty());
    EXPECT_EQ(game.gm().goalNumber, 0);
    EXPECT_EQ(game.hud().playerScore(), 0);
    EXPECT_EQ(game.hud().enemyScore(), 0);
}

// With levelMissionType [1, 3]: goals 0 and 1 play Easy missions, 2 and 3 Normal, 4 on Hard.
TEST(GameManagerScoringTest, TheMissionBandFollowsTheGoalsScored) {
    // The ranges do not overlap, so a mission number alone tells its band.
    const std::set<int32_t> easy = {1, 2}, normal = {101, 102}, hard = {201, 202};
    const std::vector<std::pair<int, const std::set<int32_t>*>> bands = {
        {0, &easy}, {1, &easy}, {2, &normal}, {3, &normal}, {4, &hard}, {7, &hard}};
    GameSceneFixture game;
    game.Tick();
    for (const auto& [goals, band] : bands) {
        SCOPED_TRACE(goals);
        // Set directly instead of scoring goals, which keeps the match flow out of this check. The
        // limits are inclusive: 1 is still Easy and 3 still Normal.
        game.gm().goalNumber = goals;
        // Each band holds two missions, so several draws are made; a single one could land in the
        // right band by luck.
        for (int draw = 0; draw < 4; ++draw) {
            game.gm().GenMissionID();
            EXPECT_TRUE(band->contains(game.gm().mission())) << game.gm().mission();
        }
    }
}

// Goals draw new missions from harder bands; a fall plays the same mission again.
TEST(GameManagerScoringTest, AFallReplaysTheMissionDrawnAfterTheLastGoal) {
    GameSceneFixture game;
    game.Tick();
    game.StartMatch();
    for (int goal = 0; goal < 2; ++goal) {
        game.gm().PlayerGoal();
        // The goal changes the status at once, while the next step only reaches Run after more
        // ticks.
        ASSERT_EQ(game.status(), GameStatus::FinishStep);
        ASSERT_TRUE(game.TickUntil(GameStatus::Run));
    }
    game.gm().PlayerLose();
    ASSERT_TRUE(game.TickUntil(GameStatus::Run));

    const std::vector<int64_t> missions = game.Missions();
    // One mission for the start of the match, one after each of the two goals and one after the
    // fall.
    ASSERT_EQ(missions.size(), 4u);
    EXPECT_LT(missions[0], 100) << "no goal yet: Easy";
    EXPECT_LT(missions[1], 100) << "one goal: Easy";
    EXPECT_GE(missions[2], 100) << "two goals: Normal";
    EXPECT_LT(missions[2], 200);
    EXPECT_EQ(missions[3], missions[2]) << "the fall replays it";
}

TEST(GameManagerScoringTest, BeforeTheTutorialIsDoneEveryStepPlaysMissionZero) {
    GameSceneFixture::Options options;
    options.tutorialDone = false;
    GameSceneFixture game(options);
    game.Tick();
    game.StartMatch();
    game.gm().PlayerGoal();
    // Waiting for Startup is enough, because the mission of the new step is loaded before that
    // status.
    ASSERT_TRUE(game.TickUntil(GameStatus::Startup));
    EXPECT_EQ(game.Missions(), (std::vector<int64_t>{0, 0}));
    EXPECT_EQ(game.gm().mission(), 0);
    // No new mission is drawn between these lines: mission() looks at the flag when it is called,
    // so setting the flag alone changes its answer.
    game.gm().userData.isTutorialDone = true;
    EXPECT_NE(game.gm().mission(), 0);
}

// Cups reached by the best score with the cup table 0, 100, 300, 600, 1000: every level below
// the best score's cup is reached, each achievement unlocked once.
struct CupCase {
    int score;
    // The highest cup whose threshold the score meets: 250 lies between 100 and 300, so SteelCup,
    // and exactly 1000 already gives GoldCup.
    LevelCup cup;
    // Leaves out the cup itself: a score of 250 holds SteelCup but unlocks only FirstStart.
    std::vector<LevelCup> reached;
};

TEST(GameManagerScoringTest, ANewBestScoreReachesTheCupsBelowItsCup) {
    const std::vector<CupCase> cases = {
        {250, LevelCup::SteelCup, {LevelCup::FirstStart}},
        {1000, LevelCup::GoldCup, {LevelCup::FirstStart, LevelCup::SteelCup, LevelCup::BronzeCup, LevelCup::SilverCup}},
        {50, LevelCup::FirstStart, {}},
    };
    for (const CupCase& cup : cases) {
        SCOPED_TRACE(cup.score);
        GameSceneFixture game;
        game.Tick();
        KorvEngine::LogCapture log;
        game.hud().SetPlayerScore(cup.score);
        game.gm().PlayerResult();
        EXPECT_EQ(game.gm().currentScore, cup.score);
        EXPECT_EQ(game.gm().userData.bestScore, cup.score);
        EXPECT_EQ(game.gm().bestLevelCup, cup.cup);
        for (LevelCup level : {LevelCup::FirstStart, LevelCup::SteelCup, LevelCup::BronzeCup, LevelCup::SilverCup,
                               LevelCup::GoldCup}) {
            const bool isReached = std::find(cup.reached.begin(), cup.reached.end(), level) != cup.reached.end();
            EXPECT_EQ(game.gm().userData.achievementData[level], isReached ? 1 : 0) << static_cast<int>(level);
        }
        // One log line for each unlocked achievement: 1 for a score of 250, 4 for 1000 and none
        // for 50.
        EXPECT_EQ(log.CountContaining(KorvEngine::LogLevel::Info, "Achievement korv_"),
                  static_cast<int>(cup.reached.size()));

        // A second result without a new best unlocks nothing again and keeps the best.
        log.Clear();
        game.hud().SetPlayerScore(cup.score / 2);
        game.gm().PlayerResult();
        EXPECT_EQ(game.gm().userData.bestScore, cup.score);
        EXPECT_EQ(game.gm().bestLevelCup, cup.cup);
        EXPECT_EQ(log.CountContaining(KorvEngine::LogLevel::Info, "Achievement korv_"), 0);
    }
}

TEST(GameManagerScoringTest, TheResultIsTracedAndSavedWithTheBestScore) {
    GameSceneFixture game;
    game.Tick();
    game.StartMatch();
    game.gm().PlayerPlusScore(EnemyDetectScore::GoalGood);
    ASSERT_TRUE(game.TickUntil(GameStatus::Finish));
    game.gm().PlayerLose();
    ASSERT_TRUE(game.TickUntil(GameStatus::Result));
    const KorvEngine::TraceRecord* result = nullptr;
    for (const auto& record : game.trace()) {
        if (record.kind == "result") result = &record;
    }
    // Stops the test here if no result was traced, since the lines below dereference the pointer.
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(std::get<int64_t>(result->Find("score")->value()), 50);
    EXPECT_EQ(std::get<int64_t>(result->Find("best")->value()), 50);
    // 50 points are below the 100 needed for the next cup.
    EXPECT_EQ(*result->Find("cup")->text(), "FirstStart");
    EXPECT_EQ(game.StoredInt("bestScore"), 50);
}

// The result screen's previous best is the saved best score until a match beats it.
TEST(GameManagerScoringTest, ThePreviousBestIsTheSavedBestUntilAMatchBeatsIt) {
    GameSceneFixture game;
    game.Tick();
    game.gm().userData.bestScore = 120;
    // The restart carries the changed best score through the store, and the new start copies it
    // into bestScoreOld.
    game.Restart();
    game.Tick();
    EXPECT_EQ(KorvProject::ResultViewController::bestScoreOld, 120);

    game.hud().SetPlayerScore(200);
    game.gm().PlayerResult();
    // A new best raises the profile's value but leaves bestScoreOld alone, so the old and the new
    // best can be told apart after the result.
    EXPECT_EQ(KorvProject::ResultViewController::bestScoreOld, 120);
    EXPECT_EQ(game.gm().userData.bestScore, 200);

    // Above the old best of 120 but below the new one of 200, so neither value may move.
    game.hud().SetPlayerScore(150);
    game.gm().PlayerResult();
    EXPECT_EQ(KorvProject::ResultViewController::bestScoreOld, 120);
    EXPECT_EQ(game.gm().userData.bestScore, 200);
}

// The home team comes from the profile's country; without a team for it, the "BR" team.
TEST(GameManagerScoringTest, TheHomeTeamIsTheCountrysTeamOrTheDefaultTeam) {
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {"", "", "Brazil"}, {"XX", "", "Brazil"}, {"AR", "", "Argentina"}, {"GB", "England", "England"}};
    for (const auto& [code, state, team] : cases) {
        SCOPED_TRACE(code);
        GameSceneFixture game;
        game.Tick();
        // The country must be set before the first GetConfigHome call, because the team found then
        // is kept.
        game.gm().userData.countryCode = code;
        game.gm().userData.countryState = state;
        const KorvProject::TeamConfig* home = game.gm().GetConfigHome();
        ASSERT_NE(home, nullptr);
        EXPECT_EQ(home->name, team);
        // Kept for the run, whatever the country becomes.
        game.gm().userData.countryCode = "AR";
        EXPECT_EQ(game.gm().GetConfigHome()->name, team);
    }
}

TEST(GameManagerScoringTest, TheOpponentIsAnotherTeamDrawnAgainForEveryMatch) {
    GameSceneFixture game;
    game.Tick();
    std::set<std::string> opponents;
    for (int match = 0; match < 12; ++match) {
        // Without this reset there would be no new draw for the next round.
        game.gm().ResetTeamGuest();
        const KorvProject::TeamConfig* guest = game.gm().GetConfigGuest();
        ASSERT_NE(guest, nullptr);
        EXPECT_NE(guest->ctCode, "BR");
        EXPECT_NE(guest->type, 2);
        opponents.insert(guest->name);
    }
    // Both possible opponents must turn up within the twelve draws. WS is in the team table too,
    // yet it must not appear here.
    EXPECT_EQ(opponents, (std::set<std::string>{"Argentina", "England"}));
}

TEST(GameManagerScoringTest, ARandomCountryComesFromATeamOfTheTable) {
    GameSceneFixture game;
    game.Tick();
    const std::set<std::pair<std::string, std::string>> countries = {
        {"BR", ""}, {"AR", ""}, {"GB", "England"}, {"WS", ""}};
    for (int draw = 0; draw < 8; ++draw) {
        game.gm().RandomCountry();
        // Code and state are checked as a pair, so GB counts only together with England.
        EXPECT_TRUE(countries.contains({game.gm().userData.countryCode, game.gm().userData.countryState}));
    }
}

TEST(GameManagerScoringTest, AFlagImageIsFoundByItsName) {
    GameSceneFixture game;
    game.Tick();
    EXPECT_EQ(game.gm().GetSpriteFlag("FlagAR"), std::optional<std::string>("FlagAR"));
    // A team can exist without a flag image, so callers have to handle an empty answer.
    EXPECT_EQ(game.gm().GetSpriteFlag("FlagGBEngland"), std::nullopt);
    EXPECT_EQ(game.gm().GetSpriteFlag(""), std::nullopt);
}

// A team table that failed to load: no team (one error line per look-up), and the menu, a new
// match and the flag look-ups still work.
TEST(GameManagerScoringTest, WithoutATeamTableThereIsNoTeamAndTheGameGoesOn) {
    GameSceneFixture::Options options;
    options.missingTables = {"Config/ConfigTeam"};
    GameSceneFixture game(options);
    game.Tick();
    ASSERT_EQ(game.status(), GameStatus::Menu);

    // Capturing starts after the game is up, so errors logged while loading do not enter the
    // counts.
    KorvEngine::LogCapture log;
    EXPECT_EQ(game.gm().GetConfigHome(), nullptr);
    EXPECT_EQ(log.CountContaining(KorvEngine::LogLevel::Error, "the team table did not load"), 1);
    EXPECT_EQ(game.gm().GetConfigGuest(), nullptr);
    // The count is cumulative: the failed home look-up gave the first line and the guest look-up
    // adds the second.
    EXPECT_EQ(log.CountContaining(KorvEngine::LogLevel::Error, "the team table did not load"), 2);
    EXPECT_EQ(log.Count(KorvEngine::LogLevel::Error), 2);
    game.gm().RandomCountry();
    // With no team to pick from, the country stays empty.
    EXPECT_EQ(game.gm().userData.countryCode, "");
    EXPECT_EQ(game.gm().GetSpriteFlag("FlagBR"), std::optional<std::string>("FlagBR"));

    game.StartMatch();
    EXPECT_EQ(game.status(), GameStatus::Run);
}

}  // namespace
