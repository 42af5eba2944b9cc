/*
 * Checks how a material keeps its texture offset and which look it starts with. Offsets go in
 * through the setter and are read back wrapped into the range from 0 up to but not including 1, or
 * unchanged when the new value is refused.
 */
#include "platform/render/Material.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <limits>

using namespace KorvEngine;

TEST(MaterialTest, AScrollingOffsetWrapsIntoZeroToOne) {
    struct Case {
        glm::vec2 offset;
        glm::vec2 kept;
    };
    // Whole repeats are dropped by rounding down, also below zero: -2.5 lies 0.5 above -3, so 0.5
    // is kept. Exactly 1.0 becomes 0.0.
    const std::vector<Case> cases = {
        {{0.25f, 0.5f}, {0.25f, 0.5f}},
        {{3.25f, 1.0f}, {0.25f, 0.0f}},
        {{-0.25f, -2.5f}, {0.75f, 0.5f}},
    };
    for (const Case& each : cases) {
        Material material;
        material.SetMainTextureOffset(each.offset);
        EXPECT_NEAR(material.mainTextureOffset().x, each.kept.x, 1e-6f);
        EXPECT_NEAR(material.mainTextureOffset().y, each.kept.y, 1e-6f);
    }
}

TEST(MaterialTest, RefusesAnOffsetThatIsNotANumber) {
    Material material("Pitch");
    // A valid offset goes in first, so the last check can tell a kept value from a reset one.
    material.SetMainTextureOffset({0.5f, 0.25f});
    LogCapture capture;
    material.SetMainTextureOffset({std::numeric_limits<float>::quiet_NaN(), 0.0f});
    EXPECT_EQ(capture.CountContaining(LogLevel::Warning, "Pitch"), 1);
    EXPECT_EQ(material.mainTextureOffset(), glm::vec2(0.5f, 0.25f));
}

TEST(MaterialTest, StartsAsASolidLitWhiteSurfaceWithoutTexture) {
    const Material material;
    EXPECT_EQ(material.color(), Color::White());
    EXPECT_EQ(material.mainTexture(), nullptr);
    EXPECT_EQ(material.mainTextureScale(), glm::vec2(1.0f));
    EXPECT_FALSE(material.transparent());
    EXPECT_TRUE(material.lit());
}
