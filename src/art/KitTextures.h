#pragma once

#include "platform/core/Color.h"
#include "platform/render/Texture.h"

#include <memory>
#include <vector>

namespace KorvArt {

// The opposing side's kits, made by code: one picture wraps a defender's body, shorts at the
// bottom (v below kShortsTop), the shirt above with its pattern.
class KitTextures {
public:
    // Where the shorts end and the shirt begins, in v of the picture.
    static constexpr float kShortsTop = 0.35f;

    // The three kits, in indexTexture order: red and white stripes, blue with white hoops, yellow
    // with a green sash.
    static std::vector<std::shared_ptr<KorvEngine::Texture>> Kits();
    // The main colour of each kit's shirt, in the same order.
    static std::vector<KorvEngine::Color> ShirtColours();
};

}  // namespace KorvArt
