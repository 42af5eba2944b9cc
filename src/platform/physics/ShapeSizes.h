#pragma once

#include <cmath>

namespace KorvEngine {

// Limits shared by the collider shapes.
struct ShapeSizes {
    // The smallest world size handed to Bullet (a zero-sized shape breaks its contact tests).
    static constexpr float kSmallest = 1e-4f;

    // Whether a size given by game code or data can make a shape.
    static bool IsValidSize(float size) { return std::isfinite(size) && size >= 0.0f; }
};

}  // namespace KorvEngine
