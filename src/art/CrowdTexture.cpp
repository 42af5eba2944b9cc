/*
 * Turns a colour table into a picture of a seated crowd. Table rows replace the built-in colour
 * lists, then painting walks the pixels, finds the seat cell under each and works out what shows
 * at that point of the cell. No random state is kept: shirts, skin, hair and waving follow from a
 * hash of seed, row, seat and part. That is why the pixels of one spectator agree with each other,
 * and why the same colours and layout give the same picture again.
 */
#include "art/CrowdTexture.h"

#include "art/ArtTable.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

using KorvEngine::Color;

namespace KorvArt {
namespace {

// Hash parts of a seat: which colours its spectator wears, and whether he waves.
constexpr uint32_t kShirtPart = 1;
constexpr uint32_t kSkinPart = 2;
constexpr uint32_t kHairPart = 3;
constexpr uint32_t kWavePart = 4;
// One spectator in this many has his arms up.
constexpr uint32_t kWaveOneIn = 4;

// The list must not be empty, as its size is the divisor; Paint runs Complete first for that
// reason. With 3 colours a hash of 10 picks index 1.
const Color& Pick(const std::vector<Color>& colours, uint32_t hash) { return colours[hash % colours.size()]; }

bool InsideBox(float x, float y, float left, float right, float bottom, float top) {
    return x >= left && x <= right && y >= bottom && y <= top;
}

// The pointer leads into the look passed in, so the caller replaces that list in place; null marks
// an unknown part name.
std::vector<Color>* PartList(CrowdLook& look, const std::string& part) {
    if (part == "shirt") return &look.shirts;
    if (part == "skin") return &look.skins;
    if (part == "hair") return &look.hair;
    if (part == "seat") return &look.seats;
    return nullptr;
}

Color Darker(const Color& colour) { return {colour.r * 0.7f, colour.g * 0.7f, colour.b * 0.7f, colour.a}; }

}  // namespace

// Only empty lists are filled, so a caller may set the shirts alone and still get a full set of
// colours.
CrowdLook CrowdTexture::Complete(const CrowdLook& look) {
    const CrowdLook fallback = DefaultLook();
    CrowdLook complete = look;
    if (complete.shirts.empty()) complete.shirts = fallback.shirts;
    if (complete.skins.empty()) complete.skins = fallback.skins;
    if (complete.hair.empty()) complete.hair = fallback.hair;
    if (complete.seats.empty()) complete.seats = fallback.seats;
    return complete;
}

CrowdLook CrowdTexture::DefaultLook() {
    return CrowdLook{{{0.78f, 0.13f, 0.16f, 1.0f}, {0.91f, 0.91f, 0.93f, 1.0f}, {0.12f, 0.31f, 0.66f, 1.0f}},
                     {{0.95f, 0.78f, 0.64f, 1.0f}, {0.71f, 0.48f, 0.32f, 1.0f}},
                     {{0.16f, 0.11f, 0.07f, 1.0f}},
                     {{0.29f, 0.31f, 0.36f, 1.0f}}};
}

CrowdLook CrowdTexture::LoadLook(std::string_view resourcePath) {
    return LookFromRows(ArtTable::Load(resourcePath, 2), resourcePath);
}

CrowdLook CrowdTexture::ParseLook(std::string_view text, std::string_view where) {
    return LookFromRows(ArtTable::Parse(text, where, 2), where);
}

CrowdLook CrowdTexture::LookFromRows(const std::vector<std::vector<std::string>>& rows, std::string_view where) {
    // Starting from the full built-in look lets a table name just some parts. A row replaces its
    // whole list, so of two good rows for one part the later wins.
    CrowdLook look = DefaultLook();
    for (const std::vector<std::string>& row : rows) {
        std::vector<Color>* list = PartList(look, row[0]);
        if (list == nullptr) {
            KorvEngine::Log::Error("{}: '{}' is no part of a spectator (shirt, skin, hair, seat); the row is skipped",
                                   where, row[0]);
            continue;
        }
        std::optional<std::vector<Color>> colours = ArtTable::HexColors(row[1]);
        if (!colours || colours->empty()) {
            KorvEngine::Log::Error("{}: the {} colours '{}' are not hex colours; the built-in ones are kept", where,
                                   row[0], row[1]);
            continue;
        }
        *list = std::move(*colours);
    }
    return look;
}

// Each input has its own odd multiplier, so row 2, seat 3 does not simply mix to the same value as
// row 3, seat 2. The shifts then bring high bits down, which matters because callers take the
// result modulo small numbers. Unsigned overflow just wraps.
uint32_t CrowdTexture::SeatHash(uint32_t seed, int row, int seat, uint32_t part) {
    uint32_t h = seed * 0x9E3779B9u ^ static_cast<uint32_t>(row) * 0x85EBCA6Bu ^
                 static_cast<uint32_t>(seat) * 0xC2B2AE35u ^ part * 0x27D4EB2Fu;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

std::shared_ptr<KorvEngine::Texture> CrowdTexture::Paint(const CrowdLook& given, const CrowdLayout& layout) {
    const CrowdLook look = Complete(given);
    auto texture = std::make_shared<KorvEngine::Texture>(layout.width, layout.height);
    // At least one row and one seat, or the cell sizes below would divide by zero.
    const int rows = std::max(layout.rows, 1);
    const int seats = std::max(layout.seatsPerRow, 1);
    // Cells need not be whole pixels: 256 pixels over 20 seats gives 12.8 each. A whole number of
    // seats spans the width, so no spectator is cut at the side edges.
    const float cellW = static_cast<float>(texture->width()) / static_cast<float>(seats);
    const float cellH = static_cast<float>(texture->height()) / static_cast<float>(rows);
    for (int y = 0; y < texture->height(); ++y) {
        for (int x = 0; x < texture->width(); ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            // For x = 13 the pixel centre 13.5 / 12.8 is about 1.05: seat 1, with cx about 0.05.
            // The cap keeps rounding at the far edge from naming a seat past the last.
            const int seat = std::min(static_cast<int>(px / cellW), seats - 1);
            const int row = std::min(static_cast<int>(py / cellH), rows - 1);
            const float cx = px / cellW - static_cast<float>(seat);
            const float cy = py / cellH - static_cast<float>(row);
            texture->SetPixel(x, y, CellColor(look, layout, row, seat, cx, cy));
        }
    }
    return texture;
}

Color CrowdTexture::CellColor(const CrowdLook& colours, const CrowdLayout& layout, int row, int seat, float cx,
                              float cy) {
    const float dx = (cx - kHeadX) * 1.2f;  // cells are wider than tall: keep the head round
    const float dy = cy - kHeadY;
    const float headDistance = std::sqrt(dx * dx + dy * dy);
    // Hair begins 0.17 × 0.45 = 0.0765 above the head's centre, so from a cy of about 0.76
    // upwards.
    if (headDistance <= kHeadRadius) {
        // The top of the head is hair.
        if (dy > kHeadRadius * 0.45f) return Pick(colours.hair, SeatHash(layout.seed, row, seat, kHairPart));
        return Pick(colours.skins, SeatHash(layout.seed, row, seat, kSkinPart));
    }
    const Color& shirt = Pick(colours.shirts, SeatHash(layout.seed, row, seat, kShirtPart));
    if (InsideBox(cx, cy, kShirtLeft, kShirtRight, kShirtBottom, kShirtTop)) return shirt;
    // One in four holds on average, not as every fourth seat. Raised arms are two upright bars
    // beside the shirt, in its colour.
    const bool waves = SeatHash(layout.seed, row, seat, kWavePart) % kWaveOneIn == 0;
    if (waves && (InsideBox(cx, cy, 0.1f, 0.2f, 0.4f, 0.95f) || InsideBox(cx, cy, 0.8f, 0.9f, 0.4f, 0.95f))) return shirt;
    // Seat rows alternate between the seat colours, darker towards the bottom of each row.
    const Color& seatColour = colours.seats[static_cast<size_t>(row) % colours.seats.size()];
    // The bottom of a cell has 70 percent of the seat colour's brightness, the middle 85 and the
    // top all of it.
    return KorvEngine::Lerp(Darker(seatColour), seatColour, cy);
}

}  // namespace KorvArt
