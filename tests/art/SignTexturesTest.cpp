#include "art/SignTextures.h"

#include <gtest/gtest.h>

using KorvArt::SignTextures;

// The exclamation sign: a white bar over a white dot, each ringed dark, on a clear picture, so a
// tint colours the mark and leaves its outline dark.
TEST(SignTexturesTest, TheExclamationMarkIsWhiteRingedDarkOnAClearPicture) {
    const auto sign = SignTextures::Exclamation(64);
    ASSERT_EQ(sign->width(), 64);
    const auto at = [&](float u, float v) { return sign->Pixel(static_cast<int>(u * 64.0f), static_cast<int>(v * 64.0f)); };
    for (const auto& [u, v] : {std::pair{0.5f, 0.65f}, std::pair{0.5f, 0.16f}}) {
        SCOPED_TRACE(v);
        EXPECT_GT(at(u, v).r, 0.95f);
        EXPECT_GT(at(u, v).a, 0.95f);
    }
    // Between the bar and the dot, and in the corners, the pitch shows through.
    for (const auto& [u, v] : {std::pair{0.5f, 0.335f}, std::pair{0.05f, 0.05f}, std::pair{0.95f, 0.95f}}) {
        SCOPED_TRACE(v);
        EXPECT_LT(at(u, v).a, 0.05f);
    }
    // Just beside the bar: the outline.
    const auto ring = at(0.5f + 0.09f + 0.03f, 0.65f);
    EXPECT_GT(ring.a, 0.95f);
    EXPECT_LT(ring.r, 0.2f);
    EXPECT_LT(SignTextures::ExclamationDistance(0.5f, 0.65f), 0.0f);
    EXPECT_GT(SignTextures::ExclamationDistance(0.1f, 0.65f), 0.0f);
}
