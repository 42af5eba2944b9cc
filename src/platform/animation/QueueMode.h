#pragma once

namespace KorvEngine {

// When a cross-faded clip starts.
enum class QueueMode {
    PlayNow,         // at once, fading the others out
    CompleteOthers,  // once every other clip has ended (a looping one at the end of its loop)
};

}  // namespace KorvEngine
