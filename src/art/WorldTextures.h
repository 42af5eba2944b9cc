#pragma once

#include "art/BlockLetters.h"
#include "art/WorldLook.h"
#include "platform/render/Texture.h"

#include <memory>

namespace KorvArt {

// The pictures of the world around the match, made by code from the world's look. Some share one
// picture between two surfaces so they draw in one call: the grass holds the white of its lines in
// a column at its right, the boards hold the rail's colour in a band along their top.
class WorldTextures {
public:
    // The grass spans u 0…kGrassSpanU of its picture; the lane lines' colour fills u
    // kLaneSpanU…kLaneEndU, the other lines' colour u kLineSpanU…1.
    static constexpr float kGrassSpanU = 0.75f;
    static constexpr float kLaneSpanU = 0.8f;
    static constexpr float kLaneEndU = 0.88f;
    static constexpr float kLineSpanU = 0.92f;
    // The boards span v 0…kBoardSpanV of their picture; the rail colour fills v kRailSpanV…1.
    static constexpr float kBoardSpanV = 0.85f;
    static constexpr float kRailSpanV = 0.92f;

    // Two mown stripes across the pitch, the light one in the lower half (v 0…0.5), the dark one
    // above, with a faint grain; the lane lines' and the other lines' colours in columns at its right.
    static std::shared_ptr<KorvEngine::Texture> Grass(const WorldLook& look);
    // The fence's advertising boards side by side, each its word in block letters on its own
    // colour between two slanted bands; the rail colour along the top.
    static std::shared_ptr<KorvEngine::Texture> Boards(const WorldLook& look, const BlockLetters& letters);
    // One square mesh of the goal net: white strings along its left and bottom edges, clear
    // inside, so the picture repeated gives the net.
    static std::shared_ptr<KorvEngine::Texture> Net();
    // Ripples of light over deep water, see-through by the look's opacity; it repeats both ways
    // without a seam, so it can drift.
    static std::shared_ptr<KorvEngine::Texture> Water(const WorldLook& look);
    // The face of a floodlight: rows of round glowing lamps in a dark frame.
    static std::shared_ptr<KorvEngine::Texture> Lamps(const WorldLook& look);
    // The brightness of the water's ripples at a point of its picture, 0…1 (1 where light gathers).
    static float RippleLight(float u, float v);
};

}  // namespace KorvArt
