#pragma once

#include "core/KorvEnums.h"
#include "platform/scene/Component.h"

namespace KorvProject {

// The effect cue table: turns game events into particle effects (kick trails, star burst,
// shield, item flights).
class EffectProgress : public KorvEngine::Component {
public:
    // Plays the effects of one game event.
    void EffectProgessEvent(AllStatus effectEvent);
};

}  // namespace KorvProject
