/*
 * Runs a frame time readout inside a real scene and checks its text, its F3 toggle, its refresh
 * and its place on the canvas. The fixture adds the counter to the scene; its tests then act
 * through the scene, pushing a key into the input service and ticking so that the counter sees it.
 * The text itself is checked apart, since Describe needs only a frame count and a span of seconds.
 */
#include "platform/window/FrameTimeCounter.h"

#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

using namespace KorvEngine;

namespace {

class FrameTimeCounterTest : public ::testing::Test {
protected:
    void Frame() { scene.Tick(1.0f / 60.0f); }
    void PressF3() {
        input.PushKey(Key::F3);
        Frame();
    }

    // Declared first, because the two references below are taken from it as they are initialised.
    Scene scene;
    Input& input = scene.GetService<Input>();
    FrameTimeCounter& counter = FrameTimeCounter::AddTo(scene);
};

}  // namespace

TEST(FrameTimeCounterTextTest, GivesTheAverageFrameInMillisecondsAndFramesPerSecond) {
    // 0.25 s over 15 frames is 16.67 ms each, and 15 / 0.25 is 60 fps.
    EXPECT_EQ(FrameTimeCounter::Describe(15, 0.25), "16.7 ms  60 fps");
    EXPECT_EQ(FrameTimeCounter::Describe(3, 0.3), "100.0 ms  10 fps");
    // Without frames or without time there is nothing to divide by, so dashes stand in for both
    // numbers.
    EXPECT_EQ(FrameTimeCounter::Describe(0, 0.25), "-- ms  -- fps");
    EXPECT_EQ(FrameTimeCounter::Describe(5, 0.0), "-- ms  -- fps");
}

TEST_F(FrameTimeCounterTest, F3ShowsAndHidesIt) {
    Frame();
    EXPECT_FALSE(counter.shown());
    EXPECT_FALSE(counter.label().gameObject().activeInHierarchy());
    PressF3();
    EXPECT_TRUE(counter.shown());
    EXPECT_TRUE(counter.label().gameObject().activeInHierarchy());
    Frame();
    EXPECT_TRUE(counter.shown()) << "stays until F3 again";
    PressF3();
    EXPECT_FALSE(counter.shown());
}

TEST_F(FrameTimeCounterTest, RefreshesItsTextWithTheFramesOfTheLastQuarterSecond) {
    PressF3();
    const std::string first = counter.label().text();
    const double start = scene.time().realtimeSinceStartup();
    while (counter.label().text() == first && scene.time().realtimeSinceStartup() - start < 2.0) Frame();
    EXPECT_TRUE(std::regex_match(counter.label().text(), std::regex(R"(\d+\.\d ms  \d+ fps)")))
        << counter.label().text();
    EXPECT_GE(scene.time().realtimeSinceStartup() - start, FrameTimeCounter::kRefreshSeconds);
}

TEST_F(FrameTimeCounterTest, SitsAboveTheInterfaceAndLetsTouchesThrough) {
    PressF3();
    auto* panel = counter.label().gameObject().transform().parent()->gameObject().GetComponent<Image>();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->raycastTarget());
    EXPECT_FALSE(counter.label().raycastTarget());
    EXPECT_EQ(panel->rectTransform()->sortOrder(), FrameTimeCounter::kSortOrder);
    // Top left of the canvas (x −405…405, y −720…720).
    const UiRect onCanvas = panel->rectTransform()->WorldRect();
    EXPECT_LT(onCanvas.x, -300.0f);
    // y grows upwards, so y + height is the panel's top edge, held to the top 70 units of the
    // canvas.
    EXPECT_GT(onCanvas.y + onCanvas.height, 650.0f);
    EXPECT_LE(onCanvas.y + onCanvas.height, 720.0f);
}
