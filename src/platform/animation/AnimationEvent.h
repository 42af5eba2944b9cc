#pragma once

#include <string>

namespace KorvEngine {

// A point on a clip's timeline that calls a named message on the components of the animated
// object when the playhead crosses it (a kick clip's "KickDone" at the foot's contact).
struct AnimationEvent {
    float time = 0.0f;     // seconds from the clip's start, 0 to its length
    std::string message;   // the message the components registered ("FinishAnimation")
    std::string argument;  // handed to the message; empty when the event has none ("Kick")
};

}  // namespace KorvEngine
