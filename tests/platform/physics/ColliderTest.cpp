/*
 * Checks single colliders: where a ray meets them, which points they contain, and how they follow
 * their object's position, scale and active state. Most checks cast a ray at one collider
 * directly, which leaves out everything else in the scene; some go through the physics world to
 * show that the collider is registered there. Expected distances are worked out from the object's
 * position minus half the shape's size, with a small tolerance.
 */
#include "PhysicsFixture.h"

#include "platform/core/Log.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace KorvEngine;
using KorvTest::ExpectNear;
using KorvTest::PhysicsFixture;

namespace {

using ColliderTest = PhysicsFixture;

}  // namespace

// Each shape meets a ray from far along -x where its surface is, with its center offset and
// its object's scale and rotation, and holds the points inside it.
TEST_F(ColliderTest, ShapesAreHitOnTheirSurfaceAndHoldTheirInside) {
    struct Case {
        const char* what;
        std::function<Collider&(GameObject&)> make;
        glm::vec3 scale;
        glm::quat rotation;
        float rayY;            // the ray runs along +x at this height, from x = -10
        float surfaceX;        // where it should meet the shape (NaN: it should miss)
        glm::vec3 inside;      // a world point inside
        glm::vec3 outside;     // a world point just outside
    };
    // glm takes w first, so this is the identity rotation.
    const glm::quat none(1, 0, 0, 0);
    const float miss = std::numeric_limits<float>::quiet_NaN();
    // A box of size 2 along x has its near face at x = -1, and a scale of 2 moves it to -2. A
    // quarter turn about y swaps the x and z extents, so the face is at -0.5 while z = 0.9 is
    // inside. A sphere of radius 0.5 under scale {1, 3, 1} grows to 1.5 in every direction, so it
    // is met at x = -1.5 although x itself is not scaled.
    const Case cases[] = {
        {"box", [this](GameObject& o) -> Collider& { return Box(o, {2, 1, 1}); }, {1, 1, 1}, none, 0.0f, -1.0f,
         {0.9f, 0.4f, 0.4f}, {1.1f, 0, 0}},
        {"box scaled by its object", [this](GameObject& o) -> Collider& { return Box(o, {2, 1, 1}); }, {2, 1, 1}, none,
         0.0f, -2.0f, {1.9f, 0, 0}, {2.1f, 0, 0}},
        {"box turned a quarter about y", [this](GameObject& o) -> Collider& { return Box(o, {2, 1, 1}); }, {1, 1, 1},
         glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)), 0.0f, -0.5f, {0, 0, 0.9f}, {0.6f, 0, 0}},
        {"box with its middle moved up", [this](GameObject& o) -> Collider& {
             BoxCollider& box = Box(o, {2, 1, 1});
             // The box now spans y = 2.5 to 3.5, so the object's own origin lies outside its
             // collider.
             box.SetCenter({0, 3, 0});
             return box;
         },
         {1, 1, 1}, none, 3.0f, -1.0f, {0, 3.4f, 0}, {0, 0, 0}},
        {"box missed above its middle moved up", [this](GameObject& o) -> Collider& {
             BoxCollider& box = Box(o, {2, 1, 1});
             // The ray at height 0 passes under the box, whose lower face is at y = 2.5; the two
             // points at 2.6 and 2.4 lie on either side of that face.
             box.SetCenter({0, 3, 0});
             return box;
         },
         {1, 1, 1}, none, 0.0f, miss, {0, 2.6f, 0}, {0, 2.4f, 0}},
        {"sphere", [this](GameObject& o) -> Collider& { return Sphere(o, 0.5f); }, {1, 1, 1}, none, 0.0f, -0.5f,
         {0.3f, 0.3f, 0}, {0.4f, 0.4f, 0}},
        {"sphere takes the largest scale", [this](GameObject& o) -> Collider& { return Sphere(o, 0.5f); }, {1, 3, 1},
         none, 0.0f, -1.5f, {0, 1.4f, 0}, {0, 1.6f, 0}},
        {"capsule standing up", [](GameObject& o) -> Collider& {
             auto& capsule = o.AddComponent<CapsuleCollider>();
             capsule.SetRadius(0.5f);
             // The height includes both round ends: 3 - 2 * 0.5 leaves a straight part from y = -1
             // to 1, so the ray at 0.9 still meets the side at x = -0.5. The point {0.4, 1.4, 0}
             // is about 0.57 from the cap's centre at y = 1, hence outside.
             capsule.SetHeight(3.0f);
             return capsule;
         },
         {1, 1, 1}, none, 0.9f, -0.5f, {0, 1.4f, 0}, {0.4f, 1.4f, 0}},
        {"capsule lying along x", [](GameObject& o) -> Collider& {
             auto& capsule = o.AddComponent<CapsuleCollider>();
             capsule.SetRadius(0.5f);
             capsule.SetHeight(3.0f);
             // The tip is now at x = -1.5. The outside point is about 0.53 from the axis, just
             // over the radius, though neither its y nor its z alone exceeds 0.5.
             capsule.SetDirection(CapsuleAxis::X);
             return capsule;
         },
         {1, 1, 1}, none, 0.0f, -1.5f, {1.4f, 0, 0}, {1.0f, 0.49f, 0.2f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene fresh;
        GameObject& object = fresh.CreateObject(c.what);
        // Scale and rotation are set before the collider exists, so these cases cover a shape
        // built on an already transformed object.
        object.transform().SetLocalScale(c.scale);
        object.transform().SetRotation(c.rotation);
        Collider& collider = c.make(object);

        RaycastHit hit;
        const bool found = collider.Raycast(Ray{{-10, c.rayY, 0}, {1, 0, 0}}, hit, 100.0f);
        // NaN compares unequal even to itself, so the expected miss has to be recognised with
        // isnan.
        if (std::isnan(c.surfaceX)) {
            EXPECT_FALSE(found);
        } else {
            // A miss leaves no hit worth reading, so this ends the whole test, including the cases
            // still to come.
            ASSERT_TRUE(found);
            EXPECT_EQ(hit.collider, &collider);
            EXPECT_NEAR(hit.point.x, c.surfaceX, 2e-3f);
            EXPECT_NEAR(hit.distance, c.surfaceX + 10.0f, 2e-3f);
        }
        EXPECT_TRUE(collider.ContainsPoint(c.inside));
        EXPECT_FALSE(collider.ContainsPoint(c.outside));
    }
}

