#pragma once

namespace KorvEngine {
class Template;
}

namespace KorvProject {

// The pause screen under "Prefabs/Gui/Pause": a dimmed pitch, a rounded panel with the title and
// the buttons ButtonResume, ButtonSetting and ButtonExit wired to PauseController.
KorvEngine::Template PauseTemplate();

}  // namespace KorvProject
