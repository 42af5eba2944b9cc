#pragma once

#include "pitch/PitchValues.h"
#include "platform/scene/Component.h"

namespace KorvProject {

// The endless pitch: lays road and fence segments ahead of the player, releases them behind him
// and keeps the stadium backdrop ahead.
class MapController : public KorvEngine::Component {
public:
    // Where the kick line, the goal and the mission rows stand (set in the scene).
    PitchValues pitch;
};

}  // namespace KorvProject
