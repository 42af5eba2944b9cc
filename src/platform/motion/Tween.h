#pragma once

#include <cstdint>

namespace KorvEngine {

// Names one tween started by the TweenSystem (a lane slide, a music fade, a count-up).
// A plain value that is safe to keep and copy after its tween has ended: once the tween has
// finished, been stopped or lost its object, every question asked with the handle answers
// "not running" and Stop does nothing. Slots are reused, but a reused slot carries a new
// generation, so an old handle never reaches the new tween.
struct TweenHandle {
    uint32_t slot = 0;
    uint32_t generation = 0;  // 0: names no tween

    // Whether this handle was ever given a tween (it may have ended since: ask the TweenSystem).
    explicit operator bool() const { return generation != 0; }
    bool operator==(const TweenHandle&) const = default;
};

}  // namespace KorvEngine
