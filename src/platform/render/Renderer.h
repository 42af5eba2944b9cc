#pragma once

#include <cstdint>
#include <vector>

namespace KorvEngine {

class Scene;

// What draws a scene: the 3-D world through the main camera, then the interface over it.
// The RenderSystem calls DrawFrame once a frame; a screenshot reads the last frame back.
class Renderer {
public:
    virtual ~Renderer() = default;
    // Draws one frame of the scene on a surface of this many pixels.
    virtual void DrawFrame(Scene& scene, int widthPixels, int heightPixels) = 0;
    // The pixels of the last frame drawn, RGBA, rows from the top; false when there is none.
    virtual bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
};

}  // namespace KorvEngine
