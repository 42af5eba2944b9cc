#include "screens/FlagViewController.h"

#include "ScreensScene.h"
#include "config/TeamConfig.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

using namespace KorvProject;
using KorvTest::ScreensScene;

namespace {

// A flag view with an image and a text (either may be left out) under the scene's root.
FlagViewController& AddView(ScreensScene& game, bool isHome, bool isShort, bool withFlag, bool withName) {
    KorvEngine::Scene::LoadBatch batch(game.scene);
    KorvEngine::GameObject& object = game.scene.CreateObject("FlagView");
    object.AddComponent<KorvEngine::RectTransform>();
    auto& view = object.AddComponent<FlagViewController>();
    view.isHome = isHome;
    view.isShort = isShort;
    if (withFlag) view.flag = &game.scene.CreateObject("Flag", &object).AddComponent<KorvEngine::Image>();
    if (withName) view.nameflag = &game.scene.CreateObject("Name", &object).AddComponent<KorvEngine::Label>();
    return view;
}

}  // namespace

// The view shows the home or the guest team, its short or full name, and the flag sprite named
// after the team's flagName; a view without image or text fills what it has.
TEST(FlagViewControllerTest, ShowsTheChosenTeamsFlagAndName) {
    ScreensScene game;
    game.Tick();
    const TeamConfig* home = game.game->GetConfigHome();
    const TeamConfig* guest = game.game->GetConfigGuest();
    ASSERT_NE(home, nullptr);
    ASSERT_NE(guest, nullptr);
    game.game->spritesFlag = {"FlagElsewhere", guest->flagName, home->flagName};

    FlagViewController& homeShort = AddView(game, true, true, true, true);
    FlagViewController& guestLong = AddView(game, false, false, true, true);
    FlagViewController& nameOnly = AddView(game, true, false, false, true);
    game.Tick();
    EXPECT_EQ(homeShort.nameflag->text(), home->shortname);
    EXPECT_EQ(guestLong.nameflag->text(), guest->name);
    EXPECT_EQ(nameOnly.nameflag->text(), home->name);
    EXPECT_EQ(homeShort.flag->sprite(), home->flagName);
    EXPECT_EQ(guestLong.flag->sprite(), guest->flagName);
}
