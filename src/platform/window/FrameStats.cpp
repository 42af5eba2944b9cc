/*
 * Keeps running totals and the longest frame, from which the averages are worked out only when
 * asked for.
 */
#include "platform/window/FrameStats.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>

namespace KorvEngine {

void FrameStats::Add(double seconds, double asleepSeconds) {
    ++_frames;
    _totalSeconds += seconds;
    _worstSeconds = std::max(_worstSeconds, seconds);
    _asleepSeconds += asleepSeconds;
}

std::string FrameStats::Summary() const {
    const double average = averageSeconds();
    // The rate comes from the average time, not from averaged rates: frames of 10 and 30 ms give
    // 20 ms and 50 fps.
    const double fps = average > 0.0 ? 1.0 / average : 0.0;
    std::string line = fmt::format("Frames: {}, average {:.2f} ms ({:.1f} fps), worst {:.2f} ms", _frames,
                                   average * 1000.0, fps, _worstSeconds * 1000.0);
    if (_asleepSeconds > 0.0) line += fmt::format(", asleep {:.2f} ms a frame", averageAsleepSeconds() * 1000.0);
    return line;
}

}  // namespace KorvEngine
