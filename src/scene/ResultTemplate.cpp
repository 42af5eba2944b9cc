#include "scene/ResultTemplate.h"

#include "art/CupTextures.h"
#include "platform/motion/Ease.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweenScale.h"
#include "scene/DialogParts.h"
#include "screens/GuiManager.h"
#include "screens/ResultViewController.h"

#include <array>
#include <string>

namespace KorvProject {

namespace {

using KorvEngine::Color;
using KorvEngine::GameObject;
using KorvEngine::Scene;
namespace Parts = DialogParts;

// The cup icons by the names the cup table gives them, in the metal of each cup.
struct CupLook {
    const char* sprite;
    Color metal;
};
constexpr std::array<CupLook, 5> kCups{{
    {"TrophyNone", {0.42f, 0.46f, 0.54f, 1.0f}},
    {"TrophySteel", {0.62f, 0.68f, 0.74f, 1.0f}},
    {"TrophyBronze", {0.80f, 0.50f, 0.24f, 1.0f}},
    {"TrophySilver", {0.86f, 0.88f, 0.92f, 1.0f}},
    {"TrophyGold", {1.0f, 0.78f, 0.16f, 1.0f}},
}};
constexpr int kCupPixels = 128;
constexpr float kCupSize = 170.0f;
// The tween group the new-best effect plays.
constexpr int kNewBestGroup = 1;

constexpr glm::vec2 kPanelSize{750.0f, 1300.0f};

void RegisterCupSprites(Scene& scene) {
    auto& sprites = scene.GetService<KorvEngine::SpriteLibrary>();
    for (const CupLook& cup : kCups) {
        if (sprites.Find(cup.sprite) != nullptr) continue;
        sprites.Register(cup.sprite, {KorvArt::CupTextures::Trophy(kCupPixels, cup.metal)},
                         {static_cast<float>(kCupPixels), static_cast<float>(kCupPixels)});
    }
}

KorvEngine::Label& Line(Scene& scene, const char* name, GameObject& parent, float x, float y, int size,
                        KorvEngine::TextAlignment alignment, const Color& color = Parts::kText) {
    KorvEngine::Label& label = Parts::Text(scene, name, parent, {300.0f, 70.0f}, {x, y}, "", size, color);
    label.SetAlignment(alignment);
    return label;
}

// A pulse the screen plays on the best-score lines when the match set a new best.
void NewBestPulse(GameObject& object) {
    auto& pulse = object.AddComponent<KorvEngine::UiTweenScale>();
    pulse.SetFrom(glm::vec3(1.0f));
    pulse.SetTo(glm::vec3(1.25f));
    pulse.SetDuration(0.35f);
    pulse.SetEase(KorvEngine::EaseType::SineOut);
    pulse.SetStyle(KorvEngine::UiTweenStyle::PingPong);
    pulse.SetTweenGroup(kNewBestGroup);
    pulse.SetEnabled(false);
}

void BuildHeader(Scene& scene, GameObject& panel, ResultViewController& view) {
    Parts::Text(scene, "Title", panel, {600.0f, 80.0f}, {0.0f, 560.0f}, "Full time", 64, Parts::kGold);
    view.lbDate = &Parts::Text(scene, "Date", panel, {700.0f, 50.0f}, {0.0f, 495.0f}, "", 30, Parts::kTextSoft);
    view.lbScore = &Parts::Text(scene, "Score", panel, {500.0f, 120.0f}, {0.0f, 400.0f}, "", 104);
}

void BuildBreakDown(Scene& scene, GameObject& panel, ResultViewController& view) {
    GameObject& box =
        Parts::Panel(scene, "BreakDown", panel, {670.0f, 270.0f}, {0.0f, 200.0f}, Parts::kPanelInset).gameObject();
    using KorvEngine::TextAlignment;
    view.lbGoal = &Line(scene, "Goal", box, -150.0f, 80.0f, 42, TextAlignment::MiddleLeft);
    view.lbGoalPoint = &Line(scene, "GoalPoint", box, 150.0f, 80.0f, 42, TextAlignment::MiddleRight, Parts::kGold);
    view.lbGood = &Line(scene, "Good", box, -150.0f, 0.0f, 42, TextAlignment::MiddleLeft);
    view.lbGoodPoint = &Line(scene, "GoodPoint", box, 150.0f, 0.0f, 42, TextAlignment::MiddleRight, Parts::kGold);
    view.lbPerfect = &Line(scene, "Perfect", box, -150.0f, -80.0f, 42, TextAlignment::MiddleLeft);
    view.lbPerfectPoint =
        &Line(scene, "PerfectPoint", box, 150.0f, -80.0f, 42, TextAlignment::MiddleRight, Parts::kGold);
}

void BuildScores(Scene& scene, GameObject& panel, ResultViewController& view) {
    Parts::Text(scene, "FinalScoreCaption", panel, {400.0f, 50.0f}, {0.0f, 20.0f}, "SCORE", 34, Parts::kTextSoft);
    view.lbFinalScore =
        &Parts::Text(scene, "FinalScore", panel, {500.0f, 130.0f}, {0.0f, -60.0f}, "0", 120, Parts::kGold);
    GameObject& x2 = Parts::Panel(scene, "X2", panel, {110.0f, 70.0f}, {250.0f, -50.0f}, Parts::kNo).gameObject();
    Parts::Text(scene, "X2Text", x2, {110.0f, 70.0f}, {0.0f, 0.0f}, "x2", 44);
    view.goX2 = &x2;

    GameObject& best = scene.CreateObject("Best", &panel);
    best.AddComponent<KorvEngine::RectTransform>().SetAnchoredPosition({0.0f, -175.0f});
    Parts::Text(scene, "BestScoreCaption", best, {300.0f, 40.0f}, {-170.0f, 30.0f}, "Previous best", 30,
                Parts::kTextSoft);
    view.lbBestScore = &Parts::Text(scene, "BestScore", best, {300.0f, 60.0f}, {-170.0f, -20.0f}, "", 48);
    Parts::Text(scene, "BestScoreNewCaption", best, {300.0f, 40.0f}, {170.0f, 30.0f}, "Best", 30, Parts::kTextSoft);
    view.lbBestScoreNew =
        &Parts::Text(scene, "BestScoreNew", best, {300.0f, 60.0f}, {170.0f, -20.0f}, "", 48, Parts::kGold);
    NewBestPulse(view.lbBestScoreNew->gameObject());
}

KorvEngine::Image& CupIcon(Scene& scene, const char* name, GameObject& parent, float x) {
    GameObject& object = scene.CreateObject(name, &parent);
    auto& rect = object.AddComponent<KorvEngine::RectTransform>();
    rect.SetSizeDelta({kCupSize, kCupSize});
    rect.SetAnchoredPosition({x, 0.0f});
    auto& image = object.AddComponent<KorvEngine::Image>();
    image.SetSprite(kCups[0].sprite);
    image.SetRaycastTarget(false);
    return image;
}

void BuildCups(Scene& scene, GameObject& panel, ResultViewController& view) {
    GameObject& cups = scene.CreateObject("Cups", &panel);
    cups.AddComponent<KorvEngine::RectTransform>().SetAnchoredPosition({0.0f, -310.0f});
    view.spIconCup = &CupIcon(scene, "IconCup", cups, -170.0f);
    Parts::Text(scene, "Towards", cups, {120.0f, 80.0f}, {0.0f, 0.0f}, ">", 64, Parts::kTextSoft);
    // The next cup shows dim in full, and bright as far as the score has come towards it.
    CupIcon(scene, "IconCupNextBack", cups, 170.0f).SetColor({0.25f, 0.28f, 0.36f, 0.9f});
    view.spIconCupNew = &CupIcon(scene, "IconCupNew", cups, 170.0f);
    Parts::Text(scene, "NextCaption", cups, {200.0f, 40.0f}, {170.0f, -100.0f}, "Next cup", 28, Parts::kTextSoft);
    for (const CupLook& cup : kCups) view.spritesCup.emplace_back(cup.sprite);
}

template <void (ResultViewController::*Handler)()>
void Bind(KorvEngine::Button& button, ResultViewController& view) {
    button.onClick.Subscribe([&view] { (view.*Handler)(); });
}

void BuildButtons(Scene& scene, GameObject& panel, ResultViewController& view) {
    Bind<&ResultViewController::MenuClick>(
        Parts::CaptionButton(scene, "ButtonMenu", panel, {250.0f, 120.0f}, {-220.0f, -490.0f}, Parts::kNeutral,
                             "Menu"),
        view);
    Bind<&ResultViewController::NewClick>(
        Parts::CaptionButton(scene, "ButtonNew", panel, {380.0f, 120.0f}, {125.0f, -490.0f}, Parts::kYes,
                             "Play again", 48),
        view);
    Bind<&ResultViewController::ScoreClick>(
        Parts::CaptionButton(scene, "ButtonScore", panel, {210.0f, 80.0f}, {-230.0f, -600.0f},
                             Parts::kPanelInset, "Ranks", 34),
        view);
    Bind<&ResultViewController::AchiClick>(
        Parts::CaptionButton(scene, "ButtonAchi", panel, {210.0f, 80.0f}, {0.0f, -600.0f}, Parts::kPanelInset,
                             "Awards", 34),
        view);
    Bind<&ResultViewController::RateClick>(
        Parts::CaptionButton(scene, "ButtonRate", panel, {210.0f, 80.0f}, {230.0f, -600.0f}, Parts::kPanelInset,
                             "Rate us", 34),
        view);
}

}  // namespace

KorvEngine::Template ResultTemplate() {
    return KorvEngine::Template(std::string(GuiManager::kResultPath), [](Scene& scene) -> GameObject& {
        Parts::RegisterRoundedSprite(scene);
        RegisterCupSprites(scene);
        GameObject& root = scene.CreateObject("Result");
        auto& rect = root.AddComponent<KorvEngine::RectTransform>();
        rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        rect.SetOffsetMin({0.0f, 0.0f});
        rect.SetOffsetMax({0.0f, 0.0f});
        auto& view = root.AddComponent<ResultViewController>();
        view.goUI = &root;
        Parts::Backdrop(scene, "Backdrop", root);
        GameObject& panel =
            Parts::Panel(scene, "Panel", root, kPanelSize, {0.0f, 0.0f}, Parts::kPanel).gameObject();
        BuildHeader(scene, panel, view);
        BuildBreakDown(scene, panel, view);
        BuildScores(scene, panel, view);
        BuildCups(scene, panel, view);
        BuildButtons(scene, panel, view);
        return root;
    });
}

}  // namespace KorvProject
