/*
 * Guards the sprite's size, keeping the old one when a new one is refused.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/core/Log.h"

#include <cmath>

namespace KorvEngine {

void SpriteRenderer::SetSize(glm::vec2 size) {
    // Negated comparisons also catch NaN, which a <= 0 test would let through.
    if (!(size.x > 0.0f) || !(size.y > 0.0f) || !std::isfinite(size.x) || !std::isfinite(size.y)) {
        Log::Warning("Sprite renderer '{}' cannot be {} x {} units; it stays {} x {}", name(), size.x, size.y,
                     _size.x, _size.y);
        return;
    }
    _size = size;
}

}  // namespace KorvEngine
