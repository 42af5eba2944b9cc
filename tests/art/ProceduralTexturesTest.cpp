#include "art/ProceduralTextures.h"

#include <gtest/gtest.h>

using namespace KorvEngine;
using KorvArt::ProceduralTextures;

TEST(ProceduralTexturesTest, ACheckerAlternatesItsColoursSquareBySquare) {
    const Color dark{0, 0, 0, 1};
    const Color light{1, 1, 1, 1};
    const auto checker = ProceduralTextures::Checker(8, 4, dark, light);
    EXPECT_TRUE(checker->pointFiltered());
    EXPECT_EQ(checker->Pixel(0, 0), dark);
    EXPECT_EQ(checker->Pixel(1, 1), dark);
    EXPECT_EQ(checker->Pixel(2, 0), light);
    EXPECT_EQ(checker->Pixel(0, 2), light);
    EXPECT_EQ(checker->Pixel(2, 2), dark);
    EXPECT_EQ(checker->Pixel(7, 0), light);
}

TEST(ProceduralTexturesTest, AGradientRunsFromItsBottomRowToItsTopRow) {
    const auto gradient = ProceduralTextures::VerticalGradient(2, 5, {0, 0, 0, 1}, {1, 0.5f, 0, 1});
    EXPECT_EQ(gradient->Pixel(1, 0), (Color{0, 0, 0, 1}));
    EXPECT_EQ(gradient->Pixel(0, 4), (Color{1, 128 / 255.0f, 0, 1}));
    EXPECT_NEAR(gradient->Pixel(0, 2).r, 0.5f, 1.0f / 255.0f);
}

TEST(ProceduralTexturesTest, ARoundedPanelIsClearBeyondItsCornersAndSolidInside) {
    const auto panel = ProceduralTextures::RoundedPanel(64, 16);
    EXPECT_EQ(panel->Pixel(0, 0).a, 0.0f);
    EXPECT_EQ(panel->Pixel(63, 63).a, 0.0f);
    EXPECT_EQ(panel->Pixel(32, 32).a, 1.0f);
    EXPECT_EQ(panel->Pixel(0, 32).a, 1.0f);   // a straight edge reaches the border
    EXPECT_EQ(panel->Pixel(32, 63).a, 1.0f);
    EXPECT_EQ(panel->Pixel(16, 16).a, 1.0f);  // inside the corner's circle
    const float rim = panel->Pixel(4, 4).a;   // on the curve: partly covered
    EXPECT_GT(rim, 0.0f);
    EXPECT_LT(rim, 1.0f);
    EXPECT_EQ(panel->Pixel(32, 32).r, 1.0f);
}

TEST(ProceduralTexturesTest, ABlobShadowIsDarkestInItsCoreAndFadesToClearAtItsRim) {
    const auto blob = ProceduralTextures::BlobShadow(32, 0.6f, 0.4f);
    EXPECT_NEAR(blob->Pixel(16, 16).a, 0.6f, 1.0f / 255.0f);
    EXPECT_EQ(blob->Pixel(16, 16).r, 0.0f);
    EXPECT_EQ(blob->Pixel(0, 0).a, 0.0f) << "the corners lie outside the circle";
    EXPECT_LT(blob->Pixel(16, 1).a, 0.05f) << "almost clear at the rim";
    float previous = 1.0f;
    for (int x = 16; x < 32; ++x) {
        const float alpha = blob->Pixel(x, 16).a;
        EXPECT_LE(alpha, previous) << "x " << x;
        previous = alpha;
    }
    const float halfway = ProceduralTextures::BlobShadowOpacity(0.7f, 0.6f, 0.4f);
    EXPECT_NEAR(halfway, 0.3f, 1e-5f) << "halfway between the core and the rim, half as dark";
}
