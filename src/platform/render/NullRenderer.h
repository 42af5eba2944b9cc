#pragma once

#include "platform/render/Renderer.h"

namespace KorvEngine {

// The renderer of headless runs (tests, replays, balancing): it draws nothing and has no
// pixels to read, but counts the frames it was asked for.
class NullRenderer : public Renderer {
public:
    // Counts the frame, draws nothing.
    void DrawFrame(Scene& scene, int widthPixels, int heightPixels) override;
    // There are no pixels: always false.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
    // How many frames it was asked to draw.
    int framesDrawn() const { return _framesDrawn; }

private:
    int _framesDrawn = 0;
};

}  // namespace KorvEngine
