#pragma once

namespace KorvEngine {
class Template;
}

namespace KorvProject {

// The in-match score table under "Prefabs/Gui/ScoreTable": a rounded bar at the top with the
// goals and the play time, the pause button ButtonPause and the hurry-up marker below. It lets
// touches through to the pitch everywhere else.
KorvEngine::Template ScoreTableTemplate();

}  // namespace KorvProject
