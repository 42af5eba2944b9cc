#pragma once

#include "platform/scene/Component.h"

namespace KorvProject {

// Decides at each mission load whether a bonus item floats on the pitch, and which one.
class ItemController : public KorvEngine::Component {
public:
    // Favours the boost the player is short of in the items' weights.
    void ApplyNewPercents();
    // Starts counting the items of a new match from zero.
    void PlayerReplay();
    // May show one item for the coming step.
    void LoadMission();
};

}  // namespace KorvProject
