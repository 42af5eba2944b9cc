#include "art/ProceduralTextures.h"

#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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

namespace {

// The pixel of a football picture that shows a direction from the ball's centre.
Color FootballAt(const Texture& skin, glm::vec3 direction) {
    direction = glm::normalize(direction);
    float u = std::atan2(direction.z, direction.x) / glm::two_pi<float>();
    if (u < 0.0f) u += 1.0f;
    const float v = std::asin(direction.y) / glm::pi<float>() + 0.5f;
    return skin.Pixel(std::min(static_cast<int>(u * skin.width()), skin.width() - 1),
                      std::min(static_cast<int>(v * skin.height()), skin.height() - 1));
}

}  // namespace

// A ball's skin: a dark pentagon about each corner of an icosahedron, white between two of them,
// and about a quarter of the ball's surface dark, as on a real football.
TEST(ProceduralTexturesTest, AFootballHasDarkPentagonsAboutTheIcosahedronsCornersOnWhitePanels) {
    const Color patch{0, 0, 0, 1};
    const Color panel{1, 1, 1, 1};
    const auto skin = ProceduralTextures::Football(128, patch, panel);
    ASSERT_EQ(skin->width(), 256);
    const float phi = (1.0f + std::sqrt(5.0f)) * 0.5f;
    const glm::vec3 corner{0.0f, 1.0f, phi};
    const glm::vec3 neighbour{0.0f, -1.0f, phi};  // the nearest other corner, across the x = 0 plane
    EXPECT_EQ(FootballAt(*skin, corner), patch);
    EXPECT_EQ(FootballAt(*skin, {1.0f, phi, 0.0f}), patch);
    EXPECT_EQ(FootballAt(*skin, glm::normalize(corner) * 0.6f + glm::normalize(neighbour) * 0.4f), panel);
    // The seam on the border between the two corners' panels is a shade between the colours.
    const Color seam = FootballAt(*skin, corner + neighbour);
    EXPECT_GT(seam.r, 0.0f);
    EXPECT_LT(seam.r, 1.0f);

    double dark = 0.0, all = 0.0;
    for (int y = 0; y < skin->height(); ++y) {
        const double area = std::cos((static_cast<double>(y) + 0.5) / skin->height() * glm::pi<double>() - glm::half_pi<double>());
        for (int x = 0; x < skin->width(); ++x) {
            all += area;
            if (skin->Pixel(x, y) == patch) dark += area;
        }
    }
    EXPECT_GT(dark / all, 0.18);
    EXPECT_LT(dark / all, 0.35);
}
