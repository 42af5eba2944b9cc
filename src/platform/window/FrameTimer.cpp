#include "platform/window/FrameTimer.h"

#include <algorithm>

namespace KorvEngine {

FrameTimer::FrameTimer() : _frameStart(std::chrono::steady_clock::now()) {}

float FrameTimer::Next() {
    const auto now = std::chrono::steady_clock::now();
    _lastFrameSeconds = std::chrono::duration<double>(now - _frameStart).count();
    _frameStart = now;
    if (_first) {
        // The first frame "started" when the timer was made, before the scene was built.
        _first = false;
        return kFirstStep;
    }
    return Clamp(_lastFrameSeconds);
}

float FrameTimer::Clamp(double seconds) {
    if (!(seconds > 0.0)) return kFirstStep;
    return static_cast<float>(std::min(seconds, static_cast<double>(kMaxStep)));
}

}  // namespace KorvEngine
