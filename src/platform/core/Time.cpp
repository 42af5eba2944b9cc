/*
 * Adds each frame's step to two running totals, one per level load and one for the clock's whole
 * life, and turns the latter into ticks on request.
 */
#include "platform/core/Time.h"

#include <cmath>

namespace KorvEngine {

Time::Time() : _startup(std::chrono::steady_clock::now()) {}

double Time::realtimeSinceStartup() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - _startup).count();
}

int64_t Time::ClockTicks() const {
    if (_clockSource == ClockSource::RealTime) {
        const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
        return std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, kTicksPerSecond>>>(sinceEpoch)
            .count();
    }
    // Converting the whole total, not each step, keeps rounding errors from adding up; 0.25 s
    // gives 2,500,000 ticks.
    return SecondsToTicks(_timeSinceStartup);
}

int64_t Time::SecondsToTicks(double seconds) { return std::llround(seconds * static_cast<double>(kTicksPerSecond)); }

void Time::BeginFrame(float deltaTime) {
    _deltaTime = deltaTime;
    _timeSinceStartup += deltaTime;
    _timeSinceLevelLoad += deltaTime;
    ++_frameCount;
}

// Leaves _timeSinceStartup alone, so ClockTicks does not jump back.
void Time::ResetLevelLoad() {
    _timeSinceLevelLoad = 0.0;
    _frameCount = 0;
    _deltaTime = 0.0f;
}

}  // namespace KorvEngine
