/*
 * Guards the light and fog values: a refused change leaves the earlier ones whole.
 */
#include "platform/render/RenderSettings.h"

#include "platform/core/Log.h"

#include <cmath>

namespace KorvEngine {

void RenderSettings::SetLightDirection(glm::vec3 direction) {
    const float length = glm::length(direction);
    // Near-zero lengths are refused because the division below would blow up; NaN fails the
    // comparison.
    if (!(length > 1e-6f) || !std::isfinite(length)) {
        Log::Warning("The light cannot shine in the direction ({}, {}, {}); it keeps its direction", direction.x,
                     direction.y, direction.z);
        return;
    }
    _lightDirection = direction / length;
}

void RenderSettings::SetFogRange(float start, float end) {
    // An infinite start needs no test of its own, as no finite end exceeds it.
    if (!(start >= 0.0f) || !(end > start) || !std::isfinite(end)) {
        Log::Warning("Fog cannot run from {} to {}; it stays {} to {}", start, end, _fogStart, _fogEnd);
        return;
    }
    _fogStart = start;
    _fogEnd = end;
}

}  // namespace KorvEngine
