#include "scene/ScreenTemplates.h"

#include "art/UiPalette.h"
#include "art/UiSprites.h"
#include "scene/BoostBarTemplate.h"
#include "scene/BoostShopTemplate.h"
#include "scene/MenuTemplate.h"
#include "scene/NoticeTemplate.h"
#include "scene/PauseTemplate.h"
#include "scene/ResultTemplate.h"
#include "scene/ScoreTableTemplate.h"
#include "scene/SettingTemplate.h"
#include "scene/UiBuild.h"

#include "opponents/WarningController.h"
#include "platform/motion/Ease.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "platform/ui/DragArea.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TouchBlocker.h"
#include "platform/ui/UiTweenAlpha.h"
#include "platform/ui/UiTweenPosition.h"
#include "platform/ui/UiTrail.h"
#include "platform/ui/UiTweenScale.h"
#include "screens/BoostViewController.h"
#include "screens/GuiManager.h"
#include "screens/MainUIController.h"
#include "screens/MenuController.h"
#include "screens/ResultViewController.h"
#include "screens/TutorialManager.h"
#include "screens/TutorialViewController.h"

#include <array>
#include <string>

namespace KorvProject {

namespace {

using KorvEngine::GameObject;
using KorvEngine::Scene;

// Seconds of running before each tutorial hint shows, counted from the end of the count-down:
// the first after a moment of running, before the first defender; the second follows the first
// swipe; the kick hint comes as the kick line nears.
constexpr std::array<float, 3> kTutorialDelays{1.0f, 1.5f, 2.0f};

// A text of the interface at a point of its parent's rect, its middle at `position`.
KorvEngine::Label& TextAt(Scene& scene, std::string name, GameObject& parent, glm::vec2 position, std::string text,
                          int fontSize) {
    GameObject& object = scene.CreateObject(std::move(name), &parent);
    auto& rect = object.AddComponent<KorvEngine::RectTransform>();
    rect.SetSizeDelta({700.0f, 120.0f});
    rect.SetAnchoredPosition(position);
    auto& label = object.AddComponent<KorvEngine::Label>();
    label.SetText(std::move(text));
    label.SetFontSize(fontSize);
    return label;
}

// A scale tween that pops its object up from small to full size.
KorvEngine::UiTweenScale& PopUp(GameObject& object, float duration) {
    auto& tween = object.AddComponent<KorvEngine::UiTweenScale>();
    tween.SetFrom(glm::vec3(0.4f));
    tween.SetTo(glm::vec3(1.0f));
    tween.SetDuration(duration);
    tween.SetEase(KorvEngine::EaseType::SineOut);
    return tween;
}

// An opacity tween that fades its object out after a while.
void FadeOut(GameObject& object, float delay, float duration) {
    auto& tween = object.AddComponent<KorvEngine::UiTweenAlpha>();
    tween.SetFrom(1.0f);
    tween.SetTo(0.0f);
    tween.SetDelay(delay);
    tween.SetDuration(duration);
}

// The HUD's pop-up, count-down, banner and prompt texts, the ball marker and the trail effect.
void BuildHudParts(Scene& scene, GameObject& hudObject, MainUIController& hud) {
    // The pass label keeps the colour it is given: it rises and shrinks away instead of fading.
    KorvEngine::Label& typeScore = TextAt(scene, "TypeScore", hudObject, {0.0f, 200.0f}, "", 48);
    auto& shrink = typeScore.gameObject().AddComponent<KorvEngine::UiTweenScale>();
    shrink.SetFrom(glm::vec3(1.0f));
    shrink.SetTo(glm::vec3(0.0f));
    shrink.SetDuration(1.0f);
    shrink.SetEase(KorvEngine::EaseType::QuadIn);
    auto& rise = typeScore.gameObject().AddComponent<KorvEngine::UiTweenPosition>();
    rise.SetSpace(KorvEngine::UiTweenPosition::Space::Anchored);
    rise.SetFrom({0.0f, 200.0f, 0.0f});
    rise.SetTo({0.0f, 300.0f, 0.0f});
    typeScore.gameObject().SetActive(false);
    hud.lblTypeScore = &typeScore;

    KorvEngine::Label& goalScore = TextAt(scene, "TypeGoalScore", hudObject, {0.0f, 360.0f}, "", 64);
    PopUp(goalScore.gameObject(), 0.3f);
    FadeOut(goalScore.gameObject(), 1.2f, 0.5f);
    goalScore.gameObject().SetActive(false);
    hud.lblTypeGoalScore = &goalScore;

    // The count-down is a gold call on a rounded panel, as the time-out is: the label draws its
    // text over its own panel, so the two show, hide and pop up as one.
    GameObject& startupPlate =
        UiBuild::Panel(scene, "TimeStartup", hudObject, {0.0f, 0.0f}, {420.0f, 150.0f}, KorvArt::UiPalette::kPanel);
    startupPlate.GetComponent<KorvEngine::Image>()->SetRaycastTarget(false);
    auto& startup = startupPlate.AddComponent<KorvEngine::Label>();
    startup.SetText("Ready");
    startup.SetFontSize(96);
    startup.SetColor(KorvArt::UiPalette::kGold);
    PopUp(startupPlate, 0.4f);
    hud.lblTimeStartup = &startup;

    GameObject& banner = scene.CreateObject("TimeTimeOut", &hudObject);
    banner.AddComponent<KorvEngine::RectTransform>().SetSizeDelta({810.0f, 200.0f});
    // A gold call on a rounded panel, so it reads over the bright pitch; both pop up together.
    GameObject& plate = UiBuild::Panel(scene, "TimeOutPlate", banner, {0.0f, 0.0f}, {600.0f, 170.0f},
                                       KorvArt::UiPalette::kPanel);
    PopUp(plate, 0.5f);
    TextAt(scene, "TimeOutText", plate, {0.0f, 0.0f}, "Time out!", 96).SetColor(KorvArt::UiPalette::kGold);
    banner.SetActive(false);
    hud.goTimeTimeOut = &banner;

    KorvEngine::Label& tap = TextAt(scene, "TapToContinue", hudObject, {0.0f, -300.0f}, "Tap to continue", 40);
    hud.tapToContinue = &tap;

    GameObject& ball = scene.CreateObject("BallMarker", &hudObject);
    ball.AddComponent<KorvEngine::RectTransform>().SetSizeDelta({48.0f, 48.0f});
    auto& ballImage = ball.AddComponent<KorvEngine::Image>();
    ballImage.SetSprite(std::string(KorvArt::UiSprites::kBall));
    ballImage.SetRaycastTarget(false);
    hud.ball = &ballImage;

    GameObject& trail = scene.CreateObject("TrailRenderer", &hudObject);
    hud.rectTrailRenderer = &trail.AddComponent<KorvEngine::RectTransform>();
    trail.AddComponent<KorvEngine::UiTrail>();

    GameObject& warnings = scene.CreateObject("Warnings", &hudObject);
    hud.warningController = &warnings.AddComponent<WarningController>();
}

// The tutorial overlay: three hints and the see-through box the swipe steps are done on.
void BuildTutorialOverlay(Scene& scene, GameObject& parent) {
    GameObject& overlay = UiBuild::Filling(scene, "Tutorial", &parent);
    auto& view = overlay.AddComponent<TutorialViewController>();
    static constexpr std::array<const char*, 3> kHints{"Swipe left", "Swipe right", "Draw a line to the goal"};
    // Each hint stands on a dark band of its own, so it reads over the goal and the crowd; the
    // band lets every touch through to the swipe and the kick below it.
    const KorvEngine::Color band = KorvArt::UiPalette::kBackdrop.WithAlpha(0.6f);
    for (size_t step = 0; step < kHints.size(); ++step) {
        GameObject& hint = UiBuild::Panel(scene, "Hint" + std::to_string(step), overlay, {0.0f, 120.0f},
                                          {720.0f, 120.0f}, band);
        hint.GetComponent<KorvEngine::Image>()->SetRaycastTarget(false);
        UiBuild::Text(scene, "Text", hint, {0.0f, 0.0f}, {700.0f, 120.0f}, kHints[step], 60);
        PopUp(hint, 0.4f).SetStyle(KorvEngine::UiTweenStyle::PingPong);
        view.arrGoTutorial.emplace_back(&hint);
    }
    view.arrDelay.assign(kTutorialDelays.begin(), kTutorialDelays.end());
    GameObject& box = UiBuild::Filling(scene, "DragBox", &overlay);
    box.AddComponent<KorvEngine::Image>().SetColor(KorvEngine::Color::Clear());
    view.boxDetectDrag = &box.AddComponent<KorvEngine::DragArea>();
}

}  // namespace

void RegisterScreenTemplates(Scene& scene) {
    KorvArt::UiSprites::RegisterAll(scene);
    KorvEngine::TemplateRegistry& templates = scene.templates();
    templates.Register(ResultTemplate());
    templates.Register(MenuTemplate());
    templates.Register(SettingTemplate());
    templates.Register(ScoreTableTemplate());
    templates.Register(PauseTemplate());
    templates.Register(BoostShopTemplate());
}

GuiManager& BuildGameInterface(Scene& scene) {
    GameObject& guiObject = scene.CreateObject("GuiManager");
    auto& gui = guiObject.AddComponent<GuiManager>();

    GameObject& safeArea = UiBuild::Filling(scene, "SafeArea", &guiObject);
    gui.SetSafeAreaPanel(*safeArea.GetComponent<KorvEngine::RectTransform>());
    GameObject& root = UiBuild::Filling(scene, "Root", &safeArea);
    gui.SetRootUiPanel(*root.GetComponent<KorvEngine::RectTransform>());

    GameObject& hudObject = UiBuild::Filling(scene, "MainUI", &root);
    auto& hud = hudObject.AddComponent<MainUIController>();
    BuildHudParts(scene, hudObject, hud);
    BuildBoostBar(scene, hudObject);
    gui.mainUIController = &hud;

    BuildTutorialOverlay(scene, root);
    BuildNoticeDialog(scene, guiObject);

    GameObject& blocker = UiBuild::Filling(scene, "BlockTouchUi", &guiObject);
    blocker.AddComponent<KorvEngine::TouchBlocker>();
    blocker.SetActive(false);
    gui.BlockTouchUi = &blocker;

    scene.CreateObject("TutorialManager").AddComponent<TutorialManager>();
    return gui;
}

}  // namespace KorvProject
