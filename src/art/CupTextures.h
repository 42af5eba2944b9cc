#pragma once

#include "platform/core/Color.h"
#include "platform/render/Texture.h"

#include <memory>

namespace KorvArt {

// The cup icons of the result screen, drawn by code: a bowl with two handles on a stem and a
// base, in the cup's metal with a lighter shine and a dark outline, clear around it.
class CupTextures {
public:
    // A trophy of this metal on a size × size picture.
    static std::shared_ptr<KorvEngine::Texture> Trophy(int size, KorvEngine::Color metal);
    // The distance from a point of the picture (u, v in 0…1, v up) to the trophy's edge,
    // negative inside.
    static float TrophyDistance(float u, float v);
};

}  // namespace KorvArt
