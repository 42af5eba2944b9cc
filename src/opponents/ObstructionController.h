#pragma once

#include "platform/scene/Component.h"

namespace KorvProject {

// Lays the water patches of each mission.
class ObstructionController : public KorvEngine::Component {
public:
    // Nothing to prepare at creation.
    void Init();
    // Clears the last mission's patches and lays the current mission's.
    void LoadMission();
};

}  // namespace KorvProject
