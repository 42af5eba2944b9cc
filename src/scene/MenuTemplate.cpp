/*
 * Makes the template of the main menu, whose function builds the whole screen each time it is
 * called. The menu controller is added first, because the later steps subscribe buttons to its
 * handlers and give it the label, the cup image and the advert widgets. These live under the same
 * menu object as the controller, which is why plain references and pointers between them are
 * enough.
 */
#include "scene/MenuTemplate.h"

#include "art/UiPalette.h"
#include "art/UiSprites.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "scene/UiBuild.h"
#include "screens/GuiManager.h"
#include "screens/MenuController.h"

#include <array>
#include <string>

namespace KorvProject {
namespace {

using KorvArt::UiPalette;
using KorvEngine::GameObject;
using KorvEngine::Scene;

void AddTitle(Scene& scene, GameObject& menu) {
    UiBuild::Text(scene, "Title", menu, {0.0f, 470.0f}, {760.0f, 160.0f}, "KORV", 150, UiPalette::kGold);
    UiBuild::Text(scene, "Subtitle", menu, {0.0f, 360.0f}, {760.0f, 60.0f}, "Run. Dodge. Score.", 40,
                  UiPalette::kTextSoft);
}

void AddBestScore(Scene& scene, GameObject& menu, MenuController& controller) {
    GameObject& panel = UiBuild::Panel(scene, "BestPanel", menu, {0.0f, 140.0f}, {620.0f, 240.0f}, UiPalette::kPanel);
    const std::vector<std::string> cups = KorvArt::UiSprites::CupIconNames();
    // Calling front() on an empty list is undefined, so a missing set of cups gives the icon an
    // empty name instead.
    KorvEngine::Image& cup =
        UiBuild::Icon(scene, "IconCup", panel, {-190.0f, 0.0f}, {128.0f, 128.0f}, cups.empty() ? "" : cups.front());
    UiBuild::Text(scene, "BestCaption", panel, {90.0f, 55.0f}, {400.0f, 60.0f}, "BEST SCORE", 38, UiPalette::kTextSoft);
    // Starts as "0"; the controller gets the label's address below so that it can put another
    // score there.
    KorvEngine::Label& best = UiBuild::Text(scene, "Best", panel, {90.0f, -30.0f}, {400.0f, 110.0f}, "0", 96,
                                            UiPalette::kText);
    controller.lbBest = &best;
    controller.spIconCup = &cup;
    // The full list goes to the controller, while the icon starts with its first entry.
    controller.ListSpriteBestScore = cups;
}

void AddButtons(Scene& scene, GameObject& menu, MenuController& controller) {
    UiBuild::Button(scene, "ButtonPlay", menu, {0.0f, -140.0f}, {500.0f, 150.0f}, UiPalette::kGo, "PLAY", 80)
        .onClick.Subscribe([&controller] { controller.PlayClick(); });
    // One row per small button. The pointer to a member function lets a single loop wire each
    // button to its own handler.
    struct Small {
        const char* name;
        std::string_view icon;
        const char* caption;
        float x;
        void (MenuController::*handler)();
    };
    // At a width of 160, steps of 200 leave gaps of 40: the left button spans -280 to -120 and the
    // middle one -80 to 80.
    const std::array<Small, 3> smalls{{
        {"ButtonSetting", KorvArt::UiSprites::kIconSetting, "Settings", -200.0f, &MenuController::SettingClick},
        {"ButtonScore", KorvArt::UiSprites::kIconScore, "Ranking", 0.0f, &MenuController::ScoreClick},
        {"ButtonAchi", KorvArt::UiSprites::kIconAchi, "Awards", 200.0f, &MenuController::AchiClick},
    }};
    for (const Small& small : smalls) {
        // The button's own caption stays empty because the words go under an icon. The icon spans
        // -24 to 60 and the caption -70 to -30, so they don't overlap and both stay within the
        // button's 80 either way.
        KorvEngine::Button& button = UiBuild::Button(scene, small.name, menu, {small.x, -380.0f}, {160.0f, 160.0f},
                                                     UiPalette::kSetting, "", 32);
        UiBuild::Icon(scene, "Icon", button.gameObject(), {0.0f, 18.0f}, {84.0f, 84.0f}, small.icon);
        UiBuild::Text(scene, "Caption", button.gameObject(), {0.0f, -50.0f}, {160.0f, 40.0f}, small.caption, 28,
                      UiPalette::kText);
        // The handler is copied into the function since the table and the loop's row are gone once
        // this function returns. The controller is taken by reference and must live as long as the
        // button can be clicked.
        button.onClick.Subscribe([&controller, handler = small.handler] { (controller.*handler)(); });
    }
}

// The advert test row; players never see it (the object stays inactive in the game's menu).
void AddAdvertTest(Scene& scene, GameObject& menu, MenuController& controller) {
    GameObject& row = scene.CreateObject("AdvertTest", &menu);
    row.AddComponent<KorvEngine::RectTransform>().SetSizeDelta({810.0f, 200.0f});
    KorvEngine::Button& interstitial = UiBuild::Button(scene, "ButtonInterstitialAds", row, {-200.0f, -560.0f},
                                                       {300.0f, 80.0f}, UiPalette::kArmed, "Interstitial", 30);
    KorvEngine::Button& rewarded = UiBuild::Button(scene, "ButtonRewardAds", row, {200.0f, -560.0f}, {300.0f, 80.0f},
                                                   UiPalette::kArmed, "Rewarded", 30);
    KorvEngine::Label& result =
        UiBuild::Text(scene, "ResultText", row, {0.0f, -640.0f}, {760.0f, 50.0f}, "", 28, UiPalette::kTextSoft);
    controller.SetAdvertTest(interstitial, rewarded, result);
    // Switching off the row hides both buttons and the result text with it, so none of them needs
    // hiding by itself.
    row.SetActive(false);
}

}  // namespace

KorvEngine::Template MenuTemplate() {
    return KorvEngine::Template(std::string(GuiManager::kMenuPath), [](Scene& scene) -> GameObject& {
        GameObject& menu = UiBuild::Screen(scene, "Menu");
        auto& controller = menu.AddComponent<MenuController>();
        AddTitle(scene, menu);
        AddBestScore(scene, menu, controller);
        AddButtons(scene, menu, controller);
        AddAdvertTest(scene, menu, controller);
        return menu;
    });
}

}  // namespace KorvProject
