#pragma once

#include "platform/core/Color.h"

#include <cstdint>
#include <vector>

namespace KorvEngine {

// A picture held as RGBA pixels, 8 bits a channel, rows from the bottom up (the way textures
// are sampled: v = 0 is the bottom row). Made by code (procedural), shared by materials and
// sprites; the GL renderer uploads it again whenever its version changes. It repeats beyond
// its edges and is smoothed when scaled.
class Texture {
public:
    // An opaque white texture of the given size (at least 1 × 1).
    Texture(int width, int height);

    // Width in pixels.
    int width() const { return _width; }
    // Height in pixels.
    int height() const { return _height; }
    // The pixels, four bytes each, row by row from the bottom.
    const std::vector<uint8_t>& pixels() const { return _pixels; }
    // The colour of one pixel (x from the left, y from the bottom); transparent black outside.
    Color Pixel(int x, int y) const;
    // Colours one pixel (channels clamped to 0…1); ignored outside the picture.
    void SetPixel(int x, int y, const Color& color);
    // Colours every pixel by a function of its centre's texture coordinates (u, v in 0…1).
    template <typename Paint>
    void Fill(Paint&& paint);

    // Whether it is shown pixel for pixel, not smoothed, when scaled (a checkerboard's hard edges).
    bool pointFiltered() const { return _pointFiltered; }
    // Shows it smoothed or pixel for pixel.
    void SetPointFiltered(bool point) { _pointFiltered = point; ++_version; }

    // A number no other texture of this run has (the renderer's cache key).
    uint64_t id() const { return _id; }
    // Grows with every change of the pixels.
    uint64_t version() const { return _version; }

private:
    int _width;
    int _height;
    std::vector<uint8_t> _pixels;
    bool _pointFiltered = false;
    uint64_t _id;
    uint64_t _version = 1;
};

template <typename Paint>
void Texture::Fill(Paint&& paint) {
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(_width);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(_height);
            SetPixel(x, y, paint(u, v));
        }
    }
}

}  // namespace KorvEngine
