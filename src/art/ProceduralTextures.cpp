/*
 * Paints textures in code: each maker allocates one, works out a colour per pixel and returns it
 * as a shared pointer. The formulas for rounded edges, soft shadows and the sphere mapping are
 * separate functions that touch no texture. The football chains two steps: a texture coordinate
 * becomes a point on the unit sphere, and that point's nearness to the icosahedron's corners picks
 * its colour. The table of corners is the only state kept between calls.
 */
#include "art/ProceduralTextures.h"

#include <glm/glm.hpp>

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <cmath>

using KorvEngine::Color;
using KorvEngine::Texture;

namespace KorvArt {
namespace {

// A football's pentagons: a point belongs to the pentagon of its nearest icosahedron corner when
// it is this much nearer (in cosine) to that corner than to the next nearest; the panels' seams
// run where the two are nearly as near; the seams' shade between panel and patch.
constexpr float kPentagonMargin = 0.28f;
constexpr float kSeamMargin = 0.02f;
constexpr float kFootballSeamShade = 0.35f;

// The twelve corners of an icosahedron on the unit sphere.
const std::array<glm::vec3, 12>& IcosahedronCorners() {
    static const std::array<glm::vec3, 12> corners = [] {
        // The corners are (0, ±1, ±phi) and the two cyclic shifts of it, scaled to unit length:
        // two values of a, two of b and three shifts fill the twelve places.
        const float phi = (1.0f + std::sqrt(5.0f)) * 0.5f;
        std::array<glm::vec3, 12> made{};
        int next = 0;
        for (const float a : {-1.0f, 1.0f}) {
            for (const float b : {-phi, phi}) {
                made[next++] = glm::normalize(glm::vec3(0.0f, a, b));
                made[next++] = glm::normalize(glm::vec3(a, b, 0.0f));
                made[next++] = glm::normalize(glm::vec3(b, 0.0f, a));
            }
        }
        return made;
    }();
    return corners;
}

// How much nearer a point of the sphere is to its nearest icosahedron corner than to the next
// nearest, in cosine: 0 on the border between two corners' cells.
float CellMargin(const glm::vec3& point) {
    // The point must have unit length for the dot products to be cosines. Both values start below
    // any cosine, so the first two corners replace them. On a corner itself best is 1 and its five
    // neighbours give about 0.447, a margin of 0.553, well inside the pentagon.
    float best = -2.0f, second = -2.0f;
    for (const glm::vec3& corner : IcosahedronCorners()) {
        const float near = glm::dot(point, corner);
        if (near > best) {
            // The old best becomes the runner-up, so it has to be saved before it is overwritten.
            second = best;
            best = near;
        } else if (near > second) {
            second = near;
        }
    }
    return best - second;
}

}  // namespace

std::shared_ptr<Texture> ProceduralTextures::Checker(int size, int cells, Color first, Color second) {
    auto texture = std::make_shared<Texture>(size, size);
    const int cellCount = std::max(cells, 1);
    texture->Fill([&](float u, float v) {
        // The upper limit keeps u = 1 in the last column. With 4 cells, u = 0.6 gives column 2 and
        // v = 0.3 gives row 1; the sum 3 is odd, so the second colour is used.
        const int column = std::min(static_cast<int>(u * static_cast<float>(cellCount)), cellCount - 1);
        const int row = std::min(static_cast<int>(v * static_cast<float>(cellCount)), cellCount - 1);
        return (column + row) % 2 == 0 ? first : second;
    });
    texture->SetPointFiltered(true);
    return texture;
}

std::shared_ptr<Texture> ProceduralTextures::VerticalGradient(int width, int height, Color bottom, Color top) {
    auto texture = std::make_shared<Texture>(width, height);
    const int rows = texture->height();
    for (int y = 0; y < rows; ++y) {
        // Dividing by rows - 1 lets the last row reach the top colour exactly; a single row would
        // divide by zero, so it takes the bottom colour.
        const float t = rows > 1 ? static_cast<float>(y) / static_cast<float>(rows - 1) : 0.0f;
        for (int x = 0; x < texture->width(); ++x) texture->SetPixel(x, y, KorvEngine::Lerp(bottom, top, t));
    }
    return texture;
}

std::shared_ptr<Texture> ProceduralTextures::RoundedPanel(int size, int cornerRadius) {
    auto texture = std::make_shared<Texture>(size, size);
    const float half = static_cast<float>(texture->width()) * 0.5f;
    // A radius above half the width would make the straight part of the sides negative.
    const float radius = std::clamp(static_cast<float>(cornerRadius), 0.0f, half);
    for (int y = 0; y < texture->height(); ++y) {
        for (int x = 0; x < texture->width(); ++x) {
            // Measures from the pixel's middle to the picture's centre: at width 64, x = 0 gives
            // -31.5 and x = 63 gives 31.5, so opposite edges match.
            const float px = static_cast<float>(x) + 0.5f - half;
            const float py = static_cast<float>(y) + 0.5f - half;
            texture->SetPixel(x, y, Color::White().WithAlpha(RoundedRectCoverage(px, py, half, radius)));
        }
    }
    return texture;
}

std::shared_ptr<Texture> ProceduralTextures::BlobShadow(int size, float darkness, float core) {
    auto texture = std::make_shared<Texture>(size, size);
    texture->Fill([&](float u, float v) {
        // Maps the picture to -1…1, so the distance is 1 at the middle of each side and about 1.41
        // in the corners, which are therefore clear.
        const float distance = glm::length(glm::vec2(u, v) * 2.0f - glm::vec2(1.0f));
        return Color{0.0f, 0.0f, 0.0f, BlobShadowOpacity(distance, darkness, core)};
    });
    return texture;
}

std::shared_ptr<Texture> ProceduralTextures::Football(int height, Color patch, Color panel) {
    // u covers 360 degrees and v only 180, so twice the width gives equal steps along the equator
    // and a meridian.
    auto texture = std::make_shared<Texture>(2 * height, height);
    const Color seam = KorvEngine::Lerp(panel, patch, kFootballSeamShade);
    texture->Fill([&](float u, float v) {
        const float margin = CellMargin(SpherePoint(u, v));
        if (margin > kPentagonMargin) return patch;
        if (margin < kSeamMargin) return seam;
        return panel;
    });
    return texture;
}

glm::vec3 ProceduralTextures::SpherePoint(float u, float v) {
    // Must agree with the way Primitives::Sphere lays out its corners, or the pentagons would be
    // distorted on the ball.
    const float around = u * glm::two_pi<float>();
    const float latitude = (v - 0.5f) * glm::pi<float>();
    return {std::cos(latitude) * std::cos(around), std::sin(latitude), std::cos(latitude) * std::sin(around)};
}

float ProceduralTextures::BlobShadowOpacity(float distance, float darkness, float core) {
    // Stopping at 0.99 keeps the divisor below from reaching zero.
    const float inner = std::clamp(core, 0.0f, 0.99f);
    const float t = std::clamp((distance - inner) / (1.0f - inner), 0.0f, 1.0f);
    // A smoothstep fall with no visible crease at either end. With core 0.2 and distance 0.6, t is
    // 0.5 and half the darkness remains.
    return std::clamp(darkness, 0.0f, 1.0f) * (1.0f - t * t * (3.0f - 2.0f * t));
}

float ProceduralTextures::RoundedRectCoverage(float x, float y, float half, float cornerRadius) {
    // Distance beyond the inner rectangle that the corner circles are centred on. With half 32 and
    // radius 22, the point (31.5, 31.5) gives (21.5, 21.5), length 30.4, so it lies 8.4 outside
    // and is clear.
    const glm::vec2 inner = glm::max(glm::abs(glm::vec2(x, y)) - glm::vec2(half - cornerRadius), glm::vec2(0.0f));
    const float outside = glm::length(inner) - cornerRadius;
    return std::clamp(0.5f - outside, 0.0f, 1.0f);
}

}  // namespace KorvArt
