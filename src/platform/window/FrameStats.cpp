#include "platform/window/FrameStats.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>

namespace KorvEngine {

void FrameStats::Add(double seconds) {
    ++_frames;
    _totalSeconds += seconds;
    _worstSeconds = std::max(_worstSeconds, seconds);
}

std::string FrameStats::Summary() const {
    const double average = averageSeconds();
    const double fps = average > 0.0 ? 1.0 / average : 0.0;
    return fmt::format("Frames: {}, average {:.2f} ms ({:.1f} fps), worst {:.2f} ms", _frames, average * 1000.0, fps,
                       _worstSeconds * 1000.0);
}

}  // namespace KorvEngine
