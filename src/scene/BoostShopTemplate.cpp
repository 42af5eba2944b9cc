/*
 * Describes the boost shop screen as a template whose function builds the whole object tree when
 * it runs. The screen's BoostViewController is added first, because the rows register themselves
 * in its arrItemView and the footer's buttons call it. Each row gets its own
 * BoostItemViewController, which is handed pointers to the row's texts, buttons and animation.
 * Click handlers hold references to these controllers, which sit on ancestors of the buttons, so a
 * row or screen must not lose its controller while its buttons can still be pressed.
 */
#include "scene/BoostShopTemplate.h"

#include "art/UiPalette.h"
#include "art/UiSprites.h"
#include "core/KorvEnums.h"
#include "platform/animation/Animation.h"
#include "platform/motion/Ease.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweenScale.h"
#include "scene/UiBuild.h"
#include "screens/BoostItemViewController.h"
#include "screens/BoostItemViewControllerClips.h"
#include "screens/BoostViewController.h"
#include "screens/FlagViewController.h"
#include "screens/GuiManager.h"

#include <array>
#include <string>

namespace KorvProject {
namespace {

using KorvArt::UiPalette;
using KorvEngine::GameObject;
using KorvEngine::Scene;

struct RowLook {
    ItemType type;
    const char* icon;
    float y;
};

// The y values step by 212, so rows 200 high leave a gap of 12. The order here is also the order
// of the controller's arrItemView.
constexpr std::array<RowLook, 4> kRows{{
    {ItemType::HardMode, "BoostHardMode", 330.0f},
    {ItemType::ExtraScore, "BoostExtraScore", 118.0f},
    {ItemType::FireBall, "BoostFireBall", -94.0f},
    {ItemType::Shield, "BoostShield", -306.0f},
}};
constexpr glm::vec2 kRowSize{760.0f, 200.0f};

// A scale tween of the info panel in a tween group, played by the row's info button.
void AddInfoTween(GameObject& info, int group, float from, float to) {
    // Called twice for the same panel, so the object carries two scale tweens and only the group
    // number tells them apart.
    auto& tween = info.AddComponent<KorvEngine::UiTweenScale>();
    tween.SetFrom(glm::vec3(from));
    tween.SetTo(glm::vec3(to));
    tween.SetDuration(0.25f);
    tween.SetEase(KorvEngine::EaseType::SineOut);
    tween.SetTweenGroup(group);
    // Starts disabled so that neither tween moves the panel's scale before it is asked for;
    // otherwise the opening and closing tweens would both drive it.
    tween.SetEnabled(false);
}

// The info button: its face and its "i" sit on a child named "Button", which the info clips turn
// and pop; a touch on the face reaches the button on its parent.
KorvEngine::Button& AddInfoButton(Scene& scene, GameObject& row) {
    constexpr glm::vec2 kSize{56.0f, 56.0f};
    KorvEngine::Button& button = UiBuild::Button(scene, "ButtonInfo", row, {-340.0f, 70.0f}, kSize, UiPalette::kSetting, "", 0);
    // The parent's own image is hidden because the clips move only the child; left on, it would
    // show as a still square behind the turning face.
    button.gameObject().GetComponent<KorvEngine::Image>()->SetEnabled(false);
    KorvEngine::Image& face = UiBuild::Icon(scene, "Button", button.gameObject(), {0.0f, 0.0f}, kSize, KorvArt::UiSprites::kButton);
    face.SetColor(UiPalette::kSetting);
    // The face has to take touches itself, since the parent's image is switched off.
    face.SetRaycastTarget(true);
    // A child of the face, so the letter turns and scales with it.
    UiBuild::Text(scene, "Caption", face.gameObject(), {0.0f, 4.0f}, kSize, "i", 34, UiPalette::kText);
    return button;
}

// The info button and the panel it opens over the row with the boost's description.
void AddInfo(Scene& scene, GameObject& row, BoostItemViewController& item) {
    GameObject& info = UiBuild::Panel(scene, "Info", row, {0.0f, 0.0f}, kRowSize, UiPalette::kPanelLight);
    // Zero scale keeps the panel closed but active, and matches the start value of the opening
    // tween.
    info.transform().SetLocalScale(glm::vec3(0.0f));
    item.lbDes = &UiBuild::Text(scene, "Des", info, {0.0f, 0.0f}, {680.0f, 170.0f}, "", 30, UiPalette::kText);
    // Group 1 opens the panel from 0 to 1 and group 2 closes it from 1 to 0; the end of one is the
    // start of the other, so the scale does not jump.
    AddInfoTween(info, 1, 0.0f, 1.0f);
    AddInfoTween(info, 2, 1.0f, 0.0f);
    KorvEngine::Button& button = AddInfoButton(scene, row);
    auto& anim = button.gameObject().AddComponent<KorvEngine::Animation>();
    for (std::string_view clip : BoostItemViewControllerClips::kClips) anim.AddClip(clip);
    item.anim = &anim;
    // showInfo is read after InfoClick returns, so the branch follows the state that call leaves
    // behind, not the one before the press.
    button.onClick.Subscribe([&item] {
        item.InfoClick();
        if (item.showInfo) {
            item.BtnInfoOpenClick();
        } else {
            item.BtnInfoCloseClick();
        }
    });
}

// Builds one row from its look and registers it with the screen. The row object is named after the
// boost type, so renaming an ItemType string also renames the object.
void AddRow(Scene& scene, GameObject& shop, BoostViewController& controller, const RowLook& look) {
    GameObject& row = UiBuild::Panel(scene, std::string(ToString(look.type)), shop, {0.0f, look.y}, kRowSize,
                                     UiPalette::kPanel);
    auto& item = row.AddComponent<BoostItemViewController>();
    item.mytype = look.type;
    // The boost's picture sits on its one-tap state button (arm, disarm, or the purchase question).
    UiBuild::Button(scene, "ButtonBtnStt", row, {-255.0f, 0.0f}, {140.0f, 140.0f}, UiPalette::kPanelLight, "", 0)
        .onClick.Subscribe([&item] { item.BtnSttClick(); });
    // Drawn 130 wide on a 140 button at the same centre, which leaves a rim of 5 around the
    // picture.
    UiBuild::Icon(scene, "Icon", row, {-255.0f, 0.0f}, {130.0f, 130.0f}, look.icon);
    item.lbName = &UiBuild::Text(scene, "Name", row, {10.0f, 40.0f}, {300.0f, 60.0f}, "", 40, UiPalette::kText);
    item.lbAmount = &UiBuild::Text(scene, "Amount", row, {10.0f, -35.0f}, {300.0f, 60.0f}, " x 0", 44,
                                   UiPalette::kGold);
    item.btnUse = &UiBuild::Button(scene, "ButtonUse", row, {260.0f, 40.0f}, {190.0f, 80.0f}, UiPalette::kGo, "USE", 36);
    item.btnUsed = &UiBuild::Button(scene, "ButtonUsed", row, {260.0f, 40.0f}, {190.0f, 80.0f}, UiPalette::kArmed,
                                    "IN USE", 34);
    item.btnBuy = &UiBuild::Button(scene, "ButtonBuy", row, {260.0f, -48.0f}, {190.0f, 80.0f}, UiPalette::kGet,
                                   "GET +1", 34);
    // Use and Used share one spot at (260, 40), so both start hidden and must not be shown
    // together; Buy sits lower and stays visible.
    item.btnUse->gameObject().SetActive(false);
    item.btnUsed->gameObject().SetActive(false);
    AddInfo(scene, row, item);
    controller.arrItemView.push_back(&item);
}

// The match ahead: the player's flag and short name, "VS", the opponent's.
void AddMatchUp(Scene& scene, GameObject& shop) {
    GameObject& bar = UiBuild::Panel(scene, "MatchUp", shop, {0.0f, 495.0f}, {560.0f, 76.0f}, UiPalette::kPanel);
    for (const bool home : {true, false}) {
        // Mirrors the two halves around the middle: home has its flag at x -200 and name at -100,
        // the guest 200 and 100, so both names sit next to "VS".
        const float side = home ? -1.0f : 1.0f;
        GameObject& view = scene.CreateObject(home ? "FlagHome" : "FlagGuest", &bar);
        view.AddComponent<KorvEngine::RectTransform>().SetSizeDelta({240.0f, 70.0f});
        auto& flag = view.AddComponent<FlagViewController>();
        flag.isHome = home;
        flag.isShort = true;
        flag.flag = &UiBuild::Icon(scene, "Flag", view, {side * 200.0f, 0.0f}, {84.0f, 56.0f}, "");
        flag.nameflag = &UiBuild::Text(scene, "Name", view, {side * 100.0f, 0.0f}, {110.0f, 60.0f}, "", 38,
                                       UiPalette::kText);
    }
    UiBuild::Text(scene, "Versus", bar, {0.0f, 0.0f}, {80.0f, 60.0f}, "VS", 34, UiPalette::kGold);
}

// Back covers x -360 to -80 and Play -60 to 360, so widening either one by more than 20 towards
// the other makes them overlap.
void AddFooter(Scene& scene, GameObject& shop, BoostViewController& controller) {
    UiBuild::Button(scene, "ButtonBack", shop, {-220.0f, -540.0f}, {280.0f, 130.0f}, UiPalette::kLeave, "BACK", 50)
        .onClick.Subscribe([&controller] { controller.BackClick(); });
    UiBuild::Button(scene, "ButtonPlay", shop, {150.0f, -540.0f}, {420.0f, 150.0f}, UiPalette::kGo, "PLAY", 80)
        .onClick.Subscribe([&controller] { controller.PlayClick(); });
}

}  // namespace

KorvEngine::Template BoostShopTemplate() {
    // The function captures nothing, so each run builds a separate shop from the constants above.
    return KorvEngine::Template(std::string(GuiManager::kBoostPath), [](Scene& scene) -> GameObject& {
        GameObject& shop = UiBuild::Screen(scene, "BoostViewController");
        auto& controller = shop.AddComponent<BoostViewController>();
        UiBuild::Text(scene, "Title", shop, {0.0f, 588.0f}, {760.0f, 90.0f}, "BOOSTS", 72, UiPalette::kGold);
        AddMatchUp(scene, shop);
        for (const RowLook& look : kRows) AddRow(scene, shop, controller, look);
        AddFooter(scene, shop, controller);
        return shop;
    });
}

}  // namespace KorvProject
