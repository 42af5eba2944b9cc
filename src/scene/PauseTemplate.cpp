/*
 * Describes the pause screen as a template whose function builds a fresh object tree on each run.
 * The controller goes on the backdrop first, then the frame, panel and title are nested beneath
 * it, and last come the buttons, whose click handlers call that same controller.
 */
#include "scene/PauseTemplate.h"

#include "art/UiPalette.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scene/UiBuild.h"
#include "screens/GuiManager.h"
#include "screens/PauseController.h"

namespace KorvProject {

namespace {

using KorvEngine::GameObject;
using KorvEngine::Scene;

constexpr glm::vec2 kPanelSize{620.0f, 760.0f};
constexpr glm::vec2 kButtonSize{460.0f, 124.0f};

// The handlers hold the controller by reference, so it must outlive the buttons; it sits on the
// backdrop they hang under. Rows are 150 apart and 124 high, which leaves 26 between neighbours.
void AddButtons(Scene& scene, GameObject& panel, PauseController& pause) {
    UiBuild::Button(scene, "ButtonResume", panel, {0.0f, 80.0f}, kButtonSize, KorvArt::UiPalette::kGo, "Resume")
        .onClick.Subscribe([&pause] { pause.ResumeClick(); });
    UiBuild::Button(scene, "ButtonSetting", panel, {0.0f, -70.0f}, kButtonSize, KorvArt::UiPalette::kSetting, "Settings")
        .onClick.Subscribe([&pause] { pause.SettingClick(); });
    UiBuild::Button(scene, "ButtonExit", panel, {0.0f, -220.0f}, kButtonSize, KorvArt::UiPalette::kLeave, "Exit match")
        .onClick.Subscribe([&pause] { pause.ExitClick(); });
}

}  // namespace

KorvEngine::Template PauseTemplate() {
    return KorvEngine::Template(std::string(GuiManager::kPausePath), [](Scene& scene) -> GameObject& {
        GameObject& backdrop = UiBuild::Screen(scene, "Pause");
        auto& pause = backdrop.AddComponent<PauseController>();
        // 12 wider and taller than the panel nested in it at the same centre, so a border of 6
        // shows on each side.
        GameObject& edge = UiBuild::Panel(scene, "Frame", backdrop, {0.0f, 0.0f}, kPanelSize + glm::vec2(12.0f),
                                          KorvArt::UiPalette::kSetting);
        GameObject& panel = UiBuild::Panel(scene, "Panel", edge, {0.0f, 0.0f}, kPanelSize, KorvArt::UiPalette::kPanel);
        UiBuild::Text(scene, "Title", panel, {0.0f, 270.0f}, {560.0f, 110.0f}, "Paused", 76);
        AddButtons(scene, panel, pause);
        return backdrop;
    });
}

}  // namespace KorvProject
