#pragma once

namespace KorvEngine {
class Template;
}

namespace KorvProject {

// The result screen's template under "Prefabs/Gui/Result": a dimmed backdrop and a rounded panel
// with the date, the match score, the break-down of goals, passes and near misses, the x2
// marker, the final score with the previous and the new best (the best lines pulse when a new
// best is reached), the cup reached and the next cup filling towards its score, and the buttons
// ButtonNew, ButtonMenu, ButtonScore, ButtonAchi and ButtonRate.
KorvEngine::Template ResultTemplate();

}  // namespace KorvProject
