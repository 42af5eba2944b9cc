/*
 * Stands in for drawing by counting frames, and answers pixel reads with an empty picture.
 */
#include "platform/render/NullRenderer.h"

namespace KorvEngine {

void NullRenderer::DrawFrame(Scene&, int, int) { ++_framesDrawn; }

bool NullRenderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    rgba.clear();
    width = 0;
    height = 0;
    return false;
}

}  // namespace KorvEngine
