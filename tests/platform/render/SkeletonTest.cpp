/*
 * Builds bone rigs under a scene object from a flat list in which a bone names its parent and
 * gives its offset from it. One test follows a valid rig through to nested scene objects, world
 * positions and lookup by name. The other feeds in broken lists and expects the exact error text
 * and an untouched character. The list has to run parent first, because a parent is looked for
 * only among the bones before it.
 */
#include "platform/render/Skeleton.h"

#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

using namespace KorvEngine;

namespace {

const std::vector<Skeleton::Bone> kLeg = {
    {"Hips", "", {0, 1, 0}},
    {"Spine", "Hips", {0, 0.2f, 0}},
    {"UpperLeg", "Hips", {0.1f, 0, 0}},
    {"LowerLeg", "UpperLeg", {0, -0.45f, 0}},
    {"Foot", "LowerLeg", {0, -0.45f, 0.05f}},
};

}  // namespace

TEST(SkeletonTest, BuildsNestedBonesThatStandWhereTheirChainPutsThem) {
    Scene scene;
    GameObject& character = scene.CreateObject("Character");
    character.transform().SetPosition({3, 0, 0});
    std::string error;
    ASSERT_TRUE(Skeleton::Build(scene, character, kLeg, error)) << error;
    // The path follows the parent names, not the order of the list. The offsets add up along it
    // from the character at x = 3: x is 3 + 0.1 = 3.1, y is 1 - 0.45 - 0.45 = 0.1, and z is 0.05.
    GameObject* foot = character.FindChild("Hips/UpperLeg/LowerLeg/Foot");
    ASSERT_NE(foot, nullptr);
    const glm::vec3 place = foot->transform().position();
    EXPECT_NEAR(place.x, 3.1f, 1e-5f);
    EXPECT_NEAR(place.y, 0.1f, 1e-5f);
    EXPECT_NEAR(place.z, 0.05f, 1e-5f);
    EXPECT_NE(character.FindChild("Hips/Spine"), nullptr);
    // The answer has one entry per name asked for, in the order asked, with null for a name that
    // has no bone, so a caller can pair names and bones by index.
    const auto bones = Skeleton::Find(character, {"Foot", "Tail", "Hips"});
    ASSERT_EQ(bones.size(), 3u);
    EXPECT_EQ(bones[0].get(), foot);
    EXPECT_EQ(bones[1].get(), nullptr);
    EXPECT_EQ(bones[2].get(), character.FindChild("Hips"));
}

TEST(SkeletonTest, RefusesABadRigWithItsReasonAndMakesNothing) {
    struct Case {
        const char* label;
        std::vector<Skeleton::Bone> rig;
        const char* reason;
    };
    // Bones without a name are reported by position counted from 1, so the second entry is "bone
    // 2".
    const std::vector<Case> cases = {
        {"a name twice", {{"Hips", "", {}}, {"Hips", "", {}}}, "bone 'Hips' is named twice"},
        {"a parent after its child", {{"Foot", "Leg", {}}, {"Leg", "", {}}},
         "bone 'Foot' hangs from 'Leg', which is not a bone before it"},
        {"an unknown parent", {{"Hips", "", {}}, {"Tail", "Back", {}}},
         "bone 'Tail' hangs from 'Back', which is not a bone before it"},
        {"no name", {{"Hips", "", {}}, {"", "Hips", {}}}, "bone 2 has no name"},
    };
    for (const Case& bad : cases) {
        SCOPED_TRACE(bad.label);
        Scene scene;
        GameObject& character = scene.CreateObject("Character");
        std::string error;
        EXPECT_FALSE(Skeleton::Build(scene, character, bad.rig, error));
        EXPECT_EQ(error, bad.reason);
        // Three of the rigs begin with a valid Hips, so a build that made objects before checking
        // the whole list would leave that one behind.
        EXPECT_EQ(character.transform().childCount(), 0);
    }
}
