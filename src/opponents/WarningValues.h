#pragma once

namespace KorvProject {

// The HUD warning marker template's values. Set in the scene (Scene/Game.json, "Warning").
struct WarningValues {
    float size = 56.0f;  // width and height of the exclamation sign, in canvas units
};

}  // namespace KorvProject
