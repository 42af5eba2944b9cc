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

// How each boost kind's icon looks, in the order of the kinds' numbers.
struct IconLook {
    const char* name;
    const char* symbol;
    KorvEngine::Color color;
};
constexpr std::array<IconLook, 4> kIcons{{
    {"IconHardMode", "!!", {0.55f, 0.20f, 0.70f, 1.0f}},
    {"IconExtraScore", "x2", {0.95f, 0.72f, 0.10f, 1.0f}},
    {"IconFireBall", "F", {0.95f, 0.42f, 0.12f, 1.0f}},
    {"IconShield", "S", {0.20f, 0.62f, 0.95f, 1.0f}},
}};
constexpr float kIconSize = 80.0f;
constexpr float kBarY = -162.0f;
constexpr float kIconY = -226.0f;

void PinTop(GameObject& object) {
    object.GetComponent<KorvEngine::RectTransform>()->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
}

KorvEngine::Slider& TimeBar(Scene& scene, GameObject& bar) {
    GameObject& track = UiBuild::Panel(scene, "TimeBar", bar, {-40.0f, kBarY}, {600.0f, 18.0f}, KorvArt::UiPalette::kPanel);
    PinTop(track);
    track.GetComponent<KorvEngine::Image>()->SetRaycastTarget(false);
    // The fill is sized by its anchors alone: the slider stretches it from the left to the value.
    GameObject& fill = UiBuild::Panel(scene, "Fill", track, {0.0f, 0.0f}, {0.0f, 0.0f}, KorvArt::UiPalette::kGo);
    fill.GetComponent<KorvEngine::Image>()->SetRaycastTarget(false);
    auto& fillRect = *fill.GetComponent<KorvEngine::RectTransform>();
    fillRect.FillParent();
    auto& slider = track.AddComponent<KorvEngine::Slider>();
    slider.SetRange(0.0f, 1.0f);
    slider.SetInteractable(false);
    slider.SetFillRect(&fillRect);
    slider.SetValue(1.0f);
    return slider;
}

KorvEngine::Image& Icon(Scene& scene, GameObject& bar, const IconLook& look, int kind) {
    const float x = -330.0f + static_cast<float>(kind) * (kIconSize + 14.0f);
    GameObject& icon = UiBuild::Panel(scene, look.name, bar, {x, kIconY}, glm::vec2(kIconSize), look.color);
    PinTop(icon);
    UiBuild::Text(scene, "Symbol", icon, {0.0f, 0.0f}, glm::vec2(kIconSize), look.symbol, 40);
    auto& image = *icon.GetComponent<KorvEngine::Image>();
    image.SetRaycastTarget(false);
    auto& pop = icon.AddComponent<KorvEngine::UiTweenScale>();
    pop.SetFrom(glm::vec3(1.5f));
    pop.SetTo(glm::vec3(1.0f));
    pop.SetDuration(0.4f);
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
