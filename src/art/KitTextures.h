#pragma once

#include "art/CharacterStyle.h"
#include "platform/core/Color.h"
#include "platform/render/Texture.h"

#include <glm/vec2.hpp>

#include <memory>
#include <vector>

namespace KorvArt {

// The kits' pictures, painted by code from the kit table: one small picture a kit, in bands from
// the bottom: the shorts, the socks, the shirt with its pattern (u runs once around the body, v
// up it), and a white band on top that the skin, hair and boots of a character's mesh sample, so
// their corner colours show as they are and a whole character is one mesh and one picture.
class KitTextures {
public:
    // The bands, in v of the picture.
    static constexpr float kShortsTop = 0.2f;
    static constexpr float kSocksTop = 0.3f;
    static constexpr float kShirtTop = 0.75f;
    // Where a plain-coloured part samples the white band.
    static constexpr glm::vec2 kWhiteSpot{0.5f, 0.9f};

    // The picture of one kit.
    static std::shared_ptr<KorvEngine::Texture> Paint(const Kit& kit);
    // The three defenders' kits of the game's kit table, in indexTexture order.
    static std::vector<std::shared_ptr<KorvEngine::Texture>> Kits();
    // The three defenders' kits of a style, in indexTexture order.
    static std::vector<std::shared_ptr<KorvEngine::Texture>> Kits(const CharacterStyle& style);
    // The colour of a kit's shirt at a point of its band (u around the body, t along a part: from
    // the hem up to the neck, from the shoulder down to a sleeve's end).
    static KorvEngine::Color ShirtAt(const Kit& kit, float u, float t);
};

}  // namespace KorvArt
