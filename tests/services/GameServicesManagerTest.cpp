/*
 * Checks how the games-service component behaves with no games service behind it, judging it
 * almost wholly by the log lines it writes. The fixture puts the component on an object in a bare
 * scene and configures it with one leaderboard id and one achievement id. Two table-driven tests
 * then call the component case by case, the operations first and the service's answer events
 * second, each under a fresh log capture that must hold exactly one line. A third test reads the
 * configured ids back, including for cup values outside the range. No frame is run, so whatever is
 * checked has to happen inside the call itself.
 */
#include "services/GameServicesManager.h"

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace KorvEngine;
using KorvProject::GameServicesManager;
using KorvProject::LevelCup;

namespace {

struct GameServicesManagerTest : ::testing::Test {
    // The members are initialised before this body runs, so the component is already in the scene
    // when it is configured. Only the silver cup's id is replaced; the other cups keep the ids
    // that a default GamesServiceSettings carries, which the settings test relies on for the gold
    // cup.
    GameServicesManagerTest() {
        KorvProject::GamesServiceSettings settings;
        settings.leaderboardId = "board-7";
        // The cup's numeric value is the index into the id array, so reordering the enumerators
        // would move ids to other cups.
        settings.achievementIds[static_cast<size_t>(LevelCup::SilverCup)] = "silver-3";
        games.Configure(settings);
    }
    // Only the console output is switched off; LogCapture still receives the lines the tests
    // count. TearDown switches it on again because the setting outlives the single test.
    void SetUp() override { Log::SetConsoleEnabled(false); }
    void TearDown() override { Log::SetConsoleEnabled(true); }

