/*
 * Stores pixels as bytes and converts to and from float colours at the edge. Each texture takes a
 * unique id when made, and SetPixel raises the version that tells a cache its copy is stale.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace KorvEngine {
namespace {

std::atomic<uint64_t> s_nextTextureId{1};

uint8_t ToByte(float channel) {
    // NaN is handled first because clamp would pass it on to lround; 0.5 becomes 127.5 and rounds
    // to 128.
    const float clamped = std::isnan(channel) ? 0.0f : std::clamp(channel, 0.0f, 1.0f);
    return static_cast<uint8_t>(std::lround(clamped * 255.0f));
}

}  // namespace

// The buffer is sized from the already clamped members, so _width and _height must stay declared
// before _pixels.
Texture::Texture(int width, int height)
    : _width(std::max(width, 1)),
      _height(std::max(height, 1)),
      _pixels(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4, 255),
      _id(s_nextTextureId.fetch_add(1)) {}

Color Texture::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return Color::Clear();
    // In a texture 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4;
    return {_pixels[at] / 255.0f, _pixels[at + 1] / 255.0f, _pixels[at + 2] / 255.0f, _pixels[at + 3] / 255.0f};
}

void Texture::SetPixel(int x, int y, const Color& color) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4;
    _pixels[at] = ToByte(color.r);
    _pixels[at + 1] = ToByte(color.g);
    _pixels[at + 2] = ToByte(color.b);
    _pixels[at + 3] = ToByte(color.a);
    ++_version;
}

}  // namespace KorvEngine