TEST_F(ColliderTest, SingleColliderRayIgnoresEverythingElse) {
    GameObject& blocker = Object("Blocker", {0, 0, 2}, "Enemy");
    // This box fills z = 1.75 to 2.25 and stands right in the ray's way to the goal, yet must not
    // affect a ray cast at the goal's collider alone.
    BoxCollider& blockerBox = Box(blocker, {4, 4, 0.5f});
    GameObject& goal = Object("KickSurface", {0, 0, 10}, "Default");
    BoxCollider& surface = Box(goal, {6, 3, 0.1f});

    RaycastHit hit;
    ASSERT_TRUE(surface.Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit, 1000.0f));
    EXPECT_EQ(hit.collider, &surface);
    // The surface is 0.1 thick around z = 10, so its near face is at 9.95.
    EXPECT_NEAR(hit.distance, 9.95f, 2e-3f);
    EXPECT_FALSE(surface.Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit, 5.0f));   // out of reach
    EXPECT_FALSE(surface.Raycast(Ray{{10, 0, 0}, {0, 0, 1}}, hit, 1000.0f));  // passes beside
    ASSERT_TRUE(blockerBox.Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit, 1000.0f));
    EXPECT_EQ(hit.collider, &blockerBox);
}

TEST_F(ColliderTest, SingleColliderRayStartingInsideMissesIt) {
    GameObject& ball = Object("Ball", {0, 0, 0});
    SphereCollider& sphere = Sphere(ball, 0.5f);
    RaycastHit hit;
    // The ray would leave through the far side at z = 0.5, well within its reach, but an exit does
    // not count as a hit.
    EXPECT_FALSE(sphere.Raycast(Ray{{0, 0, 0.1f}, {0, 0, 1}}, hit, 10.0f));
    EXPECT_TRUE(sphere.Raycast(Ray{{0, 0, -2}, {0, 0, 1}}, hit, 10.0f));
}

TEST_F(ColliderTest, SingleColliderRaySeesTheObjectWhereItStandsNow) {
    GameObject& target = Object("Target", {0, 0, 5});
    BoxCollider& box = Box(target, {1, 1, 1});
    target.transform().SetPosition({0, 0, 8});  // no physics step since
    RaycastHit hit;
    ASSERT_TRUE(box.Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit, 100.0f));
    // 8 - 0.5 = 7.5; a pose left over from creation would give 4.5.
    EXPECT_NEAR(hit.distance, 7.5f, 2e-3f);
}

TEST_F(ColliderTest, ColliderOfAnInactiveObjectIsOutOfTheWorld) {
    GameObject& target = Object("Target", {0, 0, 5});
    BoxCollider& box = Box(target, {1, 1, 1});
    EXPECT_EQ(physics.colliderCount(), 1);
    target.SetActive(false);
    EXPECT_FALSE(box.IsInWorld());
    EXPECT_EQ(physics.colliderCount(), 0);
    RaycastHit hit;
    EXPECT_FALSE(box.Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit, 100.0f));
    EXPECT_FALSE(physics.Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit, 100.0f));
    // No step runs between this and the next ray, so activation itself must put the collider back
    // into the world.
    target.SetActive(true);
    EXPECT_TRUE(physics.Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit, 100.0f));
}

TEST_F(ColliderTest, BadSizesAreRefusedWithAWarningAndKeepTheShape) {
    LogCapture capture;
    GameObject& target = Object("Target", {0, 0, 5});
    BoxCollider& box = Box(target, {1, 1, 1});
    SphereCollider& sphere = Sphere(Object("Ball", {0, 0, 0}), 0.5f);
    auto& capsule = Object("Keeper", {0, 0, 0}).AddComponent<CapsuleCollider>();
    // One bad component refuses the whole size; the good ones are not taken over.
    box.SetSize({1, -1, 1});
    sphere.SetRadius(std::numeric_limits<float>::quiet_NaN());
    capsule.SetHeight(-2.0f);
    capsule.SetRadius(std::numeric_limits<float>::infinity());
    EXPECT_EQ(box.size(), glm::vec3(1.0f));
    EXPECT_FLOAT_EQ(sphere.radius(), 0.5f);
    // No capsule setter was accepted, so these are the values the capsule started with.
    EXPECT_FLOAT_EQ(capsule.height(), 2.0f);
    EXPECT_FLOAT_EQ(capsule.radius(), 0.5f);
    // One warning for each of the four refused calls.
    EXPECT_EQ(capture.Count(LogLevel::Warning), 4);
}

TEST_F(ColliderTest, ScaleChangeOfTheObjectResizesTheShapeInTheWorld) {
    GameObject& target = Object("Target", {0, 0, 5});
    Box(target, {1, 1, 1});
    // The collider already exists here, so the change must reach its shape: half the depth becomes
    // 1.5 and the near face moves from 4.5 to 3.5.
    target.transform().SetLocalScale({1, 1, 3});
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit, 100.0f));
    EXPECT_NEAR(hit.distance, 3.5f, 2e-3f);
}
