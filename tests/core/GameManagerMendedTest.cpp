#include "scene/GameSceneFixture.h"

#include "config/ConfigManager.h"
#include "core/GameManager.h"
#include "screens/GuiManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

using KorvProject::GameStatus;
using KorvProject::ItemType;
using KorvTest::GameSceneFixture;

namespace {

// How a match was left before the next one starts, and whether that left it frozen.
struct LeftMatch {
    const char* name;
    std::function<void(GameSceneFixture&)> leave;
    bool frozen;
};

void LeaveFromThePauseScreen(GameSceneFixture& game) {
    game.gm().SetStatus(GameStatus::Pause);
    game.gm().SetStatus(GameStatus::Menu);
}
void LeavePausedResult(GameSceneFixture& game) {
    ASSERT_TRUE(game.TickUntil(GameStatus::Finish));
    game.gm().PlayerLose();
    ASSERT_TRUE(game.TickUntil(GameStatus::Result));
    game.gm().SetStatus(GameStatus::Pause);  // the back key on the result screen
    game.gm().SetStatus(GameStatus::Menu);   // Yes on its question
}
void LeaveThroughTheResult(GameSceneFixture& game) {
    ASSERT_TRUE(game.TickUntil(GameStatus::Finish));
    game.gm().PlayerLose();
    ASSERT_TRUE(game.TickUntil(GameStatus::Result));
}

// A new match re-enters no status remembered from the last one (no second result, no save, no
// result advert), and lets go only of a match that was left frozen.
TEST(GameManagerMendedTest, ANewMatchReEntersNoRememberedStatus) {
    const std::vector<LeftMatch> cases = {
        {"FromThePauseScreen", LeaveFromThePauseScreen, true},
        {"PausedOnTheResult", LeavePausedResult, true},
        {"ThroughTheResult", LeaveThroughTheResult, false},
    };
    for (const LeftMatch& left : cases) {
        SCOPED_TRACE(left.name);
        GameSceneFixture::Options options;
        options.adverts.fillRate = 1.0f;  // a result advert would be there to show
        options.adverts.displaySeconds = 2.0f;
        GameSceneFixture game(options);
        game.Tick();
        game.StartMatch();
        left.leave(game);
        game.TickSeconds(3.0f);  // any result advert is over
        EXPECT_EQ(game.gm().IsStopped(), left.frozen);
        game.gm().SetStatus(GameStatus::BoostShop);
        const int savedBest = game.StoredInt("bestScore");
        game.ClearTrace();

        game.gm().PlayerReplay();
        game.Tick(2);

        EXPECT_EQ(game.Values("status"), (std::vector<std::string>{"StartGame", "LoadMission", "Startup"}));
        EXPECT_FALSE(game.gm().IsStopped());
        EXPECT_EQ(game.gm().sttBeforePause, GameStatus::None);
        EXPECT_FALSE(KorvProject::GuiManager::instance()->BlockTouchUi->activeSelf()) << "no result advert";
        EXPECT_EQ(game.StoredInt("bestScore"), savedBest);
        ASSERT_TRUE(game.TickUntil(GameStatus::Run));
    }
}

// The tutorial's hint stops the match again while it is paused: resuming still returns to the
// match, not to the pause.
TEST(GameManagerMendedTest, StoppingAgainWhilePausedKeepsTheStatusToResumeTo) {
    GameSceneFixture game;
    game.Tick();
    game.StartMatch();
    game.gm().SetStatus(GameStatus::Pause);
    game.gm().Stop();
    EXPECT_EQ(game.gm().sttBeforePause, GameStatus::Run);
    game.gm().SetStatus(GameStatus::Resume);
    EXPECT_EQ(game.status(), GameStatus::Run);
    EXPECT_FALSE(game.gm().IsStopped());
}

// What a player changed without reaching a result survives a clean quit.
TEST(GameManagerMendedTest, AQuitSavesTheProfileAndTheBoosts) {
    GameSceneFixture game;
    game.Tick();
    game.gm().AddBoot(ItemType::Shield, 2);  // a boost won by a rewarded advert
    game.gm().userData.isEnableSound = false;
    game.gm().userData.countryCode = "AR";

    game.Restart();
    game.Tick();

    EXPECT_EQ(game.gm().GetAmountInvenBoot(ItemType::Shield), 5);
    EXPECT_FALSE(game.gm().userData.isEnableSound);
    EXPECT_EQ(game.gm().userData.countryCode, "AR");
}

TEST(GameManagerMendedTest, LosingTheFocusSavesTheProfileAndGettingItBackDoesNot) {
    GameSceneFixture::Options options;
    options.tutorialDone = false;
    GameSceneFixture game(options);
    game.Tick();
    ASSERT_EQ(game.StoredText("dicBoots"), "");  // nothing saved yet
    game.gm().AddBoot(ItemType::ExtraScore, 1);
    game.gm().userData.isTutorialDone = true;

    game.engine().device().SetApplicationPaused(false);  // already in front: nothing changes
    EXPECT_EQ(game.StoredText("dicBoots"), "");

    game.engine().device().SetApplicationPaused(true);
    EXPECT_EQ(game.StoredText("dicBoots"), "1|4|2|3|0|0|3|3|");
    EXPECT_EQ(game.StoredInt("isTutorialDone"), 1);

    // Coming back saves nothing more.
    game.gm().AddBoot(ItemType::Shield, 1);
    game.engine().device().SetApplicationPaused(false);
    EXPECT_EQ(game.StoredText("dicBoots"), "1|4|2|3|0|0|3|3|");
}

// Killed without a clean quit or a focus loss, the purchase is lost: nothing else saves it.
TEST(GameManagerMendedTest, APurchaseIsNotSavedBeforeAQuitAResultOrAFocusLoss) {
    GameSceneFixture game;
    game.Tick();
    game.gm().AddBoot(ItemType::FireBall, 4);
    game.TickSeconds(5.0f);
    EXPECT_EQ(game.StoredText("dicBoots"), "");
    game.gm().OnApplicationQuit();
    EXPECT_EQ(game.StoredText("dicBoots"), "1|3|2|7|0|0|3|3|");
}

}  // namespace

namespace {

// With the score and boost tables missing the match still plays: a near miss and a goal score
// their one point each, boosts are bought and armed, a match runs to its result, and the boost
// row asked for answers nothing.
TEST(GameManagerMendedTest, AMatchPlaysOnWithoutTheScoreAndBoostTables) {
    GameSceneFixture::Options options;
    options.missingTables = {"Config/ConfigScoreDefine", "Config/ConfigBoost"};
    GameSceneFixture game(options);
    game.Tick();
    game.gm().SetStatus(GameStatus::BoostShop);
    game.gm().AddBoot(ItemType::Shield, 1);
    game.gm().UseBoot(ItemType::Shield);
    game.gm().PlayerReplay();
    ASSERT_TRUE(game.TickUntil(GameStatus::Run));
    game.gm().PlayerPlusScore(KorvProject::EnemyDetectScore::Good);
    game.gm().PlayerPlusScore(KorvProject::EnemyDetectScore::GoalPerfect);
    EXPECT_EQ(game.hud().playerScore(), 2);
    EXPECT_EQ(KorvProject::ConfigManager::instance().FindBoost(ItemType::Shield), nullptr);
    EXPECT_EQ(KorvProject::ConfigManager::instance().FindScore(1), std::nullopt);
    ASSERT_TRUE(game.TickUntil(GameStatus::Finish));
    game.gm().PlayerLose();
    EXPECT_TRUE(game.TickUntil(GameStatus::Result));
}

}  // namespace
