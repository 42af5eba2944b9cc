/*
 * Checks how a blob shadow fades with its object's height above the ground, and how its setters
 * treat values out of range.
 */
#include "platform/render/BlobShadow.h"

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

using namespace KorvEngine;

TEST(BlobShadowTest, FadesAsItsObjectRisesAboveTheGround) {
    struct Case {
        float height;
        float darkness;
    };
    // With the ground at 2 and a fade height of 6, height 5 is 3 up, so half is left: 0.6 × (1 -
    // 3/6) = 0.3. From 8 up nothing remains; below the ground it stays at 0.6.
    const std::vector<Case> cases = {{1.0f, 0.6f}, {2.0f, 0.6f}, {5.0f, 0.3f}, {8.0f, 0.0f}, {20.0f, 0.0f}, {0.0f, 0.6f}};
    Scene scene;
    GameObject& ball = scene.CreateObject("Ball");
    auto& shadow = ball.AddComponent<BlobShadow>();
    shadow.SetGroundHeight(2.0f);
    shadow.SetDarkness(0.6f);
    shadow.SetFadeHeight(6.0f);
    for (const Case& each : cases) {
        ball.transform().SetPosition({3.0f, each.height, 1.0f});
        EXPECT_NEAR(shadow.DarknessNow(), each.darkness, 1e-6f) << "at height " << each.height;
    }
}

TEST(BlobShadowTest, RefusesSizesThatAreNotPositiveAndClampsItsDarkness) {
    Scene scene;
    auto& shadow = scene.CreateObject("Ball").AddComponent<BlobShadow>();
    shadow.SetRadius(0.8f);
    LogCapture capture;
    shadow.SetRadius(0.0f);
    shadow.SetFadeHeight(-1.0f);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 2);
    EXPECT_EQ(shadow.radius(), 0.8f);
    shadow.SetDarkness(3.0f);
    EXPECT_EQ(shadow.darkness(), 1.0f);
}
