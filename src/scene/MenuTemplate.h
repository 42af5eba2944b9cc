#pragma once

#include "platform/scene/Template.h"

namespace KorvProject {

// The main menu's template ("Prefabs/Gui/Menu"): the game's name, the best-score panel with its
// cup, the big Play button, the Settings, Leaderboard and Achievements buttons, and the advert
// test buttons (kept hidden from players).
KorvEngine::Template MenuTemplate();

}  // namespace KorvProject
