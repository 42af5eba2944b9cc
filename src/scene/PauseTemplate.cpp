#include "scene/PauseTemplate.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scene/HudLook.h"
#include "screens/GuiManager.h"
#include "screens/PauseController.h"

namespace KorvProject {

namespace {

using KorvEngine::GameObject;
using KorvEngine::Scene;

constexpr glm::vec2 kPanelSize{620.0f, 760.0f};
constexpr glm::vec2 kButtonSize{460.0f, 124.0f};

GameObject& Backdrop(Scene& scene) {
    GameObject& backdrop = scene.CreateObject("Pause", nullptr);
    auto& rect = backdrop.AddComponent<KorvEngine::RectTransform>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // Past the safe area and the banner's place to the screen's edges, as much on each side, so
    // the screen's middle stays where it was and nothing of the match shows undimmed below it.
    rect.SetOffsetMin({-400.0f, -400.0f});
    rect.SetOffsetMax({400.0f, 400.0f});
    backdrop.AddComponent<KorvEngine::Image>().SetColor(HudLook::kDim);
    return backdrop;
}

void AddButtons(Scene& scene, GameObject& panel, PauseController& pause) {
    HudLook::TextButton(scene, "ButtonResume", panel, {0.0f, 80.0f}, kButtonSize, HudLook::kGo, "Resume")
        .onClick.Subscribe([&pause] { pause.ResumeClick(); });
    HudLook::TextButton(scene, "ButtonSetting", panel, {0.0f, -70.0f}, kButtonSize, HudLook::kChange, "Settings")
        .onClick.Subscribe([&pause] { pause.SettingClick(); });
    HudLook::TextButton(scene, "ButtonExit", panel, {0.0f, -220.0f}, kButtonSize, HudLook::kLeave, "Exit match")
        .onClick.Subscribe([&pause] { pause.ExitClick(); });
}

}  // namespace

KorvEngine::Template PauseTemplate() {
    return KorvEngine::Template(std::string(GuiManager::kPausePath), [](Scene& scene) -> GameObject& {
        HudLook::RegisterSprites(scene);
        GameObject& backdrop = Backdrop(scene);
        auto& pause = backdrop.AddComponent<PauseController>();
        GameObject& edge = HudLook::Panel(scene, "Frame", backdrop, {0.0f, 0.0f}, kPanelSize + glm::vec2(12.0f),
                                          HudLook::kPanelEdge);
        GameObject& panel = HudLook::Panel(scene, "Panel", edge, {0.0f, 0.0f}, kPanelSize, HudLook::kPanel);
        HudLook::Text(scene, "Title", panel, {0.0f, 270.0f}, {560.0f, 110.0f}, "Paused", 76);
        AddButtons(scene, panel, pause);
        return backdrop;
    });
}

}  // namespace KorvProject
