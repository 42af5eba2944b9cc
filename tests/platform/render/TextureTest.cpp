/*
 * Exercises a texture's pixel store: its smallest size and starting colour, its byte layout, its
 * clamping, its bounds and its fill by coordinates. Colours go in as floats and are kept as four
 * bytes a pixel, so what is read back is rounded to steps of 1/255.
 */
#include "platform/render/Texture.h"

#include <gtest/gtest.h>

using namespace KorvEngine;

TEST(TextureTest, StartsOpaqueWhiteAndAtLeastOnePixel) {
    const Texture texture(0, -3);
    EXPECT_EQ(texture.width(), 1);
    EXPECT_EQ(texture.height(), 1);
    EXPECT_EQ(texture.Pixel(0, 0), Color::White());
    EXPECT_EQ(Texture(4, 2).pixels().size(), 4u * 2u * 4u);
}

TEST(TextureTest, KeepsPixelsRowByRowFromTheBottomWithChannelsClamped) {
    Texture texture(3, 2);
    texture.SetPixel(2, 1, {1.5f, -0.2f, 0.5f, 1.0f});
    // Channels are clamped to 0..1 before they become bytes; 0.5 * 255 = 127.5 is stored as 128.
    EXPECT_EQ(texture.Pixel(2, 1), (Color{1.0f, 0.0f, 128 / 255.0f, 1.0f}));
    // Row 1 of a texture 3 wide, column 2: pixel 1 * 3 + 2 = 5, which starts at byte 20.
    const size_t upperRight = (1 * 3 + 2) * 4;
    EXPECT_EQ(texture.pixels()[upperRight], 255);
    EXPECT_EQ(texture.pixels()[upperRight + 1], 0);
    EXPECT_EQ(texture.pixels()[upperRight + 2], 128);
}

TEST(TextureTest, IgnoresPixelsOutsideAndReadsThemAsClear) {
    Texture texture(2, 2);
    const uint64_t version = texture.version();
    texture.SetPixel(2, 0, Color::Black());
    texture.SetPixel(0, -1, Color::Black());
    // A write that lands outside changes nothing, so it must not raise the version either.
    EXPECT_EQ(texture.version(), version);
    EXPECT_EQ(texture.Pixel(-1, 0), Color::Clear());
    EXPECT_EQ(texture.Pixel(0, 2), Color::Clear());
}

TEST(TextureTest, FillPaintsEachPixelByItsCentresTextureCoordinates) {
    Texture texture(4, 2);
    texture.Fill([](float u, float v) { return Color{u, v, 0.0f, 1.0f}; });
    // The centre of column 0 of 4 is at 0.5 / 4 = 0.125; the tolerance is half a byte step, the
    // most that rounding can cost.
    EXPECT_NEAR(texture.Pixel(0, 0).r, 0.125f, 0.5f / 255.0f);
    EXPECT_NEAR(texture.Pixel(3, 0).r, 0.875f, 0.5f / 255.0f);
    EXPECT_NEAR(texture.Pixel(0, 0).g, 0.25f, 0.5f / 255.0f);
    EXPECT_NEAR(texture.Pixel(0, 1).g, 0.75f, 0.5f / 255.0f);
}
