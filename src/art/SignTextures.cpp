#include "art/SignTextures.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>

using KorvEngine::Color;
using KorvEngine::Texture;

namespace KorvArt {

namespace {
// The mark's stroke: a bar from kBarBottom to kBarTop with round ends, and a dot under it.
constexpr float kHalfStroke = 0.09f;
constexpr float kBarBottom = 0.5f;
constexpr float kBarTop = 0.8f;
constexpr float kDotCentre = 0.16f;
constexpr float kDotRadius = 0.095f;
// The dark outline around the white mark, in picture widths; the bar's and the dot's outlines
// stay apart and inside the picture.
constexpr float kOutline = 0.06f;
constexpr Color kOutlineColor{0.08f, 0.08f, 0.1f, 1.0f};
}  // namespace

float SignTextures::ExclamationDistance(float u, float v) {
    const glm::vec2 point(u, v);
    const glm::vec2 onBar(0.5f, std::clamp(v, kBarBottom, kBarTop));
    const float bar = glm::length(point - onBar) - kHalfStroke;
    const float dot = glm::length(point - glm::vec2(0.5f, kDotCentre)) - kDotRadius;
    return std::min(bar, dot);
}

std::shared_ptr<Texture> SignTextures::Exclamation(int size) {
    auto texture = std::make_shared<Texture>(size, size);
    const float pixel = 1.0f / static_cast<float>(texture->width());
    texture->Fill([pixel](float u, float v) {
        const float distance = ExclamationDistance(u, v);
        // Smoothed over one pixel at both edges: white inside, dark outline, clear outside.
        const float white = std::clamp(0.5f - distance / pixel, 0.0f, 1.0f);
        const float covered = std::clamp(0.5f - (distance - kOutline) / pixel, 0.0f, 1.0f);
        const Color mixed = KorvEngine::Lerp(kOutlineColor, Color::White(), white);
        return mixed.WithAlpha(covered);
    });
    return texture;
}

}  // namespace KorvArt
