#pragma once

#include <chrono>
#include <cstdint>

namespace KorvEngine {

// The frame clock of a scene: the step of this frame, the time since the scene was loaded,
// the number of frames and the wall clock.
class Time {
public:
    // Ticks of ClockTicks in one second (a tick is 100 ns).
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    // What ClockTicks counts.
    enum class ClockSource {
        GameTime,  // frame time since the clock was made: the same run gives the same ticks
        RealTime,  // the wall clock (the local date and time), for a game played in a window
    };

    Time();

    // Seconds of the current frame step.
    float deltaTime() const { return _deltaTime; }
    // Seconds of frame time since the scene was loaded, this frame's step included.
    double timeSinceLevelLoad() const { return _timeSinceLevelLoad; }
    // Frames ticked since the scene was loaded.
    uint64_t frameCount() const { return _frameCount; }
    // Wall-clock seconds since this clock was made (not frame time).
    double realtimeSinceStartup() const;

    // The engine's clock in ticks of 100 ns: frame time since the start of the run by default
    // (headless runs and tests stay reproducible), the wall clock once a window asks for it.
    // Never goes back while one source is used; level loads do not reset it.
    int64_t ClockTicks() const;
    // Chooses what ClockTicks counts.
    void UseClock(ClockSource source) { _clockSource = source; }
    // What ClockTicks counts.
    ClockSource clockSource() const { return _clockSource; }
    // Seconds as whole ticks of 100 ns (rounded to the nearest tick).
    static int64_t SecondsToTicks(double seconds);

    // Starts a new frame of the given step (called by the scene's Tick).
    void BeginFrame(float deltaTime);
    // Counts from zero again, as when a scene is loaded.
    void ResetLevelLoad();

private:
    float _deltaTime = 0.0f;
    double _timeSinceLevelLoad = 0.0;
    uint64_t _frameCount = 0;
    double _timeSinceStartup = 0.0;  // frame time, never reset
    ClockSource _clockSource = ClockSource::GameTime;
    std::chrono::steady_clock::time_point _startup;
};

}  // namespace KorvEngine
