/*
 * Paints small crowd pictures and reads single pixels back to check what each seat shows. A
 * CrowdLook lists the colours to choose from, a CrowdLayout gives the picture's size, its grid of
 * seats and the seed, and Paint turns both into a texture. InCell finds a pixel by seat and Same
 * compares it with the wanted colour. The last test paints nothing: it checks how a text table
 * overrides the built-in look.
 */
#include "art/CrowdTexture.h"

#include "platform/core/Color.h"

#include <gtest/gtest.h>

#include <cmath>

using KorvArt::CrowdLayout;
using KorvArt::CrowdLook;
using KorvArt::CrowdTexture;
using KorvEngine::Color;

namespace {

constexpr Color kRed{0.8f, 0.1f, 0.1f, 1.0f};
constexpr Color kBlue{0.1f, 0.2f, 0.8f, 1.0f};
constexpr Color kSkin{0.9f, 0.75f, 0.6f, 1.0f};
constexpr Color kHair{0.1f, 0.05f, 0.0f, 1.0f};
constexpr Color kSeat{0.3f, 0.3f, 0.35f, 1.0f};

// Allows one and a half steps of an 8-bit channel, because a colour such as 0.1 (25.5 of 255)
// can't be stored exactly. Alpha is not compared.
bool Same(const Color& a, const Color& b) {
    constexpr float kByte = 1.5f / 255.0f;
    return std::abs(a.r - b.r) < kByte && std::abs(a.g - b.g) < kByte && std::abs(a.b - b.b) < kByte;
}

// The pixel at a place inside one seat's cell (fractions of the cell from its bottom left).
Color InCell(const KorvEngine::Texture& picture, const CrowdLayout& layout, int row, int seat, float cx, float cy) {
    // With kSmall a cell is 200 / 10 = 20 pixels wide and 80 / 4 = 20 high, so row 1, seat 1 at
    // (0.5, 0.3) reads pixel (30, 26). Fractions must stay below 1, or the next cell is read.
    const float cellW = static_cast<float>(layout.width) / static_cast<float>(layout.seatsPerRow);
    const float cellH = static_cast<float>(layout.height) / static_cast<float>(layout.rows);
    return picture.Pixel(static_cast<int>((static_cast<float>(seat) + cx) * cellW),
                         static_cast<int>((static_cast<float>(row) + cy) * cellH));
}

// 4 rows of 10 seats, 20 × 20 pixels each.
constexpr CrowdLayout kSmall{200, 80, 4, 10, 7};

TEST(CrowdTextureTest, EverySeatShowsAShirtUnderAFaceWithHairOnTheSeatColour) {
    // One colour in each list leaves the seed nothing to choose, so every seat can be checked
    // against fixed colours.
    const CrowdLook look{{kRed}, {kSkin}, {kHair}, {kSeat}};
    const auto picture = CrowdTexture::Paint(look, kSmall);
    ASSERT_EQ(picture->width(), 200);
    ASSERT_EQ(picture->height(), 80);
    for (int row = 0; row < kSmall.rows; ++row) {
        for (int seat = 0; seat < kSmall.seatsPerRow; ++seat) {
            SCOPED_TRACE(testing::Message() << "row " << row << " seat " << seat);
            EXPECT_TRUE(Same(InCell(*picture, kSmall, row, seat, 0.5f, 0.3f), kRed)) << "shirt";
            EXPECT_TRUE(Same(InCell(*picture, kSmall, row, seat, 0.5f, 0.62f), kSkin)) << "face";
            EXPECT_TRUE(Same(InCell(*picture, kSmall, row, seat, 0.5f, 0.82f), kHair)) << "hair";
            EXPECT_TRUE(Same(InCell(*picture, kSmall, row, seat, 0.02f, 0.98f), kSeat)) << "seat back";
            EXPECT_LT(InCell(*picture, kSmall, row, seat, 0.02f, 0.02f).r, kSeat.r - 0.05f) << "darker at its foot";
        }
    }
}

TEST(CrowdTextureTest, TheSeedMixesTheShirtsAndTheSameSeedPaintsTheSamePicture) {
    const CrowdLook look{{kRed, kBlue}, {kSkin}, {kHair}, {kSeat}};
    const auto first = CrowdTexture::Paint(look, kSmall);
    // Whole pictures are compared byte for byte, so Paint may draw on nothing but the look and the
    // layout.
    EXPECT_EQ(first->pixels(), CrowdTexture::Paint(look, kSmall)->pixels());
    CrowdLayout other = kSmall;
    other.seed = 8;
    EXPECT_NE(first->pixels(), CrowdTexture::Paint(look, other)->pixels());
    int red = 0;
    int blue = 0;
    for (int seat = 0; seat < kSmall.seatsPerRow; ++seat) {
        const Color shirt = InCell(*first, kSmall, 0, seat, 0.5f, 0.3f);
        red += Same(shirt, kRed) ? 1 : 0;
        blue += Same(shirt, kBlue) ? 1 : 0;
    }
    // Red and blue are too far apart for one pixel to match both, so a sum of ten means that each
    // seat wears exactly one of them.
    EXPECT_EQ(red + blue, kSmall.seatsPerRow);
    // This and the next check rest on what seed 7 gives the ten seats of the bottom row. A change
    // to the seed or to the way colours are picked can upset them though the mixing still works.
    EXPECT_GT(red, 0);
    EXPECT_GT(blue, 0);
}

TEST(CrowdTextureTest, AnEmptyColourListPaintsWithTheBuiltInColours) {
    const CrowdLook look{{}, {kSkin}, {kHair}, {kSeat}};
    const auto picture = CrowdTexture::Paint(look, kSmall);
    const Color shirt = InCell(*picture, kSmall, 1, 1, 0.5f, 0.3f);
    bool builtIn = false;
    for (const Color& c : CrowdTexture::DefaultLook().shirts) builtIn = builtIn || Same(shirt, c);
    EXPECT_TRUE(builtIn);
}

TEST(CrowdTextureTest, TheTableSetsThePartsItNamesAndKeepsTheRestOnBadRows) {
    // One row of each kind: a good list of two, a list that isn't hex, a part that doesn't exist
    // and a good list of one. Hair has no row at all.
    const CrowdLook look = CrowdTexture::ParseLook(
        "part\tcolours\n"
        "// a comment\n"
        "shirt\tCC1A1A 1A33CC\n"
        "skin\tnot-a-colour\n"
        "cape\t112233\n"
        "seat\t4D4D59\n",
        "Crowd");
    // Exactly two: the row's colours replace the built-in shirts and are not added to them.
    ASSERT_EQ(look.shirts.size(), 2u);
    EXPECT_TRUE(Same(look.shirts[1], Color{0x1A / 255.0f, 0x33 / 255.0f, 0xCC / 255.0f, 1.0f}));
    ASSERT_EQ(look.seats.size(), 1u);
    EXPECT_EQ(look.skins.size(), CrowdTexture::DefaultLook().skins.size()) << "a bad list keeps the built-in skins";
    EXPECT_TRUE(Same(look.skins[0], CrowdTexture::DefaultLook().skins[0]));
    EXPECT_EQ(look.hair.size(), CrowdTexture::DefaultLook().hair.size()) << "a part the table leaves out";
}

}  // namespace
