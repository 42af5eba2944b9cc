#pragma once

#include "platform/animation/AnimationEvent.h"
#include "platform/animation/WrapMode.h"

#include <string>
#include <vector>

namespace KorvEngine {

// One named clip: how long it runs, how it wraps unless told otherwise, and its events in time
// order. Clips are read once from the clip file and shared, unchanged, by every object playing them.
struct AnimationClip {
    std::string name;
    float length = 1.0f;                  // seconds, above 0
    WrapMode wrapMode = WrapMode::Once;   // the clip's own wrap mode
    std::vector<AnimationEvent> events;   // sorted by time; equal times keep their file order
    int sourceLine = 0;                   // the clip's line in its file; 0 for a clip made in code
};

}  // namespace KorvEngine
