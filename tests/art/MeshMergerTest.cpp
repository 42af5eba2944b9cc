#include "art/MeshMerger.h"

#include "art/Primitives.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

using KorvArt::MeshMerger;
using KorvEngine::Mesh;

namespace {

// A triangle's front direction by the mesh's winding rule.
glm::vec3 Front(const Mesh& mesh, size_t triangle) {
    const auto& v = mesh.vertices();
    const auto& i = mesh.indices();
    const glm::vec3 a = v[i[triangle * 3]].position;
    return glm::cross(v[i[triangle * 3 + 1]].position - a, v[i[triangle * 3 + 2]].position - a);
}

// Two pieces become one mesh: every corner placed by its piece's placement, tinted, its texture
// coordinates mapped, and the second piece's triangles pointing at its own corners.
TEST(MeshMergerTest, PiecesArePlacedTintedAndMappedIntoOneMesh) {
    const Mesh box = KorvArt::Primitives::Box({1.0f, 1.0f, 1.0f});
    MeshMerger merger;
    merger.Add(box, glm::translate(glm::mat4(1.0f), {10.0f, 0.0f, 0.0f}), {1.0f, 0.0f, 0.0f, 1.0f});
    merger.AddBox({0.0f, 5.0f, 0.0f}, {2.0f, 4.0f, 6.0f}, {0.0f, 0.0f, 1.0f, 0.5f}, {{0.5f, 0.25f}, {0.0f, 2.0f}});
    const Mesh merged = merger.Build();
    EXPECT_EQ(merger.pieceCount(), 2u);
    ASSERT_EQ(merged.vertices().size(), 2 * box.vertices().size());
    ASSERT_EQ(merged.triangleCount(), 2 * box.triangleCount());
    const size_t half = box.vertices().size();
    for (size_t i = 0; i < half; ++i) {
        const auto& first = merged.vertices()[i];
        EXPECT_EQ(first.position, box.vertices()[i].position + glm::vec3(10.0f, 0.0f, 0.0f));
        EXPECT_EQ(first.color, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
        EXPECT_EQ(first.uv, box.vertices()[i].uv);
        const auto& second = merged.vertices()[half + i];
        EXPECT_EQ(second.position, box.vertices()[i].position * glm::vec3(2.0f, 4.0f, 6.0f) + glm::vec3(0.0f, 5.0f, 0.0f));
        EXPECT_EQ(second.color, glm::vec4(0.0f, 0.0f, 1.0f, 0.5f));
        EXPECT_EQ(second.uv, glm::vec2(0.5f, 0.25f + 2.0f * box.vertices()[i].uv.y));
    }
    for (size_t i = box.indices().size(); i < merged.indices().size(); ++i) EXPECT_GE(merged.indices()[i], half);
    const Mesh bounds = merger.Build();
    EXPECT_EQ(bounds.bounds().min, glm::vec3(-1.0f, -0.5f, -3.0f));
    EXPECT_EQ(bounds.bounds().max, glm::vec3(10.5f, 7.0f, 3.0f));
}

// A stretched or mirrored piece keeps its faces facing out: normals stay unit length and square
// to the stretched faces, and a mirror turns the triangles round.
TEST(MeshMergerTest, StretchedAndMirroredPiecesKeepFacingOut) {
    struct Case {
        const char* name;
        glm::vec3 scale;
    };
    const Mesh box = KorvArt::Primitives::Box({1.0f, 1.0f, 1.0f});
    for (const Case& c : {Case{"stretched", {5.0f, 0.5f, 2.0f}}, Case{"mirrored", {-1.0f, 1.0f, 1.0f}},
                          Case{"mirrored twice", {-3.0f, -1.0f, 1.0f}}}) {
        SCOPED_TRACE(c.name);
        MeshMerger merger;
        merger.Add(box, glm::scale(glm::mat4(1.0f), c.scale));
        const Mesh merged = merger.Build();
        for (size_t t = 0; t < merged.triangleCount(); ++t) {
            const auto& corner = merged.vertices()[merged.indices()[t * 3]];
            EXPECT_NEAR(glm::length(corner.normal), 1.0f, 1e-5f);
            // The box's centre is the origin: a face facing out points away from it.
            EXPECT_GT(glm::dot(glm::normalize(Front(merged, t)), corner.normal), 0.99f) << "triangle " << t;
            EXPECT_GT(glm::dot(corner.normal, corner.position), 0.0f) << "triangle " << t;
        }
    }
}

TEST(MeshMergerTest, NothingAddedGivesAnEmptyMesh) {
    const Mesh merged = MeshMerger().Build();
    EXPECT_TRUE(merged.vertices().empty());
    EXPECT_EQ(merged.triangleCount(), 0u);
}

}  // namespace
