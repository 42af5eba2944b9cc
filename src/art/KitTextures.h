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
// up it; the belly and the sleeves), the chest with the pattern and the number on its back (the
// back is u = 0.75), and a white band on top that the skin, hair and boots of a character's mesh sample, so
// their corner colours show as they are and a whole character is one mesh and one picture.
class KitTextures {
public:
    // The bands, in v of the picture.
    static constexpr float kShortsTop = 0.2f;
    static constexpr float kSocksTop = 0.3f;
    static constexpr float kShirtTop = 0.42f;
    static constexpr float kChestTop = 0.75f;
    // The face on the white band (eyes, brows, mouth in greys, which darken the skin colour of the
    // head's corners), the front of the head at u = 0.25, from the chin (kFaceBottom) to the crown.
    static constexpr float kFaceBottom = 0.77f;
    static constexpr float kFaceTop = 0.97f;
    // Where a plain-coloured part samples the white band: the back of the head, where the face has
    // nothing painted.
    static constexpr glm::vec2 kWhiteSpot{0.75f, 0.87f};

    // The picture of one kit.
    static std::shared_ptr<KorvEngine::Texture> Paint(const Kit& kit);
    // The three defenders' kits of a style, in indexTexture order.
    static std::vector<std::shared_ptr<KorvEngine::Texture>> Kits(const CharacterStyle& style);
    // The colour of a kit's shirt at a point of its band (u around the body, t along a part: from
    // the hem up to the neck, from the shoulder down to a sleeve's end).
    static KorvEngine::Color ShirtAt(const Kit& kit, float u, float t);
    // The colour of a kit's chest at a point of its band: the shirt, with the number on the back.
    static KorvEngine::Color ChestAt(const Kit& kit, float u, float t);
    // The grey of the face at a point of the head (u around it, t from the chin to the crown).
    static float FaceAt(float u, float t);
    // Whether a point of a digit's cell (x, y from its bottom left, 0…1) is inked.
    static bool DigitInked(char digit, float x, float y);
};

}  // namespace KorvArt
