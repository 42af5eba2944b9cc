/*
 * Sets the boost counts in the player's dicUsedBoots, starts a match by a status change and one
 * tick, and reads which icons of the bar are active. Counts that change during a match reach the
 * bar when a test calls OnBoostChange itself. Leaving for the menu must hide the slider and the
 * icon, and the last test checks how the slider turns match time into a fraction.
 */
#include "screens/BoostIngameViewController.h"

#include "ScreensScene.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace KorvProject;
using KorvEngine::LogCapture;
using KorvEngine::LogLevel;
using KorvTest::ScreensScene;

namespace {

// A fatal failure in SetUp makes gtest skip the test body, so the tests use bar and its four icons
// without checking them again.
struct BoostBar : ::testing::Test {
    void SetUp() override {
        game.Tick();
        bar = game.Find<BoostIngameViewController>();
        ASSERT_NE(bar, nullptr);
        ASSERT_EQ(bar->BoostActive.size(), 4u);
    }
    bool Shown(ItemType kind) const {
        // The kind's numeric value is the index here, so a kind outside 0 to 3 must not be passed
        // in.
        return bar->BoostActive[static_cast<size_t>(kind)]->gameObject().activeSelf();
    }
    void StartMatch() {
        game.game->SetStatus(GameStatus::StartGame);
        game.Tick();
    }
    ScreensScene game;
    BoostIngameViewController* bar = nullptr;
};

TEST_F(BoostBar, EachMatchShowsTheBoostsArmedInTheShop) {
    EXPECT_FALSE(Shown(ItemType::Shield));
    game.player->dicUsedBoots[ItemType::Shield] = 1;
    // A stored count of 0 must act like a missing entry, so this icon stays hidden.
    game.player->dicUsedBoots[ItemType::ExtraScore] = 0;
    StartMatch();
    EXPECT_TRUE(Shown(ItemType::Shield));
    EXPECT_FALSE(Shown(ItemType::ExtraScore));
    EXPECT_FALSE(Shown(ItemType::FireBall));

    // The second match has no shield stored, so an icon left over from the first one would be
    // caught.
    game.player->dicUsedBoots.clear();
    game.player->dicUsedBoots[ItemType::FireBall] = 3;
    StartMatch();
    EXPECT_FALSE(Shown(ItemType::Shield));
    EXPECT_TRUE(Shown(ItemType::FireBall));
}

TEST_F(BoostBar, ASpentChargeIsRememberedAndTheIconStays) {
    game.player->dicUsedBoots[ItemType::FireBall] = 3;
    StartMatch();
    game.player->dicUsedBoots[ItemType::FireBall] = 2;
    bar->OnBoostChange();
    EXPECT_EQ(bar->dicLastBoots.at(ItemType::FireBall), 2);
    // The total keeps the 3 charges the match began with, while the last known count follows each
    // OnBoostChange down to 2.
    EXPECT_EQ(bar->dicTotalBoots.at(ItemType::FireBall), 3);
    game.player->dicUsedBoots[ItemType::FireBall] = 0;
    bar->OnBoostChange();
    EXPECT_TRUE(Shown(ItemType::FireBall));
}

TEST_F(BoostBar, AnUnknownStoredKindIsSkippedWithOneErrorLine) {
    LogCapture capture;
    game.player->dicUsedBoots[static_cast<ItemType>(7)] = 2;
    game.player->dicUsedBoots[static_cast<ItemType>(-1)] = 1;
    game.player->dicUsedBoots[ItemType::Shield] = 1;
    StartMatch();
    game.player->dicUsedBoots[static_cast<ItemType>(7)] = 1;
    bar->OnBoostChange();
    EXPECT_TRUE(Shown(ItemType::Shield));
    const auto& lines = capture.Lines();
    const auto errors = std::count_if(lines.begin(), lines.end(), [](const KorvEngine::LogLine& line) {
        return line.level == LogLevel::Error && line.text.find("unknown kind") != std::string::npos;
    });
    // One line for kind 7 and one for kind -1; kind 7 is still stored when OnBoostChange runs, and
    // the sum stays at two.
    EXPECT_EQ(errors, 2);
}

TEST_F(BoostBar, BarAndIconsShowOnlyDuringAMatch) {
    EXPECT_FALSE(bar->slider->gameObject().activeSelf());
    game.player->dicUsedBoots[ItemType::Shield] = 1;
    StartMatch();
    EXPECT_TRUE(bar->slider->gameObject().activeSelf());
    EXPECT_TRUE(Shown(ItemType::Shield));
    game.game->SetStatus(GameStatus::Menu);
    EXPECT_FALSE(bar->slider->gameObject().activeSelf());
    EXPECT_FALSE(Shown(ItemType::Shield));
}

TEST_F(BoostBar, TimeBarShowsTheShareOfMatchTimeLeft) {
    game.game->timePlay = 80.0f;
    game.game->currentTimePlay = 20.0f;
    game.hud->SetTimePlay(60.0f);
    // 60 seconds left of 80 give 60 / 80 = 0.75.
    EXPECT_FLOAT_EQ(bar->slider->value(), 0.75f);
}

}  // namespace
