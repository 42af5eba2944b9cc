/*
 * Checks the light and fog settings that a scene hands out as a service. Valid values are stored,
 * with the light direction scaled to length one; bad ones log a warning and leave the earlier
 * values in place.
 */
#include "platform/render/RenderSettings.h"

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <limits>

using namespace KorvEngine;

TEST(RenderSettingsTest, KeepsTheLightDirectionUnitLength) {
    Scene scene;
    RenderSettings& settings = scene.GetService<RenderSettings>();
    // The length is 5, from 4 and 3, so the parts become -4 / 5 = -0.8 and 3 / 5 = 0.6.
    settings.SetLightDirection({0.0f, -4.0f, 3.0f});
    EXPECT_NEAR(settings.lightDirection().y, -0.8f, 1e-6f);
    EXPECT_NEAR(settings.lightDirection().z, 0.6f, 1e-6f);
}

TEST(RenderSettingsTest, RefusesALightWithNoDirectionAndFogThatEndsBeforeItStarts) {
    Scene scene;
    RenderSettings& settings = scene.GetService<RenderSettings>();
    settings.SetLightDirection({0, -1, 0});
    settings.SetFogRange(10.0f, 50.0f);
    LogCapture capture;
    settings.SetLightDirection(glm::vec3(0.0f));
    settings.SetLightDirection({std::numeric_limits<float>::infinity(), 0.0f, 0.0f});
    // An end equal to the start is refused too, as is a start below zero.
    settings.SetFogRange(20.0f, 20.0f);
    settings.SetFogRange(-1.0f, 5.0f);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 4);
    EXPECT_EQ(settings.lightDirection(), glm::vec3(0, -1, 0));
    EXPECT_EQ(settings.fogStart(), 10.0f);
    EXPECT_EQ(settings.fogEnd(), 50.0f);
}
