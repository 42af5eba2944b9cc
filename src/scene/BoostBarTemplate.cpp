/*
 * Builds the boost bar's objects in code and hands its view controller the widgets it works with.
 * BuildBoostBar makes a holder filling the HUD, adds the controller, then stores the time slider
 * and one image per entry of kIcons. The entry's index runs through the whole build: it sets the
 * icon's place in the row, its tween group and its slot in BoostActive.
 */
#include "scene/BoostBarTemplate.h"

#include "art/UiPalette.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiTweenScale.h"
#include "scene/UiBuild.h"
#include "screens/BoostIngameViewController.h"

#include <array>

namespace KorvProject {

namespace {

using KorvEngine::GameObject;
using KorvEngine::Scene;

// Each boost kind's icon, in the order of the kinds' numbers: the shop's pictures of the boosts.
struct IconLook {
    const char* name;
    const char* sprite;
};
// The index here becomes the slot in BoostActive and the tween group, so reordering entries
// changes which icon a kind number reaches.
constexpr std::array<IconLook, 4> kIcons{{
    {"IconHardMode", "BoostHardMode"},
    {"IconExtraScore", "BoostExtraScore"},
    {"IconFireBall", "BoostFireBall"},
    {"IconShield", "BoostShield"},
}};
constexpr float kIconSize = 80.0f;
constexpr float kBarY = -162.0f;
// Under the score bar, which stands left of the pause button.
constexpr float kBarX = -62.0f;
constexpr float kIconY = -226.0f;

// Anchors both corners to the parent's top centre, so the negative y values here count down from
// the top edge whatever the screen height.
void PinTop(GameObject& object) {
    object.GetComponent<KorvEngine::RectTransform>()->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
}

KorvEngine::Slider& TimeBar(Scene& scene, GameObject& bar) {
    GameObject& track = UiBuild::Panel(scene, "TimeBar", bar, {kBarX, kBarY}, {600.0f, 18.0f}, KorvArt::UiPalette::kPanel);
    PinTop(track);
    track.GetComponent<KorvEngine::Image>()->SetRaycastTarget(false);
    // The fill is sized by its anchors alone: the slider stretches it from the left to the value.
    GameObject& fill = UiBuild::Panel(scene, "Fill", track, {0.0f, 0.0f}, {0.0f, 0.0f}, KorvArt::UiPalette::kGo);
    fill.GetComponent<KorvEngine::Image>()->SetRaycastTarget(false);
    auto& fillRect = *fill.GetComponent<KorvEngine::RectTransform>();
    // With zero size and anchors spanning the track, the fill has no width of its own to keep in
    // step with the value.
    fillRect.FillParent();
    auto& slider = track.AddComponent<KorvEngine::Slider>();
    slider.SetRange(0.0f, 1.0f);
    // The bar only displays a value, so the player cannot drag it; the raycasts turned off above
    // likewise keep it from catching touches.
    slider.SetInteractable(false);
    slider.SetFillRect(&fillRect);
    // Set after the range and the fill rect, so the bar starts full at 1.
    slider.SetValue(1.0f);
    return slider;
}

KorvEngine::Image& Icon(Scene& scene, GameObject& bar, const IconLook& look, int kind) {
    // Kind 0 lands at -62 - 290 = -352 and each further kind 94 to the right, which puts kind 3 at
    // -70.
    const float x = kBarX - 290.0f + static_cast<float>(kind) * (kIconSize + 14.0f);
    KorvEngine::Image& image = UiBuild::Icon(scene, look.name, bar, {x, kIconY}, glm::vec2(kIconSize), look.sprite);
    GameObject& icon = image.gameObject();
    PinTop(icon);
    auto& pop = icon.AddComponent<KorvEngine::UiTweenScale>();
    pop.SetFrom(glm::vec3(1.5f));
    pop.SetTo(glm::vec3(1.0f));
    pop.SetDuration(0.4f);
    // The group equals the kind, so a tween can be picked by the same number as its icon.
    pop.SetTweenGroup(kind);
    icon.SetActive(false);
    return image;
}

}  // namespace

void BuildBoostBar(Scene& scene, GameObject& hudObject) {
    GameObject& bar = UiBuild::Filling(scene, "BoostIngame", &hudObject);
    auto& view = bar.AddComponent<BoostIngameViewController>();
    view.slider = &TimeBar(scene, bar);
    for (size_t kind = 0; kind < kIcons.size(); ++kind) {
        view.BoostActive.emplace_back(&Icon(scene, bar, kIcons[kind], static_cast<int>(kind)));
    }
}

}  // namespace KorvProject
