/*
 * Checks the rules a mesh keeps for its corners, triangle indices, bounds, skin and version. Each
 * accepted change must raise the version, and a refused one must return false, log one warning
 * where that is counted, and leave the old data and version alone. The skin is tied to the number
 * of corners: it outlives new geometry with the same count and is dropped when the count changes.
 */
#include "platform/render/Mesh.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

using namespace KorvEngine;

namespace {

// Builds corners that differ only in position; normal, colour and texture coordinates are the same
// fixed values for each, as these tests do not depend on them.
std::vector<Vertex> Corners(std::initializer_list<glm::vec3> positions) {
    std::vector<Vertex> corners;
    for (const glm::vec3& position : positions) corners.push_back({position, {0, 1, 0}, glm::vec4(1.0f), {0, 0}});
    return corners;
}

}  // namespace

TEST(MeshTest, HoldsItsTrianglesAndTheBoxAroundThem) {
    // The extremes come from different corners, so each one has to be looked at: x runs from -1
    // (first) to 3 (second), y from -2 (second) to 5 (third), z from -4 (fourth) to 2 (first). The
    // centre is halfway, for example (-2 + 5) / 2 = 1.5 in y. Six indices make two triangles.
    Mesh mesh(Corners({{-1, 0, 2}, {3, -2, 0}, {0, 5, 1}, {1, 1, -4}}), {0, 1, 2, 0, 2, 3});
    EXPECT_EQ(mesh.triangleCount(), 2u);
    const Bounds box = mesh.bounds();
    EXPECT_EQ(box.min, glm::vec3(-1, -2, -4));
    EXPECT_EQ(box.max, glm::vec3(3, 5, 2));
    EXPECT_EQ(box.center(), glm::vec3(1, 1.5f, -1));
}

TEST(MeshTest, AnEmptyMeshHasAZeroBox) {
    const Mesh mesh;
    EXPECT_EQ(mesh.triangleCount(), 0u);
    EXPECT_EQ(mesh.bounds().size(), glm::vec3(0.0f));
}

TEST(MeshTest, RefusesIndicesThatDoNotMakeTrianglesOfItsCorners) {
    struct Case {
        const char* label;
        std::vector<uint32_t> indices;
    };
    // Three corners allow the indices 0 to 2, so 3 is the first one out of range. The second list
    // uses only valid indices and fails on its count of four alone.
    const std::vector<Case> cases = {
        {"an index past the corners", {0, 1, 3}},
        {"a count that is not a multiple of three", {0, 1, 2, 0}},
    };
    for (const Case& bad : cases) {
        SCOPED_TRACE(bad.label);
        Mesh mesh(Corners({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}), {0, 1, 2});
        const uint64_t version = mesh.version();
        LogCapture capture;
        EXPECT_FALSE(mesh.SetGeometry(Corners({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}), bad.indices));
        EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
        // The old triangles and version must both survive, which means the check has to come
        // before anything is stored.
        EXPECT_EQ(mesh.indices(), (std::vector<uint32_t>{0, 1, 2}));
        EXPECT_EQ(mesh.version(), version);
    }
}

TEST(MeshTest, EveryChangeGrowsTheVersionSoTheRendererUploadsAgain) {
    Mesh mesh(Corners({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}), {0, 1, 2});
    const uint64_t made = mesh.version();
    mesh.SetColor({1, 0, 0, 1});
    EXPECT_GT(mesh.version(), made);
    EXPECT_EQ(mesh.vertices()[2].color, glm::vec4(1, 0, 0, 1));
    const uint64_t tinted = mesh.version();
    mesh.SetGeometry(Corners({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}), {0, 1, 2});
    EXPECT_GT(mesh.version(), tinted);
    // Versions are compared within one mesh; the id is what tells two meshes apart.
    EXPECT_NE(Mesh().id(), mesh.id());
}

