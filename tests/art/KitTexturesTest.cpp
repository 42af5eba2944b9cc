#include "art/KitTextures.h"

#include <gtest/gtest.h>

namespace {

using KorvEngine::Color;

constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kNavy{0.0f, 0.0f, 0.4f, 1.0f};
constexpr Color kGreen{0.0f, 0.6f, 0.0f, 1.0f};

void ExpectColor(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 0.01f);
    EXPECT_NEAR(actual.g, expected.g, 0.01f);
    EXPECT_NEAR(actual.b, expected.b, 0.01f);
}

Color At(const KorvEngine::Texture& texture, float u, float v) {
    return texture.Pixel(static_cast<int>(u * static_cast<float>(texture.width())),
                         static_cast<int>(v * static_cast<float>(texture.height())));
}

// A kit's picture, bottom to top: the shorts, the socks with their turned-down top, the shirt,
// and the white band the plain-coloured parts sample.
TEST(KitTexturesTest, ThePictureHasShortsSocksShirtAndAWhiteBandInItsBands) {
    const KorvArt::Kit kit{"Test", "plain", kRed, kWhite, kNavy, kGreen, "", kWhite};
    const auto texture = KorvArt::KitTextures::Paint(kit);
    ExpectColor(At(*texture, 0.5f, 0.5f * KorvArt::KitTextures::kShortsTop), kNavy);
    ExpectColor(At(*texture, 0.5f, KorvArt::KitTextures::kShortsTop + 0.01f), kGreen);
    ExpectColor(At(*texture, 0.5f, KorvArt::KitTextures::kSocksTop - 0.01f), kWhite);
    ExpectColor(At(*texture, 0.5f, 0.5f * (KorvArt::KitTextures::kSocksTop + KorvArt::KitTextures::kShirtTop)), kRed);
    ExpectColor(At(*texture, 0.25f, 0.5f * (KorvArt::KitTextures::kShirtTop + KorvArt::KitTextures::kChestTop)), kRed);
    ExpectColor(At(*texture, KorvArt::KitTextures::kWhiteSpot.x, KorvArt::KitTextures::kWhiteSpot.y), Color::White());
    // The face: dark eyes either side of the front of the head, nothing at its back.
    const float eyes = KorvArt::KitTextures::kFaceBottom + 0.52f * (KorvArt::KitTextures::kFaceTop - KorvArt::KitTextures::kFaceBottom);
    EXPECT_LT(At(*texture, 0.205f, eyes).r, 0.3f);
    EXPECT_LT(At(*texture, 0.295f, eyes).r, 0.3f);
    ExpectColor(At(*texture, 0.25f, eyes), Color::White());
    ExpectColor(At(*texture, 0.75f, eyes), Color::White());
}

// Each pattern puts the second colour where it belongs on the shirt (u around the body, t from
// the hem to the neck).
TEST(KitTexturesTest, EachPatternPaintsTheSecondColourWhereItBelongs) {
    const struct {
        const char* pattern;
        float u, t;
        bool second;
    } cases[] = {
        {"stripes", 0.01f, 0.5f, false}, {"stripes", 0.13f, 0.5f, true},  {"hoops", 0.5f, 0.05f, false},
        {"hoops", 0.5f, 0.2f, true},     {"sash", 0.25f, 0.5f, true},     {"sash", 0.75f, 0.5f, false},
        {"collar", 0.5f, 0.9f, true},   {"collar", 0.5f, 0.5f, false},   {"collar", 0.5f, 0.02f, false},
        {"plain", 0.13f, 0.98f, false},
    };
    for (const auto& c : cases) {
        const KorvArt::Kit kit{"Test", c.pattern, kRed, kWhite, kNavy, kGreen, "", kWhite};
        const Color colour = KorvArt::KitTextures::ShirtAt(kit, c.u, c.t);
        EXPECT_EQ(colour == kWhite, c.second) << c.pattern << " at " << c.u << ", " << c.t;
    }
}

// The number on the back: "10" puts the one's upright stroke left of the back's middle and the
// nought's hollow on its right; the front of the chest and the shirt below stay plain.
TEST(KitTexturesTest, TheNumberStandsOnTheBackOfTheChest) {
    const KorvArt::Kit kit{"Test", "plain", kRed, kWhite, kNavy, kGreen, "10", kNavy};
    const float t = 0.54f;
    int inkedLeft = 0, inkedRight = 0, inkedFront = 0;
    for (int i = 0; i <= 100; ++i) {
        const float u = static_cast<float>(i) / 100.0f;
        const bool inked = KorvArt::KitTextures::ChestAt(kit, u, t) == kNavy;
        if (inked && u > 0.6f && u < 0.75f) ++inkedLeft;
        if (inked && u > 0.75f && u < 0.9f) ++inkedRight;
        if (inked && (u < 0.5f || u > 0.95f)) ++inkedFront;
    }
    EXPECT_GT(inkedLeft, 0);
    EXPECT_GT(inkedRight, 1);  // the two sides of the nought
    EXPECT_EQ(inkedFront, 0);
    EXPECT_EQ(KorvArt::KitTextures::ChestAt({"Test", "plain", kRed, kWhite, kNavy, kGreen, "", kNavy}, 0.75f, t), kRed);
    // A seven-segment eight has its middle stroke, a nought has none.
    EXPECT_TRUE(KorvArt::KitTextures::DigitInked('8', 0.5f, 0.5f));
    EXPECT_FALSE(KorvArt::KitTextures::DigitInked('0', 0.5f, 0.5f));
    EXPECT_TRUE(KorvArt::KitTextures::DigitInked('0', 0.05f, 0.5f));
    EXPECT_FALSE(KorvArt::KitTextures::DigitInked('x', 0.05f, 0.5f));
}

}  // namespace
