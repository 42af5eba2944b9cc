#pragma once

namespace KorvEngine {
class Template;
}

namespace KorvProject {

// The settings screen under "Prefabs/Gui/Setting": a dimmed backdrop, a rounded panel with the
// music and sound switches (ToggleMusic, ToggleSound) and the back button ButtonExit, wired to
// SettingController.
KorvEngine::Template SettingTemplate();

}  // namespace KorvProject
