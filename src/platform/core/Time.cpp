#include "platform/core/Time.h"

namespace KorvEngine {

Time::Time() : _startup(std::chrono::steady_clock::now()) {}

double Time::realtimeSinceStartup() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - _startup).count();
}

void Time::BeginFrame(float deltaTime) {
    _deltaTime = deltaTime;
    _timeSinceLevelLoad += deltaTime;
    ++_frameCount;
}

void Time::ResetLevelLoad() {
    _timeSinceLevelLoad = 0.0;
    _frameCount = 0;
    _deltaTime = 0.0f;
}

}  // namespace KorvEngine
