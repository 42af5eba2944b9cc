#pragma once

#include "platform/core/Color.h"

#include <string>
#include <string_view>
#include <vector>

namespace KorvArt {

// One advertising board along the fence: an invented word in one colour on another.
struct BoardAdvert {
    std::string word;
    KorvEngine::Color background;
    KorvEngine::Color letters;
};

// How the world around the match looks: the grass and its lines, the fence and its boards, the
// stands, the floodlights, the sky and its fog, the water and the goal. Read from the art table
// resource Art/World (one "key<TAB>value" row each); every key has the built-in value below.
struct WorldLook {
    // The grass: two shades mown in stripes across the pitch, each stripe this long.
    KorvEngine::Color grassLight{0.27f, 0.62f, 0.27f, 1.0f};
    KorvEngine::Color grassDark{0.21f, 0.52f, 0.22f, 1.0f};
    float stripeLength = 5.0f;
    // The painted lines, the fainter lines between the lanes, and the ground between the fence and the stands.
    float lineWidth = 0.12f;
    KorvEngine::Color lineColor{0.95f, 0.97f, 0.95f, 1.0f};
    KorvEngine::Color laneColor{0.7f, 0.85f, 0.7f, 1.0f};
    KorvEngine::Color apronColor{0.22f, 0.42f, 0.24f, 1.0f};
    // The boxes in front of the goal: how far out from the goal line and how far either side of
    // the middle each reaches, and the penalty spot's distance and radius.
    float goalAreaDepth = 5.5f;
    float goalAreaHalfWidth = 7.5f;
    float penaltyAreaDepth = 13.0f;
    float penaltyAreaHalfWidth = 11.0f;
    float penaltySpot = 9.0f;
    float spotRadius = 0.15f;
    // The fence: boards this far outside the side lines, this high and thick, a rail on top.
    float boardOffset = 0.8f;
    float boardHeight = 0.9f;
    float boardThickness = 0.15f;
    float railHeight = 0.12f;
    KorvEngine::Color railColor{0.93f, 0.93f, 0.95f, 1.0f};
    std::vector<BoardAdvert> adverts;
    // The stands: tiers this deep and high rising away from the pitch, one colour a tier, a roof
    // this high over the top tier reaching this far out over the pitch on pillars this far apart;
    // the side stands this long, the far stand this far behind the wall behind the goal; one
    // width of the crowd picture covers this much stand.
    int tiers = 4;
    float tierDepth = 4.0f;
    float tierRise = 3.0f;
    std::vector<KorvEngine::Color> standColors{{0.55f, 0.14f, 0.16f, 1.0f}, {0.62f, 0.62f, 0.66f, 1.0f}};
    float roofLift = 3.0f;
    float roofOverhang = 2.0f;
    float pillarSpacing = 20.0f;
    float sideStandLength = 280.0f;
    float farStandGap = 6.0f;
    float crowdPictureWidth = 12.0f;
    KorvEngine::Color roofColor{0.82f, 0.84f, 0.88f, 1.0f};
    KorvEngine::Color steelColor{0.35f, 0.37f, 0.42f, 1.0f};
    // The floodlights: masts this high and wide, this far apart along the side stands, a panel of
    // lamps this wide and high tilted down at the pitch by this many degrees, their glow.
    float floodlightHeight = 26.0f;
    float mastWidth = 0.7f;
    float lampWidth = 7.0f;
    float lampHeight = 4.5f;
    float lampTilt = 25.0f;
    float floodlightSpacing = 70.0f;
    KorvEngine::Color lampColor{1.0f, 0.98f, 0.85f, 1.0f};
    // The sky from the top of the screen to the horizon, and the fog far things fade into.
    KorvEngine::Color skyTop{0.24f, 0.47f, 0.84f, 1.0f};
    KorvEngine::Color skyBottom{0.72f, 0.83f, 0.95f, 1.0f};
    KorvEngine::Color fogColor{0.72f, 0.83f, 0.95f, 1.0f};
    float fogStart = 60.0f;
    float fogEnd = 260.0f;
    // The water: its deep and its light colour, how see-through, how fast its ripples drift.
    KorvEngine::Color waterDeep{0.1f, 0.36f, 0.72f, 1.0f};
    KorvEngine::Color waterLight{0.62f, 0.85f, 1.0f, 1.0f};
    float waterOpacity = 0.8f;
    float waterDrift = 0.15f;
    // Where a puddle's rim begins to fade (a share of its half size) and how often its ripples repeat across it.
    float waterEdge = 0.6f;
    float waterRepeats = 1.5f;
    // The goal: the frame's paint, the net's strings and how wide one mesh of the net is.
    KorvEngine::Color frameColor{0.97f, 0.97f, 0.97f, 1.0f};
    KorvEngine::Color netColor{0.95f, 0.95f, 0.97f, 1.0f};
    float netCell = 0.25f;

    // The look from the art table resource; a missing resource keeps the built-in look, a row
    // with an unknown key or a bad value is skipped with one error line.
    static WorldLook Load(std::string_view resourcePath = "Art/World");
    // The look of the data folder in use, read from it once (the pitch, the goal and the hazards
    // all draw from it, so a broken row is reported once, not by each of them).
    static const WorldLook& Shared();
    // The look from a table's text, by the same rules as Load.
    static WorldLook Parse(std::string_view text, std::string_view where);

private:
    static WorldLook FromRows(const std::vector<std::vector<std::string>>& rows, std::string_view where);
};

}  // namespace KorvArt
