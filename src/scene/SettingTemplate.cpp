/*
 * Registers a builder that assembles the settings screen each time the template is made. The
 * builder lays out a backdrop carrying the SettingController, a framed panel, two switch rows and
 * a back button. It hands the controller the Toggle of each row and routes the button's click to
 * it. The tap callbacks hold references to components, so these must stay on the screen's own
 * objects.
 */
#include "scene/SettingTemplate.h"

#include "art/UiPalette.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "scene/UiBuild.h"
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
// Knob offset from the track's middle, either way: 50 plus half the knob (38) reaches 88 of the
// track's half width of 100, so 12 units stay free at each end.
constexpr float kKnobTravel = 50.0f;

// One row: the setting's name on the left and its on/off switch on the right.
KorvEngine::Toggle& SwitchRow(Scene& scene, GameObject& panel, const char* name, const char* caption, float y) {
    UiBuild::Text(scene, std::string(name) + "Name", panel, {-130.0f, y}, {300.0f, 90.0f}, caption, 50);
    GameObject& track = UiBuild::Panel(scene, name, panel, {160.0f, y}, kTrackSize, KorvArt::UiPalette::kSetting);
    auto& view = track.AddComponent<SettingSwitch>();
    // ON sits left and OFF right because the knob rests on the opposite side: when on, it spans 12
    // to 88, over the OFF half.
    view.lbOn = &UiBuild::Text(scene, "On", track, {-40.0f, 0.0f}, {110.0f, 80.0f}, "ON", 36);
    view.lbOff = &UiBuild::Text(scene, "Off", track, {40.0f, 0.0f}, {110.0f, 80.0f}, "OFF", 36, KorvArt::UiPalette::kTextSoft);
    GameObject& knob = UiBuild::Panel(scene, "Knob", track, {-kKnobTravel, 0.0f}, kKnobSize, KorvArt::UiPalette::kText);
    // The Toggle sits on the track, so the knob must not catch the taps meant for it.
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
        GameObject& backdrop = UiBuild::Screen(scene, "Setting");
        auto& setting = backdrop.AddComponent<SettingController>();
        // The frame is 652 by 712, 12 units larger than the panel centred on it, which leaves a
        // 6-unit border on every side.
        GameObject& edge = UiBuild::Panel(scene, "Frame", backdrop, {0.0f, 0.0f}, kPanelSize + glm::vec2(12.0f),
                                          KorvArt::UiPalette::kSetting);
        GameObject& panel = UiBuild::Panel(scene, "Panel", edge, {0.0f, 0.0f}, kPanelSize, KorvArt::UiPalette::kPanel);
        UiBuild::Text(scene, "Title", panel, {0.0f, 250.0f}, {560.0f, 110.0f}, "Settings", 76);
        setting.music = &SwitchRow(scene, panel, "ToggleMusic", "Music", 90.0f);
        setting.sound = &SwitchRow(scene, panel, "ToggleSound", "Sound", -50.0f);
        UiBuild::Button(scene, "ButtonExit", panel, {0.0f, -230.0f}, {460.0f, 124.0f}, KorvArt::UiPalette::kGo, "Back")
            .onClick.Subscribe([&setting] { setting.ExitClick(); });
        return backdrop;
    });
}

}  // namespace KorvProject
