#include "art/HumanoidMesh.h"

#include "art/CharacterModels.h"
#include "art/KitTextures.h"
#include "platform/animation/AnimationRig.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

namespace {

using KorvArt::BodyPart;
using KorvArt::BodyRegion;
using KorvArt::HumanoidMesh;
using KorvEngine::Skeleton;

// A small rig: hips, a chest above them and a hand out to the left (at −x, as the game's rig has it).
const std::vector<Skeleton::Bone> kBones = {
    {"Hips", "", {0.0f, 0.95f, 0.0f}}, {"Chest", "Hips", {0.0f, 0.3f, 0.0f}}, {"LeftHand", "Chest", {-0.5f, 0.0f, 0.0f}}};

BodyPart Part(const char* bone, BodyRegion region, glm::vec3 from, glm::vec3 to, float blend = 0.0f) {
    BodyPart part;
    part.name = bone;
    part.bone = bone;
    part.region = region;
    part.from = from;
    part.to = to;
    part.radiusFrom = 0.1f;
    part.radiusTo = 0.08f;
    part.blend = blend;
    return part;
}

KorvArt::CharacterLook Look() {
    KorvArt::CharacterLook look;
    look.skin = {0.9f, 0.7f, 0.5f, 1.0f};
    look.hair = {0.1f, 0.05f, 0.0f, 1.0f};
    return look;
}

TEST(HumanoidMeshTest, EachCornerFollowsItsPartsBoneAndTheFirstEndSharesTheBlendWithTheParent) {
    const KorvEngine::Mesh mesh = HumanoidMesh::Build({Part("Chest", BodyRegion::Shirt, {0, 0, 0}, {0, 0.2f, 0}, 0.4f)},
                                                      Look(), kBones, HumanoidMesh::kNear);
    ASSERT_TRUE(mesh.skinned());
    ASSERT_EQ(mesh.bindPoses().size(), kBones.size());
    float mostShared = 0.0f;
    for (size_t i = 0; i < mesh.vertices().size(); ++i) {
        const KorvEngine::BoneWeight& weight = mesh.boneWeights()[i];
        EXPECT_EQ(weight.bones.x, 1u);  // Chest
        EXPECT_NEAR(weight.weights.x + weight.weights.y, 1.0f, 1e-5f);
        const float y = mesh.vertices()[i].position.y;
        if (y > 1.35f) {
            EXPECT_EQ(weight.weights.y, 0.0f) << "the second half is rigid";
        }
        if (weight.weights.y > 0.0f) {
            EXPECT_EQ(weight.bones.y, 0u);  // Hips
        }
        mostShared = std::max(mostShared, weight.weights.y);
    }
    EXPECT_NEAR(mostShared, 0.4f, 1e-5f);
    // The part stands from its bone's rest place: the chest bone sits at 1.25.
    EXPECT_NEAR(mesh.bounds().min.y, 1.25f - 0.1f, 1e-4f);
    // The rest pose skins every corner onto itself: each bind pose undoes its bone's rest place.
    EXPECT_NEAR((mesh.bindPoses()[1] * glm::vec4(0, 1.25f, 0, 1)).y, 0.0f, 1e-5f);
}

// Every triangle's front faces away from its part's axis, so none is culled from the outside:
// near (rounded ends) and far (a thin part's open tube).
TEST(HumanoidMeshTest, EveryTriangleFacesOutOfItsPart) {
    for (const KorvArt::MeshDetail& detail : {HumanoidMesh::kNear, HumanoidMesh::kFar}) {
        const glm::vec3 from{0.0f, 1.25f, 0.0f}, to{0.0f, 1.45f, 0.1f};
        BodyPart thin = Part("Chest", BodyRegion::Skin, {0, 0, 0}, {0, 0.2f, 0.1f});
        thin.radiusFrom = thin.radiusTo = 0.05f;
        const KorvEngine::Mesh mesh = HumanoidMesh::Build({thin}, Look(), kBones, detail);
        ASSERT_GT(mesh.triangleCount(), 0u);
        const auto& v = mesh.vertices();
        const auto& idx = mesh.indices();
        for (size_t t = 0; t < idx.size(); t += 3) {
            const glm::vec3 a = v[idx[t]].position, b = v[idx[t + 1]].position, c = v[idx[t + 2]].position;
            const glm::vec3 face = glm::cross(b - a, c - a);
            if (glm::length(face) < 1e-9f) continue;
            const glm::vec3 centre = (a + b + c) / 3.0f;
            const float along = glm::clamp(glm::dot(centre - from, to - from) / glm::dot(to - from, to - from), 0.0f, 1.0f);
            EXPECT_GT(glm::dot(face, centre - (from + along * (to - from))), 0.0f) << "triangle " << t / 3;
        }
    }
    // Far, a thin part is an open tube: one band of two triangles a side.
    BodyPart thin = Part("Chest", BodyRegion::Skin, {0, 0, 0}, {0, 0.2f, 0});
    thin.radiusFrom = thin.radiusTo = 0.05f;
    EXPECT_EQ(HumanoidMesh::Build({thin}, Look(), kBones, HumanoidMesh::kFar).triangleCount(),
              static_cast<size_t>(2 * HumanoidMesh::kFar.sides));
}

// Kit parts sample their band of the kit picture in white; the others sample its white band in
// their own colour; the head samples the face in the skin's colour, with hair on top.
TEST(HumanoidMeshTest, EachRegionTakesItsPaint) {
    const KorvArt::CharacterLook look = Look();
    const struct {
        BodyRegion region;
        float vMin, vMax;
    } kitCases[] = {{BodyRegion::Shorts, 0.0f, KorvArt::KitTextures::kShortsTop},
                    {BodyRegion::Socks, KorvArt::KitTextures::kShortsTop, KorvArt::KitTextures::kSocksTop},
                    {BodyRegion::Shirt, KorvArt::KitTextures::kSocksTop, KorvArt::KitTextures::kShirtTop}};
    for (const auto& c : kitCases) {
        const KorvEngine::Mesh mesh = HumanoidMesh::Build({Part("Chest", c.region, {0, 0, 0}, {0, 0.2f, 0})}, look, kBones,
                                                          HumanoidMesh::kFar);
        for (const KorvEngine::Vertex& corner : mesh.vertices()) {
            EXPECT_EQ(corner.color, glm::vec4(1.0f));
            EXPECT_GE(corner.uv.y, c.vMin);
            EXPECT_LE(corner.uv.y, c.vMax);
        }
    }
    const KorvEngine::Mesh head = HumanoidMesh::Build({Part("Chest", BodyRegion::Head, {0, 0, 0}, {0, 0.05f, 0})}, look,
                                                      kBones, HumanoidMesh::kNear);
    const glm::vec4 skin{look.skin.r, look.skin.g, look.skin.b, 1.0f};
    const glm::vec4 hair{look.hair.r, look.hair.g, look.hair.b, 1.0f};
    size_t top = 0, front = 0;
    for (size_t i = 0; i < head.vertices().size(); ++i) {
        const glm::vec3& p = head.vertices()[i].position;
        if (p.y > head.vertices()[top].position.y) top = i;
        if (p.z > head.vertices()[front].position.z) front = i;
        EXPECT_GE(head.vertices()[i].uv.y, KorvArt::KitTextures::kFaceBottom);
        EXPECT_LE(head.vertices()[i].uv.y, KorvArt::KitTextures::kFaceTop);
    }
    EXPECT_EQ(head.vertices()[top].color, hair);
    EXPECT_EQ(head.vertices()[front].color, skin);
}

// A part on a bone of one side counts x outwards: the hand at −x puts +0.1 further out at −x.
TEST(HumanoidMeshTest, APartOfASideBoneCountsXOutwards) {
    const BodyPart placed = HumanoidMesh::Placed(Part("LeftHand", BodyRegion::Skin, {0.1f, -0.1f, 0}, {0.1f, -0.2f, 0}),
                                                 {-0.5f, 1.25f, 0.0f});
    EXPECT_FLOAT_EQ(placed.from.x, -0.6f);
    EXPECT_FLOAT_EQ(placed.from.y, 1.15f);
    const BodyPart middle = HumanoidMesh::Placed(Part("Chest", BodyRegion::Skin, {0.1f, 0, 0}, {0.1f, 0.1f, 0}), {0, 1.25f, 0});
    EXPECT_FLOAT_EQ(middle.from.x, 0.1f);
}

TEST(HumanoidMeshTest, APartOnABoneTheRigLacksIsLeftOutWithAnError) {
    KorvEngine::LogCapture log;
    const KorvEngine::Mesh mesh = HumanoidMesh::Build({Part("Tail", BodyRegion::Skin, {0, 0, 0}, {0, 0.2f, 0}),
                                                       Part("Chest", BodyRegion::Skin, {0, 0, 0}, {0, 0.2f, 0})},
                                                      Look(), kBones, HumanoidMesh::kFar);
    EXPECT_EQ(log.Count(KorvEngine::LogLevel::Error), 1);
    for (const KorvEngine::BoneWeight& weight : mesh.boneWeights()) EXPECT_EQ(weight.bones.x, 1u);
}

// The shipped characters stay within the frame budget's share: a near body of at most 1500
// triangles with its parts, a far body of at most a third of that.
TEST(HumanoidMeshShippedTest, EveryShippedLookIsWithinItsTriangleBudget) {
    KorvEngine::Scene scene;
    KorvArt::CharacterModels& models = scene.GetService<KorvArt::CharacterModels>();
    ASSERT_FALSE(models.bones().empty());
    for (const char* look : {"Footballer", "Defender", "Keeper", "Referee"}) {
        const KorvArt::CharacterModel& model = models.Model(look);
        size_t near = model.body->triangleCount();
        for (const auto& [set, part] : model.parts) near += part->triangleCount();
        RecordProperty(std::string(look) + "NearTriangles", std::to_string(near));
        RecordProperty(std::string(look) + "FarTriangles", std::to_string(model.farBody->triangleCount()));
        EXPECT_GT(model.body->triangleCount(), 200u) << look;
        EXPECT_LE(near, 1500u) << look;
        EXPECT_LE(model.farBody->triangleCount(), 500u) << look;
    }
}

}  // namespace
