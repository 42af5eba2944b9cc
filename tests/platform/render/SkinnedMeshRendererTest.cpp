#include "platform/render/SkinnedMeshRenderer.h"

#include "platform/render/Skinning.h"
#include "platform/scene/Scene.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

using namespace KorvEngine;

namespace {

// A small rig as scene objects: Hips at (0, 1, 0) with Arm one unit along x below it (nested), and
// Mover on its own at the origin; a skinned mesh on an object of its own, bound in this rest pose.
struct SkinnedMeshRendererTest : ::testing::Test {
    Scene scene;
    GameObject& hips = scene.CreateObject("Hips");
    GameObject& arm = scene.CreateObject("Arm", &hips);
    GameObject& mover = scene.CreateObject("Mover");
    GameObject& body = scene.CreateObject("Body");

    SkinnedMeshRendererTest() {
        hips.transform().SetPosition({0, 1, 0});
        arm.transform().SetLocalPosition({1, 0, 0});
    }

    // A renderer whose corners are at these places with these weights, bound to Hips, Arm, Mover.
    SkinnedMeshRenderer& Skin(const std::vector<glm::vec3>& places, const std::vector<BoneWeight>& weights) {
        std::vector<Vertex> corners;
        for (const glm::vec3& place : places) corners.push_back({place, {0, 1, 0}, glm::vec4(1.0f), {0, 0}});
        auto mesh = std::make_shared<Mesh>(std::move(corners), std::vector<uint32_t>{});
        const std::vector<const Transform*> rig = {&hips.transform(), &arm.transform(), &mover.transform()};
        EXPECT_TRUE(mesh->SetSkin(weights, Skinning::BindPoses(rig, body.transform())));
        auto& renderer = body.AddComponent<SkinnedMeshRenderer>(mesh, nullptr);
        renderer.SetBones({&hips, &arm, &mover});
        return renderer;
    }
};

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

const glm::quat kQuarterTurnAboutZ = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));

}  // namespace

TEST_F(SkinnedMeshRendererTest, ACornerInItsRestPoseStaysWhereTheMeshPutsIt) {
    body.transform().SetPosition({0, 0, 3});
    SkinnedMeshRenderer& renderer = Skin({{1, 1, 0}, {2, 1, 0}}, {{{0, 0, 0, 0}, {1, 0, 0, 0}}, {{1, 0, 0, 0}, {1, 0, 0, 0}}});
    ExpectNear(renderer.SkinnedCorner(0), {1, 1, 3});
    ExpectNear(renderer.SkinnedCorner(1), {2, 1, 3});
}

TEST_F(SkinnedMeshRendererTest, EachCornerGoesWhereItsBonesCarryIt) {
    struct Case {
        const char* label;
        glm::vec3 rest;
        BoneWeight weight;
        glm::vec3 posed;
    };
    // The pose: Hips turned a quarter about z (x goes to y), Mover moved 2 along x.
    const std::vector<Case> cases = {
        {"rigid on the turned Hips", {1, 1, 0}, {{0, 0, 0, 0}, {1, 0, 0, 0}}, {0, 2, 0}},
        {"rigid on Arm, carried by its parent Hips", {2, 1, 0}, {{1, 0, 0, 0}, {1, 0, 0, 0}}, {0, 3, 0}},
        {"rigid on the moved Mover", {1, 1, 0}, {{2, 0, 0, 0}, {1, 0, 0, 0}}, {3, 1, 0}},
        {"half Hips, half Mover: halfway", {1, 1, 0}, {{0, 2, 0, 0}, {0.5f, 0.5f, 0, 0}}, {1.5f, 1.5f, 0}},
        {"weights that sum to 4 count as shares", {1, 1, 0}, {{0, 2, 0, 0}, {2, 2, 0, 0}}, {1.5f, 1.5f, 0}},
        {"a quarter on Mover, three on Hips, four slots", {1, 1, 0}, {{2, 0, 0, 0}, {0.25f, 0.25f, 0.25f, 0.25f}},
         {0.75f, 1.75f, 0}},
        {"no weight: stays in its rest place", {1, 1, 0}, {{0, 0, 0, 0}, {0, 0, 0, 0}}, {1, 1, 0}},
    };
    std::vector<glm::vec3> places;
    std::vector<BoneWeight> weights;
    for (const Case& one : cases) {
        places.push_back(one.rest);
        weights.push_back(one.weight);
    }
    SkinnedMeshRenderer& renderer = Skin(places, weights);
    hips.transform().SetLocalRotation(kQuarterTurnAboutZ);
    mover.transform().SetPosition({2, 0, 0});
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].label);
        ExpectNear(renderer.SkinnedCorner(i), cases[i].posed);
    }
}

TEST_F(SkinnedMeshRendererTest, ACornerOfAMissingOrDestroyedBoneStaysOnTheMeshObject) {
    SkinnedMeshRenderer& renderer =
        Skin({{1, 1, 0}, {2, 1, 0}, {1, 1, 0}},
             {{{0, 0, 0, 0}, {1, 0, 0, 0}}, {{1, 0, 0, 0}, {1, 0, 0, 0}}, {{2, 0, 0, 0}, {1, 0, 0, 0}}});
    renderer.SetBones({&hips, nullptr});  // Arm empty, Mover beyond the list
    body.transform().SetPosition({5, 0, 0});
    hips.transform().SetLocalRotation(kQuarterTurnAboutZ);
    ExpectNear(renderer.SkinnedCorner(0), {0, 2, 0});  // the bone, not the mesh object, carries it
    ExpectNear(renderer.SkinnedCorner(1), {7, 1, 0});
    ExpectNear(renderer.SkinnedCorner(2), {6, 1, 0});
    renderer.SetBones({&hips, &arm, &mover});
    scene.Destroy(hips);
    scene.FlushDestroyed();
    ExpectNear(renderer.SkinnedCorner(0), {6, 1, 0});
    std::vector<glm::mat4> matrices;
    renderer.BoneMatrices(matrices);
    EXPECT_EQ(matrices.size(), 3u);  // one per bind pose, whatever the bones
}
