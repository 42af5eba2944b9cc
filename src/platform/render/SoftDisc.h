#pragma once

#include "platform/render/Texture.h"

#include <memory>

namespace KorvEngine {

// A white disc, opaque over its middle third, whose opacity then falls smoothly to nothing at its rim: the picture of
// blob shadows and particles, made at this width and height in pixels.
std::shared_ptr<Texture> MakeSoftDisc(int size);

}  // namespace KorvEngine
