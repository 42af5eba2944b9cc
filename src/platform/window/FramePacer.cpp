/*
 * Works out after each frame how long to sleep so that frames keep a steady beat. With vsync
 * reported, frames are only timed until a group proves too fast; from then on the pacer sleeps for
 * good.
 */
#include "platform/window/FramePacer.h"

#include "platform/core/Log.h"

#include <thread>

namespace KorvEngine {

FramePacer::FramePacer(int rate, bool vsync) : _rate(rate > 0 ? rate : 0), _sleeping(_rate > 0 && !vsync) {
    if (_rate > 0) {
        _period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / _rate));
    }
}

int FramePacer::RateFor(std::optional<int> asked, int displayRefreshRate) {
    // An asked rate of 0 is kept and means uncapped; it does not fall back to the screen's rate.
    if (asked) return *asked;
    return displayRefreshRate > 0 ? displayRefreshRate : kDefaultRate;
}

FramePacer::Clock::duration FramePacer::EndFrame(Clock::time_point now) {
    if (_rate == 0) return Clock::duration::zero();
    if (!_sleeping && !CheckVsync(now)) return Clock::duration::zero();
    return SleepUntilDue(now);
}

FramePacer::Clock::duration FramePacer::Pace() {
    const Clock::duration sleep = EndFrame(Clock::now());
    if (sleep > Clock::duration::zero()) std::this_thread::sleep_for(sleep);
    return sleep;
}

// Averages the frames in groups of kCheckFrames; false while vsync holds them to the rate.
bool FramePacer::CheckVsync(Clock::time_point now) {
    // The first call only marks the starting moment, so 30 counted frames span 30 whole intervals.
    if (!_checkStarted) {
        _checkStarted = now;
        return false;
    }
    if (++_checkedFrames < kCheckFrames) return false;
    const double average = std::chrono::duration<double>(now - *_checkStarted).count() / kCheckFrames;
    _checkStarted = now;
    _checkedFrames = 0;
    // At 60 fps the period is 16.67 ms and the limit 12.5 ms: an average of 10 ms starts the
    // sleeping, 14 ms does not.
    if (average >= kTooFastShare * std::chrono::duration<double>(_period).count()) return false;
    _sleeping = true;
    Log::Info("Vsync does not hold the frame rate here ({:.0f} fps): frames are held to {} fps by sleeping",
              1.0 / average, _rate);
    return true;
}

FramePacer::Clock::duration FramePacer::SleepUntilDue(Clock::time_point now) {
    if (!_due) {
        _due = now;  // the beat starts with the first frame
        return Clock::duration::zero();
    }
    *_due += _period;
    if (*_due <= now) {
        _due = now;  // late: the next frame starts now, without catching up
        return Clock::duration::zero();
    }
    // Measured from the beat and not from the last wake-up, so a sleep that runs a little long
    // shortens the next one.
    return *_due - now;
}

}  // namespace KorvEngine
