/*
 * Runs the physics service through whole scene frames and through direct ray queries, and checks
 * what reaches game code: positions, contact callbacks, step counts, warnings and ray hits. The
 * simulation tests build objects with the shared fixture, step the scene and read the ContactLogs
 * afterwards. The ray tests derive a fixture with a trigger in front of a wall and mostly query
 * without stepping at all. Step counts and refused settings are compared against the defaults of
 * 1/50 s a step and 8 steps a frame.
 */
#include "PhysicsFixture.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace KorvEngine;
using KorvTest::ContactLog;
using KorvTest::ExpectNear;
using KorvTest::PhysicsFixture;

namespace {

using PhysicsTest = PhysicsFixture;

}  // namespace

TEST_F(PhysicsTest, SphereDroppedOnGroundLandsAndRestsOnIt) {
    ContactLog& groundLog = Ground().AddComponent<ContactLog>();
    GameObject& ball = Object("Ball", {0, 3, 0});
    Sphere(ball, 0.5f);
    Rigidbody& body = Body(ball, false);
    ContactLog& ballLog = ball.AddComponent<ContactLog>();

    Steps(150);  // 3 s

    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.03f);  // written back to the object
    EXPECT_NEAR(body.position().y, 0.5f, 0.03f);
    EXPECT_LT(glm::length(body.velocity()), 0.05f);
    EXPECT_EQ(ballLog.collisionEnters, 1);
    EXPECT_EQ(groundLog.collisionEnters, 1);
    // The ball falls 2.5 units in about 0.71 s, some 36 steps, so over 100 of the 150 steps are
    // left for stays.
    EXPECT_GT(ballLog.collisionStays, 50);
    EXPECT_EQ(ballLog.lastLayer, "Ground");
    ExpectNear(ballLog.lastNormal, {0, 1, 0}, 1e-3f);    // from the ground up towards the ball
    ExpectNear(groundLog.lastNormal, {0, -1, 0}, 1e-3f);  // from the ball down towards the ground
}

// Frames of different lengths run the physics steps that are due, never more than the bound.
TEST_F(PhysicsTest, FramesRunTheFixedStepsThatAreDue) {
    struct Case {
        const char* what;
        std::vector<float> frames;
        uint64_t steps;
    };
    // Unused time carries over: three frames of 0.01 make 0.03, one step with 0.01 left. The
    // one-second frame holds 50 steps but runs 8, and the 0.02 frame after it adds just one,
    // giving 9; had the rest been kept, that frame would have run more.
    const Case cases[] = {
        {"one step per frame", {0.02f, 0.02f, 0.02f}, 3},
        {"a long frame runs two", {0.04f}, 2},
        {"short frames add up", {0.01f, 0.01f, 0.01f}, 1},
        {"sixty frames of 1/60 s are one second", std::vector<float>(60, 1.0f / 60.0f), 50},
        {"a one-second frame stops at the bound and drops the rest", {1.0f, 0.02f}, 9},
        {"zero, negative and NaN frames run nothing", {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scene for each case, so neither the step count nor leftover time comes from the
        // case before.
        Scene fresh;
        Physics& stepper = fresh.GetService<Physics>();
        for (const float dt : c.frames) fresh.Tick(dt);
        EXPECT_EQ(stepper.stepCount(), c.steps);
    }
}

TEST_F(PhysicsTest, StepSettingsRefuseNonsense) {
    LogCapture capture;
    // Each refused call logs one warning and leaves the earlier value standing, hence three
    // warnings and unchanged defaults.
    physics.SetFixedDeltaTime(0.0f);
    physics.SetFixedDeltaTime(-0.01f);
    physics.SetMaxStepsPerFrame(0);
    EXPECT_FLOAT_EQ(physics.fixedDeltaTime(), 1.0f / 50.0f);
    EXPECT_EQ(physics.maxStepsPerFrame(), 8);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 3);

    physics.SetFixedDeltaTime(0.01f);
    // The accepted setting takes effect at once: 0.02 s now holds two steps of 0.01.
    scene.Tick(0.02f);
    EXPECT_EQ(physics.stepCount(), 2u);
}

TEST_F(PhysicsTest, LayersTheMatrixSeparatesNeverTouch) {
    physics.IgnoreLayerCollision("Ball", "Ground");
    // Asked in the opposite order to the call above, since a pair of layers is one setting
    // whichever is named first.
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(Layers::NameToLayer("Ground"), Layers::NameToLayer("Ball")));
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(Layers::NameToLayer("Ground"), Layers::NameToLayer("Enemy")));

    ContactLog& groundLog = Ground().AddComponent<ContactLog>();
    GameObject& ball = Object("Ball", {0, 1, 0}, "Ball");
    Sphere(ball, 0.5f);
    Body(ball, false);
    ContactLog& ballLog = ball.AddComponent<ContactLog>();
    GameObject& sensor = Object("Sensor", {0, -1, 0}, "Ground");  // waits below the ground's top
    Box(sensor, {2, 1, 2}, true);

    // One second of free fall covers about 4.9 units, taking the ball from y 1 to roughly -4, past
    // the ground and the sensor, whose underside is at -1.5.
    Steps(50);
    EXPECT_LT(ball.transform().position().y, -2.0f);  // fell through the ground and the sensor
    EXPECT_EQ(ballLog.collisionEnters + ballLog.triggerEnters, 0);
    EXPECT_EQ(groundLog.collisionEnters, 0);

    // Touching again once the matrix allows it.
    physics.IgnoreLayerCollision("Ball", "Ground", false);
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(Layers::NameToLayer("Ball"), Layers::NameToLayer("Ground")));
    // With radius 0.5 the ball's underside is at -0.05, already in the ground, so a single step is
    // enough to report the contact.
    ball.transform().SetPosition({0, 0.45f, 0});
    Steps(1);
    EXPECT_EQ(ballLog.collisionEnters, 1);
}

