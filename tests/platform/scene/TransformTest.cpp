/*
 * Checks how local and world placement relate when transforms are parented, detached, moved and
 * rotated. One parent that is moved, turned and scaled at once serves most tests, so a step left
 * out or applied in the wrong order changes the expected numbers. Lookup by path, activity below a
 * parent and the world version are checked on the same pair of objects.
 */
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

using namespace KorvEngine;

namespace {

// Compares each axis by itself with a fixed margin, because the rotation brings rounding that
// exact equality would trip over.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Both objects start at the top level, so the child's position (1, 2, 3) is also its world
// position until a test parents it.
struct TransformFixture : ::testing::Test {
    Scene scene;
    GameObject& parent = scene.CreateObject("Parent");
    GameObject& child = scene.CreateObject("Child");
    void SetUp() override {
        parent.transform().SetPosition({10, 0, 5});
        parent.transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
        parent.transform().SetLocalScale({2, 2, 2});
        child.transform().SetPosition({1, 2, 3});
    }
};

}  // namespace

TEST_F(TransformFixture, WorldPlacementFollowsTheParentChain) {
    // With false the local numbers are kept, so the child jumps in the world; with true, as in the
    // next test, it stays put and the local numbers change instead.
    child.transform().SetParent(&parent.transform(), false);
    // Local (1,2,3) scaled by 2, turned 90° about y (+z goes to +x), moved by (10,0,5).
    ExpectNear(child.transform().position(), {10 + 6, 4, 5 - 2});
    ExpectNear(child.transform().forward(), {1, 0, 0});
    ExpectNear(child.transform().lossyScale(), {2, 2, 2});
}

TEST_F(TransformFixture, SetParentKeepingWorldPlacement) {
    child.transform().SetParent(&parent.transform(), true);
    ExpectNear(child.transform().position(), {1, 2, 3});
    ExpectNear(child.transform().forward(), {0, 0, 1});
    ExpectNear(child.transform().lossyScale(), {1, 1, 1});
    // The move follows the world's z axis: z goes from 3 to 13. Along the parent's own z axis,
    // which the turn points at +x, x would have grown by 10 instead.
    parent.transform().Translate({0, 0, 10});
    ExpectNear(child.transform().position(), {1, 2, 13});
}

TEST_F(TransformFixture, SetParentKeepingLocalPlacementAndBackToTheTop) {
    child.transform().SetParent(&parent.transform(), false);
    ExpectNear(child.transform().localPosition(), {1, 2, 3});
    // Detaching with true keeps the place the child had under the parent, (16, 4, 3), not the (1,
    // 2, 3) it had locally.
    child.transform().SetParent(nullptr, true);
    EXPECT_EQ(parent.transform().childCount(), 0);
    ExpectNear(child.transform().position(), {16, 4, 3});
}

TEST_F(TransformFixture, WorldWritesUnderAParentLandWhereAsked) {
    child.transform().SetParent(&parent.transform(), false);
    // The requested point is a world position, so it has to be converted into the parent's space;
    // stored as it is, it would land at (10, 2, 5).
    child.transform().SetPosition({0, 1, 0});
    ExpectNear(child.transform().position(), {0, 1, 0});
    ExpectNear(parent.transform().InverseTransformPoint(parent.transform().TransformPoint({3, 4, 5})), {3, 4, 5});
}

TEST_F(TransformFixture, ParentingIntoOwnDescendantIsRefused) {
    child.transform().SetParent(&parent.transform(), false);
    // Accepting this would make each transform the other's ancestor, and a walk up the parents
    // would never end. The call leaves the parent at the top level.
    parent.transform().SetParent(&child.transform(), false);
    EXPECT_EQ(parent.transform().parent(), nullptr);
}

TEST_F(TransformFixture, FindsChildrenByPathAndDeactivatesWithTheParent) {
    child.transform().SetParent(&parent.transform(), false);
    GameObject& grandchild = scene.CreateObject("Net", &child);
    // A path names one level per part, starting at direct children. "Net" alone is therefore not
    // found, while FindDescendant looks at deeper levels too.
    EXPECT_EQ(parent.FindChild("Child/Net"), &grandchild);
    EXPECT_EQ(parent.FindChild("Net"), nullptr);
    EXPECT_EQ(parent.FindDescendant("Net"), &grandchild);
    parent.SetActive(false);
    EXPECT_FALSE(grandchild.activeInHierarchy());
    EXPECT_TRUE(grandchild.activeSelf());
}

TEST_F(TransformFixture, WorldVersionGrowsWhenAnAncestorMoves) {
    child.transform().SetParent(&parent.transform(), false);
    // Nothing is written to the child itself, so code that compares versions can notice a move
    // that happened further up.
    const uint64_t before = child.transform().WorldVersion();
    parent.transform().Translate({1, 0, 0});
    EXPECT_GT(child.transform().WorldVersion(), before);
}

TEST_F(TransformFixture, EulerAnglesRoundTrip) {
    // Two axes are turned at once, so reading them back in another order than they were written
    // would give different angles.
    child.transform().SetLocalEulerAngles({10, 45, 0});
    ExpectNear(child.transform().localEulerAngles(), {10, 45, 0});
}
