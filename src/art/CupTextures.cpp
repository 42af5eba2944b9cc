/*
 * Draws a trophy as a distance field: simple shapes are joined by taking the smallest distance and
 * cut by taking the largest. The fill then turns that one distance into the body, its outline and
 * the clear surroundings.
 */
#include "art/CupTextures.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>

using KorvEngine::Color;
using KorvEngine::Texture;

namespace KorvArt {

namespace {

constexpr float kOutline = 0.035f;
constexpr Color kOutlineColor{0.10f, 0.08f, 0.06f, 1.0f};

// Outside, the length of the overshoot; inside, the negative distance to the nearest side. The
// centre of a box with half size (0.20, 0.05) gives -0.05.
float Box(glm::vec2 p, glm::vec2 centre, glm::vec2 half) {
    const glm::vec2 d = glm::abs(p - centre) - half;
    return glm::length(glm::max(d, glm::vec2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f);
}

float Ring(glm::vec2 p, glm::vec2 centre, float radius, float halfWidth) {
    return std::abs(glm::length(p - centre) - radius) - halfWidth;
}

// The bowl: the lower half of a disc under a flat rim.
float Bowl(glm::vec2 p) {
    // The stretched disc would reach from about 0.40 up to 1.04; the larger of the two distances
    // cuts it flat at 0.86.
    const glm::vec2 centre(0.5f, 0.72f);
    const float disc = glm::length((p - centre) / glm::vec2(1.0f, 1.15f)) - 0.28f;
    const float belowRim = p.y - 0.86f;
    return std::max(disc, belowRim);
}

}  // namespace

float CupTextures::TrophyDistance(float u, float v) {
    const glm::vec2 p(u, v);
    float d = Bowl(p);
    // The cut at the ring's centre keeps only its outer half, so no handle shows across the bowl.
    d = std::min(d, std::max(Ring(p, {0.22f, 0.70f}, 0.09f, 0.025f), p.x - 0.22f));   // left handle
    d = std::min(d, std::max(Ring(p, {0.78f, 0.70f}, 0.09f, 0.025f), 0.78f - p.x));   // right handle
    d = std::min(d, Box(p, {0.5f, 0.33f}, {0.045f, 0.12f}));                          // stem
    d = std::min(d, Box(p, {0.5f, 0.17f}, {0.20f, 0.05f}));                           // base
    d = std::min(d, Box(p, {0.5f, 0.10f}, {0.25f, 0.03f}));                           // plinth
    return d;
}

std::shared_ptr<Texture> CupTextures::Trophy(int size, Color metal) {
    auto texture = std::make_shared<Texture>(size, size);
    const float pixel = 1.0f / static_cast<float>(texture->width());
    const Color shine = KorvEngine::Lerp(metal, Color::White(), 0.55f);
    texture->Fill([pixel, metal, shine](float u, float v) {
        const float distance = TrophyDistance(u, v);
        // A ramp one pixel wide smooths the edge: 0.5 on it, 1 from half a pixel inside.
        const float inside = std::clamp(0.5f - distance / pixel, 0.0f, 1.0f);
        // The same ramp moved out by the outline's width, 3.5 pixels on a picture of 100.
        const float covered = std::clamp(0.5f - (distance - kOutline) / pixel, 0.0f, 1.0f);
        // A light streak down the left of the bowl.
        const float streak = std::clamp(1.0f - std::abs(u - 0.37f) / 0.05f, 0.0f, 1.0f) * (v > 0.55f ? 1.0f : 0.0f);
        const Color body = KorvEngine::Lerp(metal, shine, streak);
        return KorvEngine::Lerp(kOutlineColor, body, inside).WithAlpha(covered);
    });
    return texture;
}

}  // namespace KorvArt
