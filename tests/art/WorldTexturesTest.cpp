#include "art/WorldTextures.h"

#include <gtest/gtest.h>

#include <cmath>

using KorvArt::BlockLetters;
using KorvArt::WorldLook;
using KorvArt::WorldTextures;
using KorvEngine::Color;
using KorvEngine::Texture;

namespace {

bool Same(const Color& a, const Color& b, float within = 1.5f / 255.0f) {
    return std::abs(a.r - b.r) < within && std::abs(a.g - b.g) < within && std::abs(a.b - b.b) < within;
}

Color At(const Texture& picture, float u, float v) {
    return picture.Pixel(static_cast<int>(u * static_cast<float>(picture.width())),
                         static_cast<int>(v * static_cast<float>(picture.height())));
}

// The grass: light below v 0.5, dark above (within its grain) all over the span the grass samples,
// and the lane lines' and the other lines' colours in the columns they sample.
TEST(WorldTexturesTest, TheGrassHoldsTwoStripesAndItsLineColourApart) {
    WorldLook look;
    look.grassLight = {0.2f, 0.8f, 0.2f, 1.0f};
    look.grassDark = {0.1f, 0.4f, 0.1f, 1.0f};
    look.lineColor = {1.0f, 0.0f, 1.0f, 1.0f};
    look.laneColor = {0.0f, 1.0f, 1.0f, 1.0f};
    const auto grass = WorldTextures::Grass(look);
    for (float u = 0.01f; u < WorldTextures::kGrassSpanU; u += 0.05f) {
        EXPECT_TRUE(Same(At(*grass, u, 0.25f), look.grassLight, 0.07f)) << u;
        EXPECT_TRUE(Same(At(*grass, u, 0.75f), look.grassDark, 0.07f)) << u;
    }
    for (float v = 0.01f; v < 1.0f; v += 0.1f) {
        EXPECT_TRUE(Same(At(*grass, 0.5f * (1.0f + WorldTextures::kLineSpanU), v), look.lineColor)) << v;
        EXPECT_TRUE(Same(At(*grass, 0.5f * (WorldTextures::kLaneSpanU + WorldTextures::kLaneEndU), v), look.laneColor)) << v;
    }
}

// A board's word is painted in its letters' colour in the middle of its board, the board's colour
// around it, the rail colour along the top; an advert of a letter the font lacks leaves a gap.
TEST(WorldTexturesTest, TheBoardsLetterEachAdvertOnItsOwnColour) {
    const BlockLetters letters = BlockLetters::Parse(
        "letter\trows\nI\t##### ##### ##### ##### ##### ##### #####\n", "test");
    WorldLook look;
    look.railColor = {0.5f, 0.5f, 0.5f, 1.0f};
    look.adverts = {{"I", {0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 0.0f, 1.0f}},
                    {"?", {1.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}}};
    const auto boards = WorldTextures::Boards(look, letters);
    const float middleV = WorldTextures::kBoardSpanV * 0.5f;
    EXPECT_TRUE(Same(At(*boards, 0.25f, middleV), look.adverts[0].letters)) << "the I in the first board's middle";
    EXPECT_TRUE(Same(At(*boards, 0.25f, WorldTextures::kBoardSpanV * 0.05f), look.adverts[0].background));
    EXPECT_TRUE(Same(At(*boards, 0.75f, middleV), look.adverts[1].background)) << "no letter for '?'";
    for (float u = 0.02f; u < 1.0f; u += 0.1f) {
        EXPECT_TRUE(Same(At(*boards, u, 0.5f * (1.0f + WorldTextures::kRailSpanV)), look.railColor)) << u;
    }
}

// The net: opaque white strings on the picture's left and bottom edges, clear in between, so the
// picture repeated gives a square mesh.
TEST(WorldTexturesTest, TheNetIsStringsAlongTwoEdgesAndClearInside) {
    const auto net = WorldTextures::Net();
    EXPECT_EQ(net->Pixel(0, net->height() / 2).a, 1.0f);
    EXPECT_EQ(net->Pixel(net->width() / 2, 0).a, 1.0f);
    EXPECT_EQ(net->Pixel(net->width() / 2, net->height() / 2).a, 0.0f);
    EXPECT_EQ(net->Pixel(net->width() - 1, net->height() - 1).a, 0.0f);
}

// The water repeats without a seam (its ripples match across both edges), is see-through by the
// look's opacity and runs between its deep and its light colour.
TEST(WorldTexturesTest, TheWaterRipplesRepeatWithoutASeam) {
    for (float t = 0.0f; t <= 1.0f; t += 0.125f) {
        EXPECT_NEAR(WorldTextures::RippleLight(0.0f, t), WorldTextures::RippleLight(1.0f, t), 1e-4f) << t;
        EXPECT_NEAR(WorldTextures::RippleLight(t, 0.0f), WorldTextures::RippleLight(t, 1.0f), 1e-4f) << t;
    }
    WorldLook look;
    look.waterOpacity = 0.5f;
    const auto water = WorldTextures::Water(look);
    float darkest = 1.0f, lightest = 0.0f;
    for (int y = 0; y < water->height(); ++y) {
        for (int x = 0; x < water->width(); ++x) {
            const Color pixel = water->Pixel(x, y);
            EXPECT_NEAR(pixel.a, 0.5f, 1.0f / 255.0f);
            darkest = std::min(darkest, pixel.b);
            lightest = std::max(lightest, pixel.b);
        }
    }
    EXPECT_NEAR(darkest, look.waterDeep.b, 0.05f);
    EXPECT_GT(lightest, 0.5f * (look.waterDeep.b + look.waterLight.b)) << "light gathers somewhere";
}

}  // namespace
