/*
 * Builds flag sprites from table rows. Each row's pattern name and colours go to a painter that
 * checks them once and then asks, pixel by pixel, which colour lies at that point. Most shapes are
 * measured in units of the flag's height, with x scaled by the 3:2 aspect, so that discs stay
 * round and the arms of a cross are equally thick both ways.
 */
#include "art/FlagPainter.h"

#include "art/ArtTable.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/scene/Scene.h"

#include <algorithm>
#include <cmath>

namespace KorvArt {
namespace {

using KorvEngine::Color;

constexpr std::string_view kFlagTable = "Art/Flags";
constexpr float kAspect = static_cast<float>(FlagPainter::kWidth) / static_cast<float>(FlagPainter::kHeight);

// With 3 colours, 0.5 becomes 1.5 and picks index 1. The cap matters when along is exactly 1,
// which would otherwise read past the end; the list must hold at least one colour.
const Color& Stripe(const std::vector<Color>& colours, float along) {
    const size_t count = colours.size();
    const size_t index = std::min(static_cast<size_t>(along * static_cast<float>(count)), count - 1);
    return colours[index];
}

// Distance from the centre in flag-height units (x scaled by the aspect ratio).
float DiscDistance(float u, float v, float cu, float cv) {
    return std::hypot((u - cu) * kAspect, v - cv);
}

}  // namespace

int FlagPainter::RegisterAll(KorvEngine::Scene& scene) {
    auto& sprites = scene.GetService<KorvEngine::SpriteLibrary>();
    int registered = 0;
    for (const std::vector<std::string>& row : ArtTable::Load(kFlagTable, 4)) {
        const std::optional<std::vector<Color>> colours = ArtTable::HexColors(row[2]);
        const std::optional<Color> emblem = ArtTable::HexColor(row[3]);
        std::shared_ptr<KorvEngine::Texture> picture = colours ? Paint(row[1], *colours, emblem) : nullptr;
        // A dash means no emblem, so a missing emblem colour rejects the row only when the cell
        // holds something else.
        if (picture == nullptr || (row[3] != "-" && !emblem)) {
            KorvEngine::Log::Error("{}: flag {} has pattern '{}' with colours '{}' and emblem '{}' that cannot be "
                                   "drawn; the team shows no flag",
                                   kFlagTable, row[0], row[1], row[2], row[3]);
            continue;
        }
        KorvEngine::SpriteLibrary::Sprite sprite;
        sprite.texture = std::move(picture);
        if (sprites.Register(row[0], sprite, {kWidth * 1.25f, kHeight * 1.25f})) ++registered;
    }
    return registered;
}

std::shared_ptr<KorvEngine::Texture> FlagPainter::Paint(std::string_view pattern, const std::vector<Color>& colours,
                                                        std::optional<Color> emblem) {
    // The count is tested first because ColourAt indexes the list unchecked. The probe at the
    // centre then rejects unknown patterns: whether a colour comes back depends on the name alone,
    // so the dereference for each pixel below has a value.
    if (colours.size() < ColoursNeeded(pattern) || !ColourAt(pattern, colours, 0.5f, 0.5f)) return nullptr;
    auto texture = std::make_shared<KorvEngine::Texture>(kWidth, kHeight);
    texture->Fill([&](float u, float v) {
        Color colour = *ColourAt(pattern, colours, u, v);
        if (emblem && DiscDistance(u, v, 0.5f, 0.5f) < 0.16f) colour = *emblem;
        return colour;
    });
    return texture;
}

// These are minimums: stripes take any number from one up, and a nordic cross may have a third
// colour. An unknown name gets 2 here and is turned down by the probe in Paint.
size_t FlagPainter::ColoursNeeded(std::string_view pattern) {
    if (pattern == "h" || pattern == "v") return 1;
    if (pattern == "splitdisc" || pattern == "union") return 3;
    return 2;
}

std::optional<Color> FlagPainter::ColourAt(std::string_view pattern, const std::vector<Color>& colours, float u,
                                           float v) {
    const Color& field = colours[0];
    // v runs upwards, so it is flipped to put the first colour at the top.
    if (pattern == "h") return Stripe(colours, 1.0f - v);
    if (pattern == "v") return Stripe(colours, u);
    if (pattern == "nordic") {
        const float cu = 0.375f, cv = 0.5f;
        const bool outer = std::fabs(u - cu) * kAspect < 0.12f || std::fabs(v - cv) < 0.12f;
        const bool inner = std::fabs(u - cu) * kAspect < 0.06f || std::fabs(v - cv) < 0.06f;
        // The inner cross lies within the outer one, so with two colours it falls through to the
        // outer colour.
        if (inner && colours.size() > 2) return colours[2];
        return outer ? colours[1] : field;
    }
    if (pattern == "cross") {
        const bool on = std::fabs(u - 0.5f) * kAspect < 0.1f || std::fabs(v - 0.5f) < 0.1f;
        return on ? colours[1] : field;
    }
    if (pattern == "swiss") {
        const float x = std::fabs(u - 0.5f) * kAspect, y = std::fabs(v - 0.5f);
        // The limit of 0.3 ends the arms short of the flag's edges.
        const bool on = (x < 0.08f && y < 0.3f) || (y < 0.08f && x < 0.3f);
        return on ? colours[1] : field;
    }
    if (pattern == "saltire" || pattern == "union") {
        const float x = (u - 0.5f) * kAspect, y = v - 0.5f;
        // The corners lie at x = ±0.75, y = ±0.5, and 0.75 × 0.667 is about 0.5, so both diagonals
        // run through them. The gap is measured vertically.
        const float diagonal = std::min(std::fabs(x * 0.667f - y), std::fabs(x * 0.667f + y));
        if (pattern == "saltire") return diagonal < 0.09f ? colours[1] : field;
        // The order layers the picture: the narrow upright cross hides its wider border, which
        // shares a colour with the diagonals.
        if (std::fabs(x) < 0.08f || std::fabs(y) < 0.08f) return colours[2];
        if (std::fabs(x) < 0.15f || std::fabs(y) < 0.15f || diagonal < 0.07f) return colours[1];
        return field;
    }
    if (pattern == "disc") return DiscDistance(u, v, 0.5f, 0.5f) < 0.3f ? colours[1] : field;
    if (pattern == "splitdisc") {
        if (DiscDistance(u, v, 0.5f, 0.5f) >= 0.28f) return field;
        return v >= 0.5f ? colours[1] : colours[2];
    }
    if (pattern == "diamond") {
        // Each offset is a share of the half-diagonal: u = 0.605, v = 0.7 gives 0.25 + 0.5 = 0.75,
        // which is inside.
        const float x = std::fabs(u - 0.5f) / 0.42f, y = std::fabs(v - 0.5f) / 0.4f;
        return x + y < 1.0f ? colours[1] : field;
    }
    if (pattern == "canton") {
        // The last colour is kept for the corner, so the minimum of two still leaves one for the
        // stripes.
        const std::vector<Color> stripes(colours.begin(), colours.end() - 1);
        if (u < 0.4f && v > 0.46f) return colours.back();
        return Stripe(stripes, 1.0f - v);
    }
    return std::nullopt;
}

}  // namespace KorvArt