TEST_F(PhysicsTest, UnknownLayerNamesAreRefusedWithAWarning) {
    LogCapture capture;
    EXPECT_FALSE(physics.IgnoreLayerCollision("Ground", "NoSuchLayer"));
    // The overload taking indices refuses 40 in the same way, with a warning, and the pair still
    // reads as not ignored afterwards.
    physics.IgnoreLayerCollision(3, 40);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 2);
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(3, 40));
}

struct PhysicsRayTest : PhysicsFixture {
    // Along +z from the origin: a trigger at z 5 (layer Water), a solid box at z 10 (layer Enemy).
    GameObject& trigger = Object("Patch", {0, 0, 5}, "Water");
    // The base fixture is constructed first, so the layers these initialisers name are already
    // defined. The boxes are 1 deep, which puts the near faces at z 4.5 and 9.5, the distances the
    // rays expect.
    GameObject& wall = Object("Wall", {0, 0, 10}, "Enemy");
    PhysicsRayTest() {
        Box(trigger, {1, 1, 1}, true);
        Box(wall, {1, 1, 1});
    }
};

TEST_F(PhysicsRayTest, SceneRayReportsTheNearestColliderTriggersIncluded) {
    struct Case {
        const char* what;
        float maxDistance;
        uint32_t mask;
        const char* hitName;  // null: no hit
        float distance;
    };
    const Case cases[] = {
        {"the trigger comes first", 100.0f, Physics::AllLayers, "Patch", 4.5f},
        {"a mask without the trigger's layer reaches the wall", 100.0f, Layers::GetMask({"Enemy"}), "Wall", 9.5f},
        {"too short to reach anything", 4.0f, Physics::AllLayers, nullptr, 0.0f},
        {"no distance given: endless", std::numeric_limits<float>::infinity(), Layers::GetMask({"Enemy"}), "Wall", 9.5f},
        {"a mask of other layers", 100.0f, Layers::GetMask({"Referee"}), nullptr, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        const bool found = physics.Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit, c.maxDistance, c.mask);
        ASSERT_EQ(found, c.hitName != nullptr);
        // After a miss there is no collider to look at, so the remaining checks are skipped.
        if (!found) continue;
        EXPECT_EQ(hit.collider->gameObject().name(), c.hitName);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        // The ray starts at the origin with a direction of length 1, so the hit's z equals its
        // distance.
        ExpectNear(hit.point, {0, 0, c.distance}, 1e-3f);
        ExpectNear(hit.normal, {0, 0, -1}, 1e-3f);
    }
}

TEST_F(PhysicsRayTest, RayStartingInsideASphereSkipsItAndFindsWhatLiesBeyond) {
    GameObject& ball = Object("Ball", {0, 0, 0});
    Sphere(ball, 0.5f);
    Body(ball, false, false);
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast(Ray{{0, 0, 0.2f}, {0, 0, 1}}, hit, 100.0f, Layers::GetMask({"Enemy"})));
    EXPECT_EQ(hit.collider->gameObject().name(), "Wall");
    // This ray has no layer mask to keep the ball out; it misses because it starts inside the
    // sphere. The next ray, also without a mask, does report the ball.
    EXPECT_FALSE(physics.Raycast(Ray{{0, 0, 0.2f}, {0, 0, -1}}, hit, 100.0f));  // nothing else behind
    // From outside, the same sphere is hit.
    ASSERT_TRUE(physics.Raycast(Ray{{0, 0, -3}, {0, 0, 1}}, hit, 100.0f));
    EXPECT_EQ(hit.collider->gameObject().name(), "Ball");
    // From z -3 to the sphere's near side at z -0.5.
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
}

TEST_F(PhysicsRayTest, RaySeesObjectsWhereGameCodePutThemThisFrame) {
    Steps(1);
    // The step before this has run with the wall at z 10. An answer from that older place would be
    // 9.5 instead of 19.5.
    wall.transform().SetPosition({0, 0, 20});  // no physics step since
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit, 100.0f, Layers::GetMask({"Enemy"})));
    EXPECT_NEAR(hit.distance, 19.5f, 1e-3f);
}

TEST_F(PhysicsRayTest, ADegenerateRayHitsNothing) {
    RaycastHit hit;
    // First a direction of zero length, then a reach of zero; both return false and leave the
    // hit's collider null.
    EXPECT_FALSE(physics.Raycast(Ray{{0, 0, 0}, {0, 0, 0}}, hit, 100.0f));
    EXPECT_FALSE(physics.Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit, 0.0f));
    EXPECT_EQ(hit.collider, nullptr);
}