// New corners in place keep the triangles and grow the version; a different count is refused.
TEST(MeshTest, ReplacedCornersKeepTheTrianglesAndAWrongCountChangesNothing) {
    Mesh mesh(Corners({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}), {0, 1, 2});
    const uint64_t made = mesh.version();
    EXPECT_TRUE(mesh.ReplaceCorners(Corners({{0, 0, 1}, {1, 0, 1}, {0, 1, 1}})));
    EXPECT_GT(mesh.version(), made);
    EXPECT_EQ(mesh.vertices()[2].position, glm::vec3(0, 1, 1));
    EXPECT_EQ(mesh.indices(), (std::vector<uint32_t>{0, 1, 2}));
    const uint64_t moved = mesh.version();
    // One corner cannot stand in for three: the kept indices 1 and 2 would then point past the
    // end.
    EXPECT_FALSE(mesh.ReplaceCorners(Corners({{5, 5, 5}})));
    EXPECT_EQ(mesh.version(), moved);
    EXPECT_EQ(mesh.vertices().size(), 3u);
    EXPECT_EQ(mesh.vertices()[0].position, glm::vec3(0, 0, 1));
}

TEST(MeshTest, RefusesASkinThatDoesNotFitItsCornersOrItsBones) {
    const std::vector<glm::mat4> oneBone(1, glm::mat4(1.0f));
    const BoneWeight onBoneZero{{0, 0, 0, 0}, {1, 0, 0, 0}};
    struct Case {
        const char* label;
        std::vector<BoneWeight> weights;
        std::vector<glm::mat4> bindPoses;
    };
    // Each case breaks one rule and fits in the others, so a refusal points to that rule. In the
    // third, bone index 1 carries weight while the only bone is 0; in the last, the bind poses are
    // one more than the limit.
    const std::vector<Case> cases = {
        {"fewer weights than corners", {onBoneZero, onBoneZero}, oneBone},
        {"weights but no bones", {onBoneZero, onBoneZero, onBoneZero}, {}},
        {"a weighted index past the bones", {onBoneZero, onBoneZero, {{1, 0, 0, 0}, {1, 0, 0, 0}}}, oneBone},
        {"a negative weight", {onBoneZero, onBoneZero, {{0, 0, 0, 0}, {1, -0.5f, 0, 0}}}, oneBone},
        {"more bones than the GPU holds", {onBoneZero, onBoneZero, onBoneZero},
         std::vector<glm::mat4>(Mesh::kMaxBones + 1, glm::mat4(1.0f))},
    };
    for (const Case& bad : cases) {
        SCOPED_TRACE(bad.label);
        // A fresh mesh for each case keeps one that was wrongly accepted from affecting the next.
        Mesh mesh(Corners({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}), {0, 1, 2});
        const uint64_t version = mesh.version();
        LogCapture capture;
        EXPECT_FALSE(mesh.SetSkin(bad.weights, bad.bindPoses));
        EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
        EXPECT_FALSE(mesh.skinned());
        EXPECT_EQ(mesh.version(), version);
    }
}

TEST(MeshTest, ASkinIsKeptUntilTheCornerCountChanges) {
    Mesh mesh(Corners({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}), {0, 1, 2});
    // An index past the bones with no weight is harmless: nothing reads it.
    const std::vector<BoneWeight> weights(3, BoneWeight{{0, 7, 0, 0}, {1, 0, 0, 0}});
    const uint64_t plain = mesh.version();
    ASSERT_TRUE(mesh.SetSkin(weights, {glm::mat4(1.0f)}));
    EXPECT_TRUE(mesh.skinned());
    EXPECT_GT(mesh.version(), plain);
    ASSERT_TRUE(mesh.SetGeometry(Corners({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}), {0, 1, 2}));
    EXPECT_TRUE(mesh.skinned());  // same corners, new places
    LogCapture capture;
    // The geometry itself is valid, so the call succeeds. Three weights cannot cover four corners,
    // so the skin goes, bind poses included, and the warning tells the caller about the loss.
    ASSERT_TRUE(mesh.SetGeometry(Corners({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {2, 2, 0}}), {0, 1, 2}));
    EXPECT_FALSE(mesh.skinned());
    EXPECT_TRUE(mesh.bindPoses().empty());
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
    ASSERT_TRUE(mesh.SetSkin(std::vector<BoneWeight>(4), {glm::mat4(1.0f)}));
    // Both lists empty is the way to remove a skin and succeeds, unlike weights given without
    // bones, which are refused.
    EXPECT_TRUE(mesh.SetSkin({}, {}));  // a plain mesh again
    EXPECT_FALSE(mesh.skinned());
}
