#pragma once

#include <chrono>
#include <cstdint>

namespace KorvEngine {

// The frame clock of a scene: the step of this frame, the time since the scene was loaded,
// the number of frames and the wall clock.
class Time {
public:
    Time();

    // Seconds of the current frame step.
    float deltaTime() const { return _deltaTime; }
    // Seconds of frame time since the scene was loaded, this frame's step included.
    double timeSinceLevelLoad() const { return _timeSinceLevelLoad; }
    // Frames ticked since the scene was loaded.
    uint64_t frameCount() const { return _frameCount; }
    // Wall-clock seconds since this clock was made (not frame time).
    double realtimeSinceStartup() const;

    // Starts a new frame of the given step (called by the scene's Tick).
    void BeginFrame(float deltaTime);
    // Counts from zero again, as when a scene is loaded.
    void ResetLevelLoad();

private:
    float _deltaTime = 0.0f;
    double _timeSinceLevelLoad = 0.0;
    uint64_t _frameCount = 0;
    std::chrono::steady_clock::time_point _startup;
};

}  // namespace KorvEngine
