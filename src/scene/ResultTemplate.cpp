/*
 * Builds the object tree of the match result screen and gives its ResultViewController pointers to
 * the parts that change with the match. The build function makes the root, puts the view on it,
 * and then passes scene, panel and view through one builder for each section, from the header down
 * to the buttons. Fixed captions are written here, while labels that depend on the match start
 * empty or as "0". Offsets count from the middle of the parent, with y growing upwards, so the
 * title sits at y 535 and the last row of buttons at -520.
 */
#include "scene/ResultTemplate.h"

#include "art/UiSprites.h"
#include "art/UiPalette.h"
#include "platform/motion/Ease.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweenScale.h"
#include "scene/UiBuild.h"
#include "screens/GuiManager.h"
#include "screens/ResultViewController.h"

#include <string>

namespace KorvProject {

namespace {

using KorvEngine::Color;
using KorvEngine::GameObject;
using KorvEngine::Scene;

// The two icon columns stand at x -170 and 170, so a side of 140 leaves the space from -100 to 100
// free between them for the ">" text, which is 120 wide.
constexpr float kCupSize = 140.0f;
// The tween group the new-best effect plays.
constexpr int kNewBestGroup = 1;

// The sections place their parts from the panel's middle, so they have 375 to each side and 600 up
// and down. The title, centred at 535 and 80 high, ends at 575; a smaller panel needs the offsets
// below changed with it.
constexpr glm::vec2 kPanelSize{750.0f, 1200.0f};

// Makes one empty label of the break-down in a box of 300 by 70. The caption at x -150 spans -300
// to 0 and the points at x 150 span 0 to 300, so with outward alignment the two meet in the middle
// without overlapping.
KorvEngine::Label& Line(Scene& scene, const char* name, GameObject& parent, float x, float y, int size,
                        KorvEngine::TextAlignment alignment, const Color& color = KorvArt::UiPalette::kText) {
    KorvEngine::Label& label = UiBuild::Text(scene, name, parent, {x, y}, {300.0f, 70.0f}, "", size, color);
    label.SetAlignment(alignment);
    return label;
}

// A pulse the screen plays on the best-score lines when the match set a new best.
void NewBestPulse(GameObject& object) {
    auto& pulse = object.AddComponent<KorvEngine::UiTweenScale>();
    pulse.SetFrom(glm::vec3(1.0f));
    // At its largest the 300 wide label measures 375; centred at x 170 it reaches to 357.5, still
    // inside the panel's half width of 375.
    pulse.SetTo(glm::vec3(1.25f));
    pulse.SetDuration(0.35f);
    pulse.SetEase(KorvEngine::EaseType::SineOut);
    pulse.SetStyle(KorvEngine::UiTweenStyle::PingPong);
    pulse.SetTweenGroup(kNewBestGroup);
    // Left switched off by the build, so the label keeps still until the effect is started.
    pulse.SetEnabled(false);
}

// The title never changes, so its label is not kept; the date and the score are handed to the
// view, which has to fill them.
void BuildHeader(Scene& scene, GameObject& panel, ResultViewController& view) {
    UiBuild::Text(scene, "Title", panel, {0.0f, 535.0f}, {600.0f, 80.0f}, "Full time", 64, KorvArt::UiPalette::kGold);
    view.lbDate = &UiBuild::Text(scene, "Date", panel, {0.0f, 475.0f}, {700.0f, 50.0f}, "", 30, KorvArt::UiPalette::kTextSoft);
    view.lbScore = &UiBuild::Text(scene, "Score", panel, {0.0f, 390.0f}, {500.0f, 110.0f}, "", 96);
}

// Three rows at y 72, 0 and -72, each 70 high, leave a gap of 2 between rows and end at 107 of the
// box's 115. A fourth row would need a higher box.
void BuildBreakDown(Scene& scene, GameObject& panel, ResultViewController& view) {
    GameObject& box =
        UiBuild::Panel(scene, "BreakDown", panel, {0.0f, 215.0f}, {670.0f, 230.0f}, KorvArt::UiPalette::kPanelDeep);
    using KorvEngine::TextAlignment;
    view.lbGoal = &Line(scene, "Goal", box, -150.0f, 72.0f, 40, TextAlignment::MiddleLeft);
    view.lbGoalPoint = &Line(scene, "GoalPoint", box, 150.0f, 72.0f, 40, TextAlignment::MiddleRight, KorvArt::UiPalette::kGold);
    view.lbGood = &Line(scene, "Good", box, -150.0f, 0.0f, 40, TextAlignment::MiddleLeft);
    view.lbGoodPoint = &Line(scene, "GoodPoint", box, 150.0f, 0.0f, 40, TextAlignment::MiddleRight, KorvArt::UiPalette::kGold);
    view.lbPerfect = &Line(scene, "Perfect", box, -150.0f, -72.0f, 40, TextAlignment::MiddleLeft);
    view.lbPerfectPoint =
        &Line(scene, "PerfectPoint", box, 150.0f, -72.0f, 40, TextAlignment::MiddleRight, KorvArt::UiPalette::kGold);
}

void BuildScores(Scene& scene, GameObject& panel, ResultViewController& view) {
    UiBuild::Text(scene, "FinalScoreCaption", panel, {0.0f, 65.0f}, {400.0f, 50.0f}, "SCORE", 34, KorvArt::UiPalette::kTextSoft);
    view.lbFinalScore =
        &UiBuild::Text(scene, "FinalScore", panel, {0.0f, -5.0f}, {500.0f, 120.0f}, "0", 110, KorvArt::UiPalette::kGold);
    // The text is a child of the badge and the view gets the badge object itself, so both can be
    // shown or hidden as one.
    GameObject& x2 = UiBuild::Panel(scene, "X2", panel, {250.0f, 0.0f}, {110.0f, 70.0f}, KorvArt::UiPalette::kLeave);
    UiBuild::Text(scene, "X2Text", x2, {0.0f, 0.0f}, {110.0f, 70.0f}, "x2", 44);
    view.goX2 = &x2;

    // An object without a picture of its own that only groups the four best-score labels: moving
    // it moves them all together.
    GameObject& best = scene.CreateObject("Best", &panel);
    best.AddComponent<KorvEngine::RectTransform>().SetAnchoredPosition({0.0f, -110.0f});
    UiBuild::Text(scene, "BestScoreCaption", best, {-170.0f, 30.0f}, {300.0f, 40.0f}, "Previous best", 30,
                KorvArt::UiPalette::kTextSoft);
    view.lbBestScore = &UiBuild::Text(scene, "BestScore", best, {-170.0f, -20.0f}, {300.0f, 60.0f}, "", 48);
    UiBuild::Text(scene, "BestScoreNewCaption", best, {170.0f, 30.0f}, {300.0f, 40.0f}, "Best", 30, KorvArt::UiPalette::kTextSoft);
    view.lbBestScoreNew =
        &UiBuild::Text(scene, "BestScoreNew", best, {170.0f, -20.0f}, {300.0f, 60.0f}, "", 48, KorvArt::UiPalette::kGold);
    // The pulse goes on the value's own object, so its caption and the previous best do not move
    // with it.
    NewBestPulse(view.lbBestScoreNew->gameObject());
}

KorvEngine::Image& CupIcon(Scene& scene, const char* name, GameObject& parent, float x, const std::string& sprite) {
    GameObject& object = scene.CreateObject(name, &parent);
    auto& rect = object.AddComponent<KorvEngine::RectTransform>();
    rect.SetSizeDelta({kCupSize, kCupSize});
    rect.SetAnchoredPosition({x, 0.0f});
    auto& image = object.AddComponent<KorvEngine::Image>();
    image.SetSprite(sprite);
    // The icon is only to look at, so it is kept out of the hit tests for clicks.
    image.SetRaycastTarget(false);
    return image;
}

void BuildCups(Scene& scene, GameObject& panel, ResultViewController& view) {
    GameObject& cups = scene.CreateObject("Cups", &panel);
    cups.AddComponent<KorvEngine::RectTransform>().SetAnchoredPosition({0.0f, -240.0f});
    view.spritesCup = KorvArt::UiSprites::CupIconNames();
    // front() must not be called on an empty vector, so an empty list of names gives an empty
    // sprite name instead.
    const std::string noCup = view.spritesCup.empty() ? std::string() : view.spritesCup.front();
    view.spIconCup = &CupIcon(scene, "IconCup", cups, -170.0f, noCup);
    UiBuild::Text(scene, "Towards", cups, {0.0f, 0.0f}, {120.0f, 80.0f}, ">", 64, KorvArt::UiPalette::kTextSoft);
    // The next cup shows dim in full, and bright as far as the score has come towards it.
    CupIcon(scene, "IconCupNextBack", cups, 170.0f, noCup).SetColor({0.25f, 0.28f, 0.36f, 0.9f});
    // Same place and size as the dim copy, so the two line up exactly. Only this one is handed to
    // the view; the dim one keeps the colour set above.
    view.spIconCupNew = &CupIcon(scene, "IconCupNew", cups, 170.0f, noCup);
    UiBuild::Text(scene, "NextCaption", cups, {170.0f, -82.0f}, {200.0f, 36.0f}, "Next cup", 28, KorvArt::UiPalette::kTextSoft);
}

// The handler is a template argument, so one function serves all five buttons and the compiler
// checks that each handler is a member of the view without parameters.
template <void (ResultViewController::*Handler)()>
void Bind(KorvEngine::Button& button, ResultViewController& view) {
    // The lambda holds the view by reference, so the view must live as long as the button can be
    // clicked; it sits on the root object that the buttons hang under.
    button.onClick.Subscribe([&view] { (view.*Handler)(); });
}

// The upper row spans y -460 to -350 and the lower one -560 to -480, which leaves 20 between them.
// The three lower buttons are 210 wide at steps of 230, so they too stand 20 apart.
void BuildButtons(Scene& scene, GameObject& panel, ResultViewController& view) {
    Bind<&ResultViewController::MenuClick>(
        UiBuild::Button(scene, "ButtonMenu", panel, {-220.0f, -405.0f}, {250.0f, 110.0f}, KorvArt::UiPalette::kSetting,
                             "Menu"),
        view);
    Bind<&ResultViewController::NewClick>(
        UiBuild::Button(scene, "ButtonNew", panel, {125.0f, -405.0f}, {380.0f, 110.0f}, KorvArt::UiPalette::kGo,
                             "Play again", 48),
        view);
    Bind<&ResultViewController::ScoreClick>(
        UiBuild::Button(scene, "ButtonScore", panel, {-230.0f, -520.0f}, {210.0f, 80.0f},
                             KorvArt::UiPalette::kPanelLight, "Ranks", 34),
        view);
    Bind<&ResultViewController::AchiClick>(
        UiBuild::Button(scene, "ButtonAchi", panel, {0.0f, -520.0f}, {210.0f, 80.0f}, KorvArt::UiPalette::kPanelLight,
                             "Awards", 34),
        view);
    Bind<&ResultViewController::RateClick>(
        UiBuild::Button(scene, "ButtonRate", panel, {230.0f, -520.0f}, {210.0f, 80.0f}, KorvArt::UiPalette::kPanelLight,
                             "Rate us", 34),
        view);
}

}  // namespace

// The build function captures nothing and works only with the scene it is given, so each run of it
// makes a complete new tree.
KorvEngine::Template ResultTemplate() {
    return KorvEngine::Template(std::string(GuiManager::kResultPath), [](Scene& scene) -> GameObject& {
        GameObject& root = UiBuild::Screen(scene, "Result");
        // The view has to exist before the sections are built, because each of them writes into
        // it.
        auto& view = root.AddComponent<ResultViewController>();
        view.goUI = &root;
        GameObject& panel =
            UiBuild::Panel(scene, "Panel", root, {0.0f, 0.0f}, kPanelSize, KorvArt::UiPalette::kPanel);
        BuildHeader(scene, panel, view);
        BuildBreakDown(scene, panel, view);
        BuildScores(scene, panel, view);
        BuildCups(scene, panel, view);
        BuildButtons(scene, panel, view);
        return root;
    });
}

}  // namespace KorvProject
