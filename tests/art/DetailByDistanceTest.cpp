/*
 * Moves a tagged main camera along z and checks which of a defender's two bodies DetailByDistance
 * leaves active after each tick.
 */
#include "art/DetailByDistance.h"

#include "platform/camera/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

namespace {

// The scene comes first because the other members refer to objects it creates, and defender comes
// before the two bodies that take it as parent.
struct DetailByDistanceTest : ::testing::Test {
    KorvEngine::Scene scene;
    KorvEngine::GameObject& eye = scene.CreateObject("Eye");
    KorvEngine::GameObject& defender = scene.CreateObject("Defender");
    KorvEngine::GameObject& nearBody = scene.CreateObject("Body", &defender);
    KorvEngine::GameObject& farBody = scene.CreateObject("BodyFar", &defender);

    DetailByDistanceTest() {
        // DetailByDistance is handed no camera below, so the tag is what marks this one as the
        // main camera.
        eye.SetTag(std::string(KorvEngine::Camera::kMainCameraTag));
        eye.AddComponent<KorvEngine::Camera>();
        farBody.SetActive(false);
    }
};

// Walking the camera away from a defender and back: the far body shows beyond the distance, the
// near one within it, never both.
TEST_F(DetailByDistanceTest, TheFarBodyShowsBeyondTheDistanceAndTheNearOneWithinIt) {
    auto& detail = defender.AddComponent<KorvArt::DetailByDistance>(nearBody, farBody, 20.0f);
    const struct {
        float distance;
        // The steps run in order on one component: 19.9 and 20.1 straddle the limit of 20, and the
        // last goes from 60 back to 10 to show the near body's return.
        bool far;
    } cases[] = {{5.0f, false}, {19.9f, false}, {20.1f, true}, {60.0f, true}, {10.0f, false}};
    for (const auto& step : cases) {
        eye.transform().SetPosition({0.0f, 0.0f, -step.distance});
        // The choice is made during the tick, so the camera has to be moved first.
        scene.Tick(1.0f / 60.0f);
        EXPECT_EQ(detail.showingFar(), step.far) << step.distance;
        EXPECT_EQ(farBody.activeSelf(), step.far) << step.distance;
        EXPECT_EQ(nearBody.activeSelf(), !step.far) << step.distance;
    }
}

}  // namespace
