#pragma once

#include "platform/render/Texture.h"

#include <memory>

namespace KorvArt {

// The HUD's sign pictures, made by code.
class SignTextures {
public:
    // A white exclamation mark with a dark outline on a clear size × size picture (tinted by the
    // image that shows it, so the outline stays dark whatever the tint).
    static std::shared_ptr<KorvEngine::Texture> Exclamation(int size);
    // How far a point (u, v in 0…1 of the picture) lies outside the exclamation mark's shape, in
    // picture widths: negative inside, 0 on its edge.
    static float ExclamationDistance(float u, float v);
};

}  // namespace KorvArt
