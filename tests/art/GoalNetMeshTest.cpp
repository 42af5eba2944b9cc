#include "art/GoalNetMesh.h"

#include "platform/render/MeshFilter.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <set>

using KorvArt::GoalNetMesh;
using KorvArt::GoalNetShape;

namespace {

// A goal net on a scene object with its four bones: the still one at the goal's foot, the moving
// ones across the goal at the height of the middle of the net.
struct GoalNetMeshTest : ::testing::Test {
    KorvEngine::Scene scene;
    GoalNetShape shape;
    KorvEngine::GameObject& goal = scene.CreateObject("Goal");
    std::vector<KorvEngine::Ref<KorvEngine::GameObject>> bones;
    std::shared_ptr<KorvEngine::Mesh> mesh;

    GoalNetMeshTest() {
        goal.transform().SetPosition({0.0f, 0.0f, 100.0f});
        const std::array<glm::vec3, 4> places{glm::vec3(0.0f), glm::vec3(-1.8f, 1.2f, 0.0f), glm::vec3(0.0f, 1.2f, 0.0f),
                                              glm::vec3(1.8f, 1.2f, 0.0f)};
        std::array<glm::mat4, GoalNetMesh::kBones> rest{};
        for (size_t i = 0; i < places.size(); ++i) {
            KorvEngine::GameObject& bone = scene.CreateObject("Bone", &goal);
            bone.transform().SetLocalPosition(places[i]);
            bones.emplace_back(bone);
            rest[i] = glm::translate(glm::mat4(1.0f), places[i]);
        }
        mesh = std::make_shared<KorvEngine::Mesh>(GoalNetMesh::Build(shape, rest));
    }

    // Where each corner of the net is in the world with the bones as they stand.
    std::vector<glm::vec3> Corners() {
        if (renderer == nullptr) {
            renderer = &scene.CreateObject("Skin", &goal).AddComponent<KorvEngine::SkinnedMeshRenderer>(mesh, nullptr);
            renderer->SetBones(bones);
        }
        std::vector<glm::vec3> corners;
        for (size_t i = 0; i < mesh->vertices().size(); ++i) corners.push_back(renderer->SkinnedCorner(i));
        return corners;
    }
    KorvEngine::SkinnedMeshRenderer* renderer = nullptr;
};

// At rest the net stands where it was built; a corner on the frame or the ground never moves.
TEST_F(GoalNetMeshTest, CornersOnTheFrameAndTheGroundHoldStill) {
    const std::vector<glm::vec3> rest = Corners();
    for (size_t i = 0; i < rest.size(); ++i) {
        EXPECT_LT(glm::distance(rest[i], mesh->vertices()[i].position + glm::vec3(0.0f, 0.0f, 100.0f)), 1e-4f);
    }
    for (size_t bone = 1; bone < bones.size(); ++bone) bones[bone]->transform().Translate({0.0f, 0.0f, 0.6f});
    const std::vector<glm::vec3> pushed = Corners();
    int held = 0;
    for (size_t i = 0; i < rest.size(); ++i) {
        const glm::vec3 p = mesh->vertices()[i].position;
        const bool onFrame = std::abs(p.z) < 1e-4f || p.y < 1e-4f ||
                             (std::abs(std::abs(p.x) - shape.halfWidth) < 1e-4f && std::abs(p.z - shape.depth) < 1e-4f);
        if (!onFrame) continue;
        ++held;
        EXPECT_LT(glm::distance(pushed[i], rest[i]), 1e-4f) << "corner " << i << " at " << p.x << " " << p.y << " " << p.z;
    }
    EXPECT_GT(held, 20);
}

// The centre bone pushed back bulges the middle of the back net back by most of as much,
// the corners beyond the side bones not at all.
TEST_F(GoalNetMeshTest, TheCentreBonePushedBackBulgesTheMiddleOfTheBackNet) {
    const std::vector<glm::vec3> rest = Corners();
    bones[2]->transform().Translate({0.0f, 0.0f, 0.5f});
    const std::vector<glm::vec3> pushed = Corners();
    float middle = 0.0f, side = 0.0f;
    for (size_t i = 0; i < rest.size(); ++i) {
        const glm::vec3 p = mesh->vertices()[i].position;
        if (std::abs(p.z - shape.depth) > 1e-4f) continue;
        const float moved = pushed[i].z - rest[i].z;
        EXPECT_GE(moved, -1e-5f);
        EXPECT_LT(std::abs(pushed[i].x - rest[i].x), 1e-4f) << "only back";
        if (std::abs(p.x) < 0.3f && std::abs(p.y - shape.height * 0.5f) < 0.3f) middle = std::max(middle, moved);
        if (std::abs(p.x) > 1.8f) side = std::max(side, moved);
    }
    EXPECT_GT(middle, 0.4f) << "the corners nearest the bone follow it most of the way";
    EXPECT_LT(side, 1e-4f);
}

// Every panel is seen from both sides: each triangle has its turned-round twin.
TEST_F(GoalNetMeshTest, EveryTriangleHasItsTwinFacingTheOtherWay) {
    const std::vector<uint32_t>& indices = mesh->indices();
    ASSERT_EQ(mesh->triangleCount() % 2, 0u);
    for (size_t t = 0; t + 1 < mesh->triangleCount(); t += 2) {
        EXPECT_EQ(indices[t * 3], indices[t * 3 + 3]);
    }
    std::multiset<std::array<uint32_t, 3>> fronts, backs;
    for (size_t t = 0; t < mesh->triangleCount(); ++t) {
        const std::array<uint32_t, 3> tri{indices[t * 3], indices[t * 3 + 1], indices[t * 3 + 2]};
        // Rotated so its smallest index leads: the same winding compares equal.
        const size_t lead = static_cast<size_t>(std::min_element(tri.begin(), tri.end()) - tri.begin());
        fronts.insert({tri[lead], tri[(lead + 1) % 3], tri[(lead + 2) % 3]});
        backs.insert({tri[lead], tri[(lead + 2) % 3], tri[(lead + 1) % 3]});
    }
    EXPECT_EQ(fronts, backs);
}

}  // namespace
