#pragma once

#include <cstdint>
#include <string>

namespace KorvEngine {

// How long the frames of a run took (wall clock): their number, the average and the worst,
// for `--stats` at exit.
class FrameStats {
public:
    // Counts one frame that took this many seconds, of which it slept asleepSeconds waiting to
    // be due (a window held to a frame rate).
    void Add(double seconds, double asleepSeconds = 0.0);

    // Frames counted.
    uint64_t frames() const { return _frames; }
    // Average frame time in seconds (0 before any frame).
    double averageSeconds() const { return _frames == 0 ? 0.0 : _totalSeconds / static_cast<double>(_frames); }
    // The longest frame in seconds (0 before any frame).
    double worstSeconds() const { return _worstSeconds; }
    // Average time a frame slept in seconds (0 before any frame).
    double averageAsleepSeconds() const {
        return _frames == 0 ? 0.0 : _asleepSeconds / static_cast<double>(_frames);
    }
    // One line for the player: "Frames: 600, average 16.71 ms (59.8 fps), worst 33.02 ms", and
    // when frames slept ", asleep 12.40 ms a frame".
    std::string Summary() const;

private:
    uint64_t _frames = 0;
    double _totalSeconds = 0.0;
    double _worstSeconds = 0.0;
    double _asleepSeconds = 0.0;
};

}  // namespace KorvEngine
