/*
 * Checks the three ways out of the pause screen: on with the match, into the settings, or out to
 * the menu. Each test starts from the same paused match, clicks one button, and reads the new
 * status and the cue from the game manager.
 */
#include "screens/PauseController.h"

#include "ScreensScene.h"
#include "platform/ui/Button.h"
#include "screens/SettingController.h"

#include <gtest/gtest.h>

using namespace KorvProject;
using KorvTest::ScreensScene;

namespace {

// A running match, paused, with its pause screen up and a shield armed.
struct PausedMatch : ::testing::Test {
    void SetUp() override {
        game.Tick();
        game.game->SetStatus(GameStatus::Run);
        game.player->dicUsedBoots[ItemType::Shield] = 1;
        game.Tick();
        game.game->SetStatus(GameStatus::Pause);
        game.Tick();
        // A fatal failure in SetUp keeps the test body from running without a pause screen.
        ASSERT_EQ(game.Count<PauseController>(), 1u);
    }
    void Click(const char* name) {
        KorvEngine::GameObject* button = game.scene.Find(name);
        ASSERT_NE(button, nullptr) << name;
        button->GetComponent<KorvEngine::Button>()->OnUiClick();
        // The frame after the click lets the scene catch up with the new status before anything is
        // counted.
        game.Tick();
    }
    ScreensScene game;
};

TEST_F(PausedMatch, ResumeRunsTheMatchOnAndClosesTheScreen) {
    Click("ButtonResume");
    EXPECT_EQ(game.game->GetCurrentStatus(), GameStatus::Run);
    EXPECT_EQ(game.game->currentAllSatus, AllStatus::ButtonResume);
    EXPECT_EQ(game.Count<PauseController>(), 0u);
}

TEST_F(PausedMatch, SettingsComeBackToANewPauseScreen) {
    Click("ButtonSetting");
    EXPECT_EQ(game.game->GetCurrentStatus(), GameStatus::Setting);
    EXPECT_EQ(game.game->currentAllSatus, AllStatus::ButtonPauseSetting);
    EXPECT_EQ(game.Count<PauseController>(), 0u);
    SettingController* setting = game.Find<SettingController>();
    ASSERT_NE(setting, nullptr);
    // The settings keep the status they were opened from, which here must be the pause and not the
    // match beneath it.
    EXPECT_EQ(setting->sttBefore, GameStatus::Pause);
}

TEST_F(PausedMatch, ExitGoesToTheMenuAndUsesUpTheArmedBoosts) {
    Click("ButtonExit");
    EXPECT_EQ(game.game->GetCurrentStatus(), GameStatus::Menu);
    EXPECT_EQ(game.game->currentAllSatus, AllStatus::ButtonExitRound);
    // The armed shield is spent, not handed back: both the active and the inventory amounts end at
    // zero.
    EXPECT_EQ(game.player->GetAmountActiveBoot(ItemType::Shield), 0);
    EXPECT_EQ(game.player->GetAmountInvenBoot(ItemType::Shield), 0);
}

}  // namespace
