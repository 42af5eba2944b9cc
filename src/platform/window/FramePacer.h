#pragma once

#include <chrono>
#include <optional>

namespace KorvEngine {

// Holds the window's frames to a rate where the screen's refresh does not: with vsync the swap
// waits for the screen and nothing more is needed; without it (a virtual display, a desktop
// with vsync off) the game would draw as many frames as the machine can, each one unseen, so
// the pacer sleeps until the next frame is due. Whether vsync holds is not taken on the
// driver's word: frames coming much faster than the rate start the sleeping.
//
// Frames are due at a steady beat from the first one; a late frame starts the next at once
// and the beat restarts from there (no burst of frames to catch up).
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // The rate of a window whose screen does not say its refresh rate, in frames per second.
    static constexpr int kDefaultRate = 60;
    // The highest rate --fps accepts.
    static constexpr int kHighestRate = 1000;
    // How many frames are averaged to tell whether vsync holds the rate.
    static constexpr int kCheckFrames = 30;
    // Frames averaging less than this share of the frame time at the rate are too fast: vsync
    // does not hold them.
    static constexpr double kTooFastShare = 0.75;

    // A pacer for frames per second (0: as fast as they come) on a window whose swap does or
    // does not wait for the screen, as the driver says.
    FramePacer(int rate, bool vsync);

    // The rate to hold: the one asked for, else the screen's refresh rate (0 when unknown),
    // else kDefaultRate.
    static int RateFor(std::optional<int> asked, int displayRefreshRate);

    // Ends the frame whose picture was shown at `now`: how long to sleep before the next one.
    Clock::duration EndFrame(Clock::time_point now);
    // Ends the frame shown just now and sleeps until the next one is due; the time slept.
    Clock::duration Pace();

    // The frames per second held to (0: none).
    int rate() const { return _rate; }
    // Whether the pacer sleeps between frames (false: uncapped, or vsync holds the rate).
    bool sleeping() const { return _sleeping; }

private:
    bool CheckVsync(Clock::time_point now);
    Clock::duration SleepUntilDue(Clock::time_point now);

    int _rate;
    Clock::duration _period{0};
    bool _sleeping;
    std::optional<Clock::time_point> _due;           // when the next frame is due to begin
    std::optional<Clock::time_point> _checkStarted;  // the end of the frame before the checked ones
    int _checkedFrames = 0;
};

}  // namespace KorvEngine
