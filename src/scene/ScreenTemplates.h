#pragma once

namespace KorvEngine {
class Scene;
}

namespace KorvProject {

class GuiManager;

// Registers the six screen templates of the game scene under their resource paths
// ("Prefabs/Gui/Result", "Prefabs/Gui/Menu", "Prefabs/Gui/Setting", "Prefabs/Gui/ScoreTable",
// "Prefabs/Gui/Pause", "Prefabs/Gui/BoostViewController"), which GuiManager instantiates.
void RegisterScreenTemplates(KorvEngine::Scene& scene);

// Builds the permanent interface of the game scene: the GuiManager object with its safe-area
// panel, the root panel screens are made under, the match HUD (MainUIController with its labels,
// banner, ball marker, trail effect and WarningController), the touch blocker (inactive), the
// tutorial overlay and the TutorialManager. Call it inside the scene's load batch.
GuiManager& BuildGameInterface(KorvEngine::Scene& scene);

}  // namespace KorvProject
