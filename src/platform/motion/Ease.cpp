/*
 * Maps a time fraction to a fraction of the way, with one closed formula per curve, each running
 * from 0 to 1 within rounding.
 */
#include "platform/motion/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace KorvEngine {

float Ease(EaseType type, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    constexpr float halfPi = std::numbers::pi_v<float> / 2.0f;
    switch (type) {
        case EaseType::Linear: return t;
        case EaseType::SineIn: return 1.0f - std::cos(t * halfPi);
        case EaseType::SineOut: return std::sin(t * halfPi);
        case EaseType::SineInOut: return 0.5f * (1.0f - std::cos(t * std::numbers::pi_v<float>));
        case EaseType::QuadIn: return t * t;
        case EaseType::QuadOut: return t * (2.0f - t);
        // The halves meet at t = 0.5, where both formulas give 0.5.
        case EaseType::QuadInOut: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case EaseType::CubicOut: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case EaseType::BackOut: {
            constexpr float overshoot = 1.70158f;
            const float u = t - 1.0f;
            // Goes past 1 before settling: t = 0.5 gives about 1.088, so callers can't count on a
            // result within 0…1.
            return 1.0f + u * u * ((overshoot + 1.0f) * u + overshoot);
        }
    }
    return t;
}

}  // namespace KorvEngine
