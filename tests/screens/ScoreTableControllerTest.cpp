/*
 * Checks the table shown during a match: its clock text, its hurry-up marker, its score and its
 * pause button. Time and points are set on the HUD, whose change events the table listens to, so
 * the tests change the HUD and read the table's labels. The table has to drop those subscriptions
 * when the match is left.
 */
#include "screens/ScoreTableController.h"

#include "ScreensScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

#include <gtest/gtest.h>

#include <string>

using namespace KorvProject;
using KorvTest::ScreensScene;

namespace {

struct TimeCase {
    int32_t seconds;
    const char* text;
};

class MinuteAndSecTest : public ::testing::TestWithParam<TimeCase> {};

TEST_P(MinuteAndSecTest, ShowsMinutesAndSeconds) {
    EXPECT_EQ(ScoreTableController::GetStringMinuteAndSec(GetParam().seconds), GetParam().text);
}

// 307 seconds are 5 * 60 + 7, so "05:07". Minutes are padded to two digits but not rolled over
// into hours, so 6000 gives "100:00", and a negative time shows as zero.
INSTANTIATE_TEST_SUITE_P(Table, MinuteAndSecTest,
                         ::testing::Values(TimeCase{307, "05:07"}, TimeCase{600, "10:00"}, TimeCase{6000, "100:00"},
                                           TimeCase{59, "00:59"}, TimeCase{9, "00:09"}, TimeCase{0, "00:00"},
                                           TimeCase{-5, "00:00"}));

// A running match with its score table shown.
struct MatchTable : ::testing::Test {
    void SetUp() override {
        game.Tick();
        game.hud->SetTimePlay(75.0f);  // a match starts with its full time
        game.game->SetStatus(GameStatus::Run);
        game.Tick();
        table = game.Find<ScoreTableController>();
        ASSERT_NE(table, nullptr);
    }
    ScreensScene game;
    ScoreTableController* table = nullptr;
};

TEST_F(MatchTable, HurryUpMarkerShowsOnlyBelowTheAlertTime) {
    // The limit is strict: exactly 30 seconds is not yet late. At 29.99 the marker appears and the
    // text drops to 29, since the fraction is cut off, not rounded.
    game.hud->SetTimePlay(30.0f);
    EXPECT_FALSE(table->obTimeOut->activeSelf());
    EXPECT_EQ(table->Time->text(), "00:30");
    game.hud->SetTimePlay(29.99f);
    EXPECT_TRUE(table->obTimeOut->activeSelf());
    EXPECT_EQ(table->Time->text(), "00:29");
}

TEST_F(MatchTable, ShowingTheTableAgainHidesTheMarker) {
    game.hud->SetTimePlay(5.0f);
    // Proves the marker was on, so that the check after the status change means something.
    ASSERT_TRUE(table->obTimeOut->activeSelf());
    game.game->SetStatus(GameStatus::FinishStep);
    EXPECT_FALSE(table->obTimeOut->activeSelf());
    EXPECT_EQ(game.Count<ScoreTableController>(), 1u);
}

TEST_F(MatchTable, ScoreCountsOnlyGoals) {
    game.game->dicScore[EnemyDetectScore::Perfect] = 4;
    game.game->dicScore[EnemyDetectScore::GoalGood] = 2;
    game.game->dicScore[EnemyDetectScore::GoalPerfect] = 1;
    // Setting the points makes the table refresh, but the 250 does not appear in it. The text adds
    // the two goal kinds, 2 + 1 = 3, and leaves out the four Perfect events.
    game.hud->SetPlayerScore(250);
    EXPECT_EQ(table->Score->text(), "3 - 0");
}

TEST_F(MatchTable, PauseButtonPausesTheMatchWithItsCue) {
    KorvEngine::GameObject* button = game.scene.Find("ButtonPause");
    ASSERT_NE(button, nullptr);
    button->GetComponent<KorvEngine::Button>()->OnUiClick();
    EXPECT_EQ(game.game->GetCurrentStatus(), GameStatus::Pause);
    EXPECT_EQ(game.game->currentAllSatus, AllStatus::ButtonPause);
}

TEST_F(MatchTable, LeavingTheMatchStopsListeningToTheHud) {
    // Counted before leaving, so the test needs to know only that one listener goes from each
    // event, not how many others there are.
    const int timeListeners = game.hud->TimeChange.SubscriberCount();
    const int scoreListeners = game.hud->ScoreChange.SubscriberCount();
    game.game->SetStatus(GameStatus::Menu);
    game.Tick();
    EXPECT_EQ(game.Count<ScoreTableController>(), 0u);
    EXPECT_EQ(game.hud->TimeChange.SubscriberCount(), timeListeners - 1);
    EXPECT_EQ(game.hud->ScoreChange.SubscriberCount(), scoreListeners - 1);
}

}  // namespace
