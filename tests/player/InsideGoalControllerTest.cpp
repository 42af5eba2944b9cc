/*
 * Checks that a trigger volume reports a goal to the partners when the kicked ball's body enters
 * it, and stays silent for another collider.
 */
#include "player/InsideGoalController.h"

#include "BallFixture.h"

#include <gtest/gtest.h>

namespace {

using KorvProject::BallStatus;

// The goal volume in front of a kicked ball, on the route's line.
struct InsideGoalControllerTest : KorvTest::BallFixture {
    // Depth 1.5 around z = 21 spans 20.25 to 21.75, so the kick's target lies in the middle. Must
    // be declared before the controller, which is added to its object.
    KorvEngine::BoxCollider& volume = Box("InsideGoal", {0.0f, 1.0f, 21.0f}, {8.0f, 2.5f, 1.5f}, "Default", "Untagged", true);
    KorvProject::InsideGoalController& inside = volume.gameObject().AddComponent<KorvProject::InsideGoalController>();

    InsideGoalControllerTest() { inside.SetPartners(&partners); }
};

TEST_F(InsideGoalControllerTest, TheBallsBodyEnteringTheVolumeReportsTheGoalOnce) {
    Kick({0.0f, 1.0f, 21.0f});
    RunUntil(BallStatus::MovePhysic);
    Run(0.5f);
    EXPECT_EQ(partners.goalVolumeReports, 1);
}

TEST_F(InsideGoalControllerTest, AnythingElseEnteringTheVolumeReportsNothing) {
    KorvEngine::GameObject& other = scene.CreateObject("Defender");
    other.transform().SetPosition({0.0f, 1.0f, 15.0f});
    other.AddComponent<KorvEngine::SphereCollider>().SetRadius(0.3f);
    // Five frames outside the volume first, so that the move below is an entry.
    Run(0.05f);
    other.transform().SetPosition({0.0f, 1.0f, 21.0f});
    Run(0.1f);
    EXPECT_EQ(partners.goalVolumeReports, 0);
}

}  // namespace
