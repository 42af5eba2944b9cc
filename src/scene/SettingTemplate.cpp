#include "scene/SettingTemplate.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "scene/HudLook.h"
#include "screens/GuiManager.h"
#include "screens/SettingController.h"
#include "screens/SettingSwitch.h"

namespace KorvProject {

namespace {

using KorvEngine::GameObject;
using KorvEngine::Scene;

constexpr glm::vec2 kPanelSize{640.0f, 700.0f};
constexpr glm::vec2 kTrackSize{200.0f, 88.0f};
constexpr glm::vec2 kKnobSize{76.0f, 76.0f};
constexpr float kKnobTravel = 50.0f;

GameObject& Backdrop(Scene& scene) {
    GameObject& backdrop = scene.CreateObject("Setting", nullptr);
    auto& rect = backdrop.AddComponent<KorvEngine::RectTransform>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // Past the safe area and the banner's place to the screen's edges, as much on each side, so
    // the screen's middle stays where it was and nothing of the match shows undimmed below it.
    rect.SetOffsetMin({-400.0f, -400.0f});
    rect.SetOffsetMax({400.0f, 400.0f});
    backdrop.AddComponent<KorvEngine::Image>().SetColor(HudLook::kDim);
    return backdrop;
}

// One row: the setting's name on the left and its on/off switch on the right.
KorvEngine::Toggle& SwitchRow(Scene& scene, GameObject& panel, const char* name, const char* caption, float y) {
    HudLook::Text(scene, std::string(name) + "Name", panel, {-130.0f, y}, {300.0f, 90.0f}, caption, 50);
    GameObject& track = HudLook::Panel(scene, name, panel, {160.0f, y}, kTrackSize, HudLook::kChange);
    auto& view = track.AddComponent<SettingSwitch>();
    view.lbOn = &HudLook::Text(scene, "On", track, {-40.0f, 0.0f}, {110.0f, 80.0f}, "ON", 36);
    view.lbOff = &HudLook::Text(scene, "Off", track, {40.0f, 0.0f}, {110.0f, 80.0f}, "OFF", 36, HudLook::kMutedText);
    GameObject& knob = HudLook::Panel(scene, "Knob", track, {-kKnobTravel, 0.0f}, kKnobSize, HudLook::kText);
    knob.GetComponent<KorvEngine::Image>()->SetRaycastTarget(false);
    view.goSwitch = &knob;
    view.posOn = {kKnobTravel, 0.0f, 0.0f};
    view.posOff = {-kKnobTravel, 0.0f, 0.0f};
    auto& toggle = track.AddComponent<KorvEngine::Toggle>();
    view.follow = &toggle;
    // A tap flips the toggle; the switch is drawn at its new state with the switch cue.
    toggle.onValueChanged.Subscribe([&view](bool on) {
        view.SetStt(!on);
        view.ClickMe();
    });
    return toggle;
}

}  // namespace

KorvEngine::Template SettingTemplate() {
    return KorvEngine::Template(std::string(GuiManager::kSettingPath), [](Scene& scene) -> GameObject& {
        HudLook::RegisterSprites(scene);
        GameObject& backdrop = Backdrop(scene);
        auto& setting = backdrop.AddComponent<SettingController>();
        GameObject& edge = HudLook::Panel(scene, "Frame", backdrop, {0.0f, 0.0f}, kPanelSize + glm::vec2(12.0f),
                                          HudLook::kPanelEdge);
        GameObject& panel = HudLook::Panel(scene, "Panel", edge, {0.0f, 0.0f}, kPanelSize, HudLook::kPanel);
        HudLook::Text(scene, "Title", panel, {0.0f, 250.0f}, {560.0f, 110.0f}, "Settings", 76);
        setting.music = &SwitchRow(scene, panel, "ToggleMusic", "Music", 90.0f);
        setting.sound = &SwitchRow(scene, panel, "ToggleSound", "Sound", -50.0f);
        HudLook::TextButton(scene, "ButtonExit", panel, {0.0f, -230.0f}, {460.0f, 124.0f}, HudLook::kGo, "Back")
            .onClick.Subscribe([&setting] { setting.ExitClick(); });
        return backdrop;
    });
}

}  // namespace KorvProject
