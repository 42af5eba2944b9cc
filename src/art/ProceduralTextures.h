#pragma once

#include "platform/core/Color.h"
#include "platform/render/Texture.h"

#include <glm/vec3.hpp>

#include <memory>

namespace KorvArt {

// Pictures made by code, so the game holds no image of unknown origin.
class ProceduralTextures {
public:
    // A checkerboard of cells × cells squares on a size × size picture, the lower-left square in
    // the first colour; shown pixel for pixel so its edges stay hard.
    static std::shared_ptr<KorvEngine::Texture> Checker(int size, int cells, KorvEngine::Color first,
                                                        KorvEngine::Color second);
    // A picture that runs from one colour at the bottom row to another at the top row.
    static std::shared_ptr<KorvEngine::Texture> VerticalGradient(int width, int height, KorvEngine::Color bottom,
                                                                 KorvEngine::Color top);
    // A white rounded rectangle filling a size × size picture, corners of this radius in pixels,
    // edges smoothed over one pixel, clear outside; meant to be nine-sliced with a border of
    // radius pixels (tinted by the image that shows it).
    static std::shared_ptr<KorvEngine::Texture> RoundedPanel(int size, int cornerRadius);
    // A soft round shadow on a size × size picture: black, opaque by `darkness` at the centre,
    // fading out smoothly from `core` (a fraction of the radius) to clear at the rim and beyond.
    static std::shared_ptr<KorvEngine::Texture> BlobShadow(int size, float darkness, float core);
    // A football's skin for a sphere's texture coordinates (u once around, v from the bottom pole
    // to the top): twelve dark pentagons, one about each corner of an icosahedron, on light panels
    // with faint seams where the panels meet; width is twice the height.
    static std::shared_ptr<KorvEngine::Texture> Football(int height, KorvEngine::Color patch, KorvEngine::Color panel);
    // The point of a unit sphere that a sphere's texture coordinates show.
    static glm::vec3 SpherePoint(float u, float v);
    // The opacity of a blob shadow at a distance from its centre (a fraction of its radius).
    static float BlobShadowOpacity(float distance, float darkness, float core);
    // The opacity of a rounded rectangle of half-extent `half` and corner radius at a point
    // relative to its centre (1 inside, 0 outside, smooth over one unit at the edge).
    static float RoundedRectCoverage(float x, float y, float half, float cornerRadius);
};

}  // namespace KorvArt
