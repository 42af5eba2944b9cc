/*
 * Builds the in-match score table as a template: a callback that, given a scene, assembles the
 * object tree and returns its root. The root fills its parent and carries the controller, which is
 * added first because each later step wires its part to it. The bar hands over its four labels,
 * the pause button calls back into the controller, and the time-out marker is handed over switched
 * off. Positions are offsets from the top middle of the root.
 */
#include "scene/ScoreTableTemplate.h"

#include "art/UiPalette.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweenPosition.h"
#include "platform/ui/UiTweenScale.h"
#include "scene/UiBuild.h"
#include "screens/GuiManager.h"
#include "screens/MainUIController.h"
#include "screens/ScoreTableController.h"

namespace KorvProject {

namespace {

using KorvEngine::GameObject;
using KorvEngine::Scene;

// The group of the tweens the table plays when it comes in.
constexpr int kIntroTweenGroup = 10;
constexpr float kBarY = -86.0f;
// The bar and the pause button beside it stand centred together across the screen.
constexpr float kBarX = -62.0f;
// The bar reaches 300 to either side of its centre and the button 58, so 365 leaves a gap of 7.
// Together they span -362 to 361, which is nearly symmetric; changing either width means
// recomputing both offsets.
constexpr float kPauseX = kBarX + 365.0f;

// Puts an object's anchors at the top middle of its parent.
void PinTop(GameObject& object) {
    object.GetComponent<KorvEngine::RectTransform>()->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
}

// The bar drops in from above the screen when the table first shows.
void SlideIn(GameObject& bar) {
    auto& slide = bar.AddComponent<KorvEngine::UiTweenPosition>();
    slide.SetSpace(KorvEngine::UiTweenPosition::Space::Anchored);
    // Starts at y = 114 and ends at -86, the place BuildBar gave the bar, so both must keep using
    // the same constants.
    slide.SetFrom({kBarX, kBarY + 200.0f, 0.0f});
    slide.SetTo({kBarX, kBarY, 0.0f});
    slide.SetDuration(0.35f);
    slide.SetTweenGroup(kIntroTweenGroup);
}

void BuildBar(Scene& scene, GameObject& table, ScoreTableController& controller) {
    GameObject& bar = UiBuild::Panel(scene, "Bar", table, {kBarX, kBarY}, {600.0f, 116.0f}, KorvArt::UiPalette::kPanel);
    PinTop(bar);
    SlideIn(bar);
    // The controller keeps plain pointers to labels living under its own object, so a label must
    // not be destroyed separately while the controller still uses it.
    controller.Name1 = &UiBuild::Text(scene, "Name1", bar, {-220.0f, 0.0f}, {140.0f, 60.0f}, "YOU", 30,
                                      KorvArt::UiPalette::kTextSoft);
    controller.Score = &UiBuild::Text(scene, "Score", bar, {-70.0f, 0.0f}, {180.0f, 90.0f}, "0 - 0", 58);
    controller.Name2 = &UiBuild::Text(scene, "Name2", bar, {70.0f, 0.0f}, {100.0f, 60.0f}, "", 30,
                                      KorvArt::UiPalette::kTextSoft);
    controller.Time = &UiBuild::Text(scene, "Time", bar, {190.0f, 0.0f}, {180.0f, 90.0f}, "00:00", 52);
}

void BuildPauseButton(Scene& scene, GameObject& table, ScoreTableController& controller) {
    KorvEngine::Button& pause = UiBuild::Button(scene, "ButtonPause", table, {kPauseX, kBarY}, {116.0f, 116.0f},
                                                    KorvArt::UiPalette::kSetting, "II", 56);
    PinTop(pause.gameObject());
    // The lambda holds the controller by reference, which works because the controller sits on the
    // button's parent object.
    pause.onClick.Subscribe([&controller] { controller.PauseClick(); });
}

void BuildTimeOutMarker(Scene& scene, GameObject& table, ScoreTableController& controller) {
    GameObject& marker = UiBuild::Panel(scene, "TimeOut", table, {0.0f, -200.0f}, {340.0f, 76.0f}, KorvArt::UiPalette::kLeave);
    PinTop(marker);
    UiBuild::Text(scene, "TimeOutText", marker, {0.0f, 0.0f}, {340.0f, 76.0f}, "Hurry up!", 40,
                  MainUIController::kYellow);
    marker.GetComponent<KorvEngine::Image>()->SetRaycastTarget(false);
    auto& pulse = marker.AddComponent<KorvEngine::UiTweenScale>();
    pulse.SetFrom(glm::vec3(0.92f));
    pulse.SetTo(glm::vec3(1.06f));
    pulse.SetDuration(0.5f);
    pulse.SetStyle(KorvEngine::UiTweenStyle::PingPong);
    // Hidden from the start; the pointer stored next is the controller's handle for showing it.
    marker.SetActive(false);
    controller.obTimeOut = &marker;
}

// The table itself is a bare stretched rect without a picture, so touches pass through it.
GameObject& Holder(Scene& scene) {
    return UiBuild::Filling(scene, "ScoreTable");
}

}  // namespace

KorvEngine::Template ScoreTableTemplate() {
    return KorvEngine::Template(std::string(GuiManager::kScoreTablePath), [](Scene& scene) -> GameObject& {
        GameObject& table = Holder(scene);
        auto& controller = table.AddComponent<ScoreTableController>();
        BuildBar(scene, table, controller);
        BuildPauseButton(scene, table, controller);
        BuildTimeOutMarker(scene, table, controller);
        return table;
    });
}

}  // namespace KorvProject
