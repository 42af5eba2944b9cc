/*
 * Guards a blob shadow's settings and works out its present darkness. The setters refuse or clamp
 * unusable numbers, so the fade height stays above zero and DarknessNow can divide by it.
 */
#include "platform/render/BlobShadow.h"

#include "platform/core/Log.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace KorvEngine {

void BlobShadow::SetRadius(float radius) {
    // NaN fails this comparison, so the negated form refuses it as well.
    if (!(radius > 0.0f) || !std::isfinite(radius)) {
        Log::Warning("Blob shadow '{}' cannot have a radius of {}; it stays {}", name(), radius, _radius);
        return;
    }
    _radius = radius;
}

void BlobShadow::SetDarkness(float darkness) {
    if (std::isnan(darkness)) {
        Log::Warning("Blob shadow '{}' cannot have a darkness that is not a number; it stays {}", name(), _darkness);
        return;
    }
    _darkness = std::clamp(darkness, 0.0f, 1.0f);
}

void BlobShadow::SetFadeHeight(float height) {
    if (!(height > 0.0f) || !std::isfinite(height)) {
        Log::Warning("Blob shadow '{}' cannot fade out at a height of {}; it stays {}", name(), height, _fadeHeight);
        return;
    }
    _fadeHeight = height;
}

float BlobShadow::DarknessNow() const {
    const float height = transform().position().y - _groundHeight;
    // At 3 units up with a fade height of 6, half is left, so a darkness of 0.5 becomes 0.25.
    // Below the ground the clamp keeps the full darkness.
    const float left = 1.0f - std::clamp(height / _fadeHeight, 0.0f, 1.0f);
    return _darkness * left;
}

}  // namespace KorvEngine
