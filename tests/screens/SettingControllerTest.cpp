/*
 * Drives the settings screen through the game's status and named scene objects, as a player would.
 * Open walks the game to a starting status and then to Setting, and Click presses an object and
 * lets a frame pass, so each test reads the outcome after the scene has reacted. The tests check
 * that the switches start from the saved values, that changes are saved only on leaving, and which
 * screen follows. The last test builds one switch by hand, without the settings screen.
 */
#include "screens/SettingController.h"

#include "ScreensScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "screens/MenuController.h"
#include "screens/PauseController.h"
#include "screens/SettingSwitch.h"

#include <gtest/gtest.h>

using namespace KorvProject;
using KorvTest::ScreensScene;

namespace {

struct SettingsScreen : ::testing::Test {
    // Pause is reached by way of Run, so for Pause the statuses go Run, Pause, Setting, with a
    // tick after each so the scene can react before the next. The fatal assertion ends only this
    // helper, not the calling test.
    void Open(GameStatus from) {
        game.Tick();
        if (from != GameStatus::Menu) {
            game.game->SetStatus(GameStatus::Run);
            game.Tick();
            game.game->SetStatus(from);
            game.Tick();
        }
        game.game->SetStatus(GameStatus::Setting);
        game.Tick();
        setting = game.Find<SettingController>();
        ASSERT_NE(setting, nullptr);
    }
    // Presses whichever of the two components the object has, since the back button and the
    // switches are clicked through the same helper. A missing object is reported by its name.
    void Click(const char* name) {
        KorvEngine::GameObject* object = game.scene.Find(name);
        ASSERT_NE(object, nullptr) << name;
        if (auto* button = object->GetComponent<KorvEngine::Button>()) button->OnUiClick();
        if (auto* toggle = object->GetComponent<KorvEngine::Toggle>()) toggle->OnUiClick();
        game.Tick();
    }
    ScreensScene game;
    // Valid only while the settings screen is open: after ButtonExit no SettingController is left
    // in the scene.
    SettingController* setting = nullptr;
};

TEST_F(SettingsScreen, SwitchesShowTheSavedSettings) {
    game.Tick();
    // Opposite values, so a switch wired to the wrong setting would fail. They are written before
    // Open, because the screen has to show them as it appears.
    game.game->userData.isEnableMusic = false;
    game.game->userData.isEnableSound = true;
    Open(GameStatus::Menu);
    EXPECT_FALSE(setting->music->isOn());
    EXPECT_TRUE(setting->sound->isOn());
    EXPECT_FALSE(game.scene.Find("ToggleMusic")->GetComponent<SettingSwitch>()->stt());
    EXPECT_TRUE(game.scene.Find("ToggleSound")->GetComponent<SettingSwitch>()->stt());
}

TEST_F(SettingsScreen, SwitchesChangeNothingUntilBack) {
    game.Tick();
    game.game->userData.isEnableMusic = true;
    game.game->userData.isEnableSound = true;
    Open(GameStatus::Menu);
    Click("ToggleSound");
    EXPECT_EQ(game.game->currentAllSatus, AllStatus::ButtonSound);
    EXPECT_FALSE(game.scene.Find("ToggleSound")->GetComponent<SettingSwitch>()->stt());
    // The switch has already flipped, but the saved value must stay as it was until ButtonExit is
    // clicked.
    EXPECT_TRUE(game.game->userData.isEnableSound);
    Click("ToggleMusic");
    EXPECT_TRUE(game.game->isEnableMusic());

    Click("ButtonExit");
    EXPECT_FALSE(game.game->userData.isEnableSound);
    EXPECT_FALSE(game.game->isEnableMusic());
    EXPECT_EQ(game.game->currentAllSatus, AllStatus::ButtonSettingBack);
}

// Where the back button goes, by the screen the settings were opened from.
struct ReturnCase {
    GameStatus from;
    GameStatus back;
};

// SettingsScreen already brings in ::testing::Test, so only the parameter interface is added;
// TestWithParam would add a second Test base.
class SettingsReturn : public SettingsScreen, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(SettingsReturn, BackReturnsToANewScreenOfWhereTheyCameFrom) {
    Open(GetParam().from);
    Click("ButtonExit");
    EXPECT_EQ(game.game->GetCurrentStatus(), GetParam().back);
    EXPECT_EQ(game.Count<SettingController>(), 0u);
    // Exactly one of the two screens must exist: returning to Menu expects 1 menu and 0 pause
    // screens, returning to Pause 0 and 1.
    const size_t menus = GetParam().back == GameStatus::Menu ? 1u : 0u;
    EXPECT_EQ(game.Count<MenuController>(), menus);
    EXPECT_EQ(game.Count<PauseController>(), 1u - menus);
}

INSTANTIATE_TEST_SUITE_P(Table, SettingsReturn,
                         ::testing::Values(ReturnCase{GameStatus::Menu, GameStatus::Menu},
                                           ReturnCase{GameStatus::Pause, GameStatus::Pause}));

TEST(SettingSwitchTest, DrawsItsStateWithCaptionAndKnob) {
    ScreensScene game;
    KorvEngine::GameObject& object = game.scene.CreateObject("Switch");
    auto& view = object.AddComponent<SettingSwitch>();
    KorvEngine::GameObject& on = game.scene.CreateObject("On", &object);
    KorvEngine::GameObject& off = game.scene.CreateObject("Off", &object);
    KorvEngine::GameObject& knob = game.scene.CreateObject("Knob", &object);
    view.lbOn = &on.AddComponent<KorvEngine::Label>();
    view.lbOff = &off.AddComponent<KorvEngine::Label>();
    auto& knobRect = knob.AddComponent<KorvEngine::RectTransform>();
    view.goSwitch = &knob;
    view.posOn = {40.0f, 0.0f, 0.0f};
    view.posOff = {-40.0f, 0.0f, 0.0f};
    game.Tick();

    view.SetStt(true);
    EXPECT_TRUE(on.activeSelf());
    EXPECT_FALSE(off.activeSelf());
    EXPECT_FLOAT_EQ(knobRect.anchoredPosition().x, 40.0f);

    // Clicking flips the state from true to false, which swaps the captions and moves the knob
    // from x 40 to -40.
    view.ClickMe();
    EXPECT_FALSE(view.stt());
    EXPECT_FALSE(on.activeSelf());
    EXPECT_TRUE(off.activeSelf());
    EXPECT_FLOAT_EQ(knobRect.anchoredPosition().x, -40.0f);
    EXPECT_EQ(game.game->currentAllSatus, AllStatus::ButtonSound);
}

}  // namespace
