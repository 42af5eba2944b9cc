#pragma once

#include <chrono>

namespace KorvEngine {

// The step of a window frame: the wall-clock time since the previous frame, clamped so that a
// frame held up (the window dragged, a debugger break, a slow first frame) never makes the game
// jump ahead by more than kMaxStep.
class FrameTimer {
public:
    // The longest step a frame is given, in seconds.
    static constexpr float kMaxStep = 0.1f;
    // The step of the first frame, before anything was measured (a 60 Hz frame).
    static constexpr float kFirstStep = 1.0f / 60.0f;

    // Starts measuring from now.
    FrameTimer();

    // Ends the frame measured so far: its step for the game (clamped to 0 < step <= kMaxStep).
    float Next();
    // The measured, unclamped length of the frame Next last ended, in seconds.
    double lastFrameSeconds() const { return _lastFrameSeconds; }

    // The game step for a measured frame length: clamped to kMaxStep; a length that is not
    // above zero (a clock that did not move) counts as kFirstStep.
    static float Clamp(double seconds);

private:
    std::chrono::steady_clock::time_point _frameStart;
    double _lastFrameSeconds = 0.0;
    bool _first = true;
};

}  // namespace KorvEngine
