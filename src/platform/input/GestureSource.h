#pragma once

#include "platform/input/InputEvents.h"

#include <vector>

namespace KorvEngine {

// What a source of player input reports for one frame: the raw pointer samples in the order
// they happened and the keys that went down.
struct InputReport {
    std::vector<PointerSample> pointers;
    std::vector<Key> keysDown;
};

// Where the player's touches and keys come from: the window (mouse, touch screen, keyboard) or
// a script in a headless run. The input service asks it once a frame, in the input phase.
class GestureSource {
public:
    virtual ~GestureSource() = default;

    // Adds what happened since the previous frame to the report (appends; never clears it).
    virtual void Poll(InputReport& report) = 0;
};

}  // namespace KorvEngine