    // The scene has to be declared before the reference below: members are initialised in order of
    // declaration, and the reference is bound to a component created in this scene.
    Scene scene;
    GameServicesManager& games = scene.CreateObject("KorvSystem").AddComponent<GameServicesManager>();
};

// Without a games service every operation only says so, in one line, and nobody is signed in.
TEST_F(GameServicesManagerTest, EveryOperationLogsOneLineAndReturns) {
    // One operation and a piece of text its line must contain. The piece is searched for, not
    // compared with the whole line, so the rest of the wording may change.
    struct Case {
        const char* name;
        std::function<void(GameServicesManager&)> call;
        const char* mentions;
    };
    // The lambdas capture nothing and get the component as a parameter. Where an operation has an
    // argument or a configured id, the expected piece holds it: SubmitScore(1250) has to give
    // "Score 1250 for leaderboard board-7", which joins the argument with the fixture's setting.
    // GetCloudData also checks its return value inside the lambda, an empty text.
    const Case cases[] = {
        {"Authenticate", [](GameServicesManager& g) { g.Authenticate(); }, "Sign-in"},
        {"SignOut", [](GameServicesManager& g) { g.SignOut(); }, "Sign-out"},
        {"ShowLeaderBoard", [](GameServicesManager& g) { g.ShowLeaderBoard(); }, "board-7"},
        {"SubmitScore", [](GameServicesManager& g) { g.SubmitScore(1250); }, "Score 1250 for leaderboard board-7"},
        {"UnlockAchievement", [](GameServicesManager& g) { g.UnlockAchievement(g.AchievementId(LevelCup::SilverCup)); },
         "Achievement silver-3"},
        {"ShowAchievement", [](GameServicesManager& g) { g.ShowAchievement(); }, "Achievements"},
        {"LoadCloundData", [](GameServicesManager& g) { g.LoadCloundData(); }, "Cloud save"},
        {"SetCloudData", [](GameServicesManager& g) { g.SetCloudData("slot", "data"); }, "slot"},
        {"UpdateCloudData", [](GameServicesManager& g) { g.UpdateCloudData(); }, "Cloud save"},
        {"GetCloudData", [](GameServicesManager& g) { EXPECT_EQ(g.GetCloudData("slot"), ""); }, "slot"},
        {"DeleteCloudData", [](GameServicesManager& g) { g.DeleteCloudData("slot"); }, "slot"},
        {"ClearCloudData", [](GameServicesManager& g) { g.ClearCloudData(); }, "Cloud save"},
        {"ShareDialog", [](GameServicesManager& g) { g.ShareDialog(); }, "Sharing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so the count of one below covers this call alone and not
        // the lines of the cases before it.
        LogCapture log;
        c.call(games);
        // This is an ASSERT because the next check reads the first line, which does not exist if
        // nothing was logged.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Info);
        EXPECT_EQ(log.CountContaining(LogLevel::Info, c.mentions), 1) << log.Lines()[0].text;
        EXPECT_EQ(log.CountContaining(LogLevel::Info, "no games service"), 1);
        // Checked after every operation, so neither Authenticate nor a later call may leave the
        // component signed in.
        EXPECT_FALSE(games.IsSignedIn());
    }
}

// The silver id comes from the fixture, while the gold id must equal entry 4 of untouched default
// settings, which ties the gold cup to index 4 and shows that setting one id leaves another alone.
// Count and -1 lie just past either end of the valid cups and must give an empty text instead of a
// read outside the array.
TEST_F(GameServicesManagerTest, AchievementsAndLeaderboardAreSettings) {
    EXPECT_EQ(games.LeaderboardId(), "board-7");
    EXPECT_EQ(games.AchievementId(LevelCup::SilverCup), "silver-3");
    EXPECT_EQ(games.AchievementId(LevelCup::GoldCup), KorvProject::GamesServiceSettings{}.achievementIds[4]);
    EXPECT_EQ(games.AchievementId(LevelCup::Count), "");
    EXPECT_EQ(games.AchievementId(static_cast<LevelCup>(-1)), "");
}

// Calls the event handlers directly, as an answering service would, and compares the whole text of
// the line, unlike the operations test. The level of the line is not checked here.
TEST_F(GameServicesManagerTest, EachServiceAnswerWritesItsLine) {
    struct Case {
        std::function<void(GameServicesManager&)> call;
        const char* line;
    };
    // The texts are exact down to spacing and punctuation. Booleans appear as True and False. Some
    // handlers leave arguments out: loadCloudDataForKeySucceededEvent("k", "d") writes only the
    // data "d", and submitScoreSucceededEvent("b", "r") writes neither argument.
    const Case cases[] = {
        {[](GameServicesManager& g) { g.authenticationSucceededEvent("p"); }, "authenticationSucceededEvent: p"},
        {[](GameServicesManager& g) { g.authenticationFailedEvent("e"); }, "authenticationFailedEvent: e"},
        {[](GameServicesManager& g) { g.profileImageLoadedAtPathEvent("/x"); }, "profileImageLoadedAtPathEvent: /x"},
        {[](GameServicesManager& g) { g.finishedSharingEvent("null"); }, "finishedSharingEvent. errorOrNull param: null"},
        {[](GameServicesManager& g) { g.userSignedOutEvent(); }, "userSignedOutEvent"},
        {[](GameServicesManager& g) { g.reloadDataForKeyFailedEvent("e"); }, "reloadDataForKeyFailedEvent: e"},
        {[](GameServicesManager& g) { g.reloadDataForKeySucceededEvent("p"); }, "reloadDataForKeySucceededEvent: p"},
        {[](GameServicesManager& g) { g.loadCloudDataForKeyFailedEvent("e"); }, "loadCloudDataForKeyFailedEvent: e"},
        {[](GameServicesManager& g) { g.loadCloudDataForKeySucceededEvent("k", "d"); },
         "loadCloudDataForKeySucceededEvent:d"},
        {[](GameServicesManager& g) { g.updateCloudDataForKeyFailedEvent("e"); }, "updateCloudDataForKeyFailedEvent: e"},
        {[](GameServicesManager& g) { g.updateCloudDataForKeySucceededEvent("k", "d"); },
         "updateCloudDataForKeySucceededEvent: d"},
        {[](GameServicesManager& g) { g.clearCloudDataForKeyFailedEvent("e"); }, "clearCloudDataForKeyFailedEvent: e"},
        {[](GameServicesManager& g) { g.clearCloudDataForKeySucceededEvent("p"); },
         "clearCloudDataForKeySucceededEvent: p"},
        {[](GameServicesManager& g) { g.deleteCloudDataForKeyFailedEvent("e"); }, "deleteCloudDataForKeyFailedEvent: e"},
        {[](GameServicesManager& g) { g.deleteCloudDataForKeySucceededEvent("p"); },
         "deleteCloudDataForKeySucceededEvent: p"},
        {[](GameServicesManager& g) { g.unlockAchievementFailedEvent("a", "e"); },
         "unlockAchievementFailedEvent. achievementId: a, error: e"},
        {[](GameServicesManager& g) { g.unlockAchievementSucceededEvent("a", true); },
         "unlockAchievementSucceededEvent. achievementId: a, newlyUnlocked: True"},
        {[](GameServicesManager& g) { g.incrementAchievementFailedEvent("a", "e"); },
         "incrementAchievementFailedEvent. achievementId: a, error: e"},
        {[](GameServicesManager& g) { g.incrementAchievementSucceededEvent("a", false); },
         "incrementAchievementSucceededEvent. achievementId: a, newlyUnlocked: False"},
        {[](GameServicesManager& g) { g.revealAchievementFailedEvent("a", "e"); },
         "revealAchievementFailedEvent. achievementId: a, error: e"},
        {[](GameServicesManager& g) { g.revealAchievementSucceededEvent("a"); }, "revealAchievementSucceededEvent: a"},
        {[](GameServicesManager& g) { g.submitScoreFailedEvent("b", "e"); },
         "submitScoreFailedEvent. leaderboardId: b, error: e"},
        {[](GameServicesManager& g) { g.submitScoreSucceededEvent("b", "r"); }, "submitScoreSucceededEvent"},
        {[](GameServicesManager& g) { g.loadScoresFailedEvent("b", "e"); },
         "loadScoresFailedEvent. leaderboardId: b, error: e"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        LogCapture log;
        c.call(games);
        // Stops the test before the first line is read from an empty list.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].text, c.line);
    }
}

}  // namespace
