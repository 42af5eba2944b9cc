#include "art/ProceduralTextures.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>

using KorvEngine::Color;
using KorvEngine::Texture;

namespace KorvArt {

std::shared_ptr<Texture> ProceduralTextures::Checker(int size, int cells, Color first, Color second) {
    auto texture = std::make_shared<Texture>(size, size);
    const int cellCount = std::max(cells, 1);
    texture->Fill([&](float u, float v) {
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
        const float t = rows > 1 ? static_cast<float>(y) / static_cast<float>(rows - 1) : 0.0f;
        for (int x = 0; x < texture->width(); ++x) texture->SetPixel(x, y, KorvEngine::Lerp(bottom, top, t));
    }
    return texture;
}

std::shared_ptr<Texture> ProceduralTextures::RoundedPanel(int size, int cornerRadius) {
    auto texture = std::make_shared<Texture>(size, size);
    const float half = static_cast<float>(texture->width()) * 0.5f;
    const float radius = std::clamp(static_cast<float>(cornerRadius), 0.0f, half);
    for (int y = 0; y < texture->height(); ++y) {
        for (int x = 0; x < texture->width(); ++x) {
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
        const float distance = glm::length(glm::vec2(u, v) * 2.0f - glm::vec2(1.0f));
        return Color{0.0f, 0.0f, 0.0f, BlobShadowOpacity(distance, darkness, core)};
    });
    return texture;
}

float ProceduralTextures::BlobShadowOpacity(float distance, float darkness, float core) {
    const float inner = std::clamp(core, 0.0f, 0.99f);
    const float t = std::clamp((distance - inner) / (1.0f - inner), 0.0f, 1.0f);
    return std::clamp(darkness, 0.0f, 1.0f) * (1.0f - t * t * (3.0f - 2.0f * t));
}

float ProceduralTextures::RoundedRectCoverage(float x, float y, float half, float cornerRadius) {
    const glm::vec2 inner = glm::max(glm::abs(glm::vec2(x, y)) - glm::vec2(half - cornerRadius), glm::vec2(0.0f));
    const float outside = glm::length(inner) - cornerRadius;
    return std::clamp(0.5f - outside, 0.0f, 1.0f);
}

}  // namespace KorvArt
