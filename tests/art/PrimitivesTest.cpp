/*
 * Builds the basic shapes through Primitives and measures the meshes that come back. The first two
 * tests walk one table of expected counts and bounds, building each row's mesh anew, while the
 * last two make their own spheres and capsules to check curvature and a capsule too short for its
 * radius. No scene or renderer is needed, and the tests share nothing but the constant table.
 */
#include "art/Primitives.h"

#include <gtest/gtest.h>

#include <functional>

using namespace KorvEngine;
using KorvArt::Primitives;

namespace {

// The maker is stored rather than a mesh, so nothing is built while the table is set up; a test
// calls it under the shape's trace name, which then appears in its failures.
struct Shape {
    const char* name;
    std::function<Mesh()> make;
    // For the sphere row, 12 segments and 8 rings give 13 × 9 = 117 corners and 2 × 12 × 7 = 168
    // triangles.
    size_t vertices;
    size_t triangles;
    glm::vec3 min;
    glm::vec3 max;
};

// With s segments and r rings: a sphere has (s+1)(r+1) corners and 2s(r−1) triangles; a cylinder
// 2(s+1) side corners + 2(s+2) for its caps and 4s triangles; a capsule with c rings a cap has
// 2(c+1) rings of s+1 corners, one triangle a segment at each pole and two in each of the other
// 2c−1 bands; a box 24 corners and 12 triangles; a plane cut n ways (n+1)² and 2n².
const std::vector<Shape> kShapes = {
    {"box", [] { return Primitives::Box({2, 1, 4}); }, 24, 12, {-1, -0.5f, -2}, {1, 0.5f, 2}},
    {"sphere", [] { return Primitives::Sphere(0.5f, 12, 8); }, 13 * 9, 2 * 12 * 7, glm::vec3(-0.5f), glm::vec3(0.5f)},
    {"cylinder", [] { return Primitives::Cylinder(1.0f, 3.0f, 12); }, 2 * 13 + 2 * 14, 4 * 12, {-1, -1.5f, -1}, {1, 1.5f, 1}},
    {"capsule", [] { return Primitives::Capsule(0.5f, 3.0f, 8, 4); }, 10 * 9, 2 * 8 + 2 * 8 * (2 * 4 - 1), {-0.5f, -1.5f, -0.5f},
     {0.5f, 1.5f, 0.5f}},
    {"plane", [] { return Primitives::Plane(6.0f, 4.0f, 3); }, 16, 18, {-3, 0, -2}, {3, 0, 2}},
};

}  // namespace

TEST(PrimitivesTest, EachShapeHasItsCornersTrianglesAndBounds) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        const Mesh mesh = shape.make();
        EXPECT_EQ(mesh.vertices().size(), shape.vertices);
        EXPECT_EQ(mesh.triangleCount(), shape.triangles);
        const Bounds box = mesh.bounds();
        // The bounds must be reached, not merely kept within. Evenly spaced corners touch both
        // ends of x and z only when the segment count divides by four, as the table's 12 and 8 do.
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(box.min[axis], shape.min[axis], 1e-5f) << "axis " << axis;
            EXPECT_NEAR(box.max[axis], shape.max[axis], 1e-5f) << "axis " << axis;
        }
    }
}

TEST(PrimitivesTest, NormalsAreUnitLengthAndTrianglesFaceTheWayTheirNormalsDo) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        const Mesh mesh = shape.make();
        for (const Vertex& corner : mesh.vertices()) {
            EXPECT_NEAR(glm::length(corner.normal), 1.0f, 1e-5f);
            EXPECT_GE(corner.uv.x, 0.0f);
            EXPECT_LE(corner.uv.x, 1.0f);
            EXPECT_GE(corner.uv.y, 0.0f);
            EXPECT_LE(corner.uv.y, 1.0f);
        }
        const auto& v = mesh.vertices();
        const auto& i = mesh.indices();
        for (size_t t = 0; t < i.size(); t += 3) {
            const glm::vec3 front = glm::cross(v[i[t + 1]].position - v[i[t]].position, v[i[t + 2]].position - v[i[t]].position);
            // The cross product's length is twice the triangle's area, so zero means two corners
            // coincide or all three lie in a line. Such a triangle has no direction to test below,
            // hence the assert.
            ASSERT_GT(glm::length(front), 0.0f) << "triangle " << t / 3 << " has no area";
            // Only the sign of the dot product counts, so the three normals are summed without
            // being normalised.
            const glm::vec3 normals = v[i[t]].normal + v[i[t + 1]].normal + v[i[t + 2]].normal;
            EXPECT_GT(glm::dot(front, normals), 0.0f) << "triangle " << t / 3 << " faces inward";
        }
    }
}

TEST(PrimitivesTest, CurvedNormalsPointStraightOutOfTheSurface) {
    const Mesh sphere = Primitives::Sphere(2.0f, 16, 10);
    for (const Vertex& corner : sphere.vertices()) {
        EXPECT_NEAR(glm::length(corner.position), 2.0f, 1e-5f);
        EXPECT_NEAR(glm::dot(corner.normal, glm::normalize(corner.position)), 1.0f, 1e-4f);
    }
    const Mesh capsule = Primitives::Capsule(0.5f, 2.0f, 12, 6);
    for (const Vertex& corner : capsule.vertices()) {
        // Height 2 less two radii of 0.5 leaves a straight part from y −0.5 to 0.5. A corner at y
        // 0.9 is measured from the cap's centre at 0.5, one at y 0.2 from the axis at its own
        // height.
        const glm::vec3 axisPoint{0.0f, glm::clamp(corner.position.y, -0.5f, 0.5f), 0.0f};
        EXPECT_NEAR(glm::length(corner.position - axisPoint), 0.5f, 1e-5f);
        EXPECT_NEAR(glm::dot(corner.normal, glm::normalize(corner.position - axisPoint)), 1.0f, 1e-4f);
    }
}

TEST(PrimitivesTest, ACapsuleNoTallerThanTwoRadiiIsASphere) {
    // The height of 0.4 is less than the two caps' 1.0, so the caps win: y reaches ±0.5 and not
    // ±0.2.
    const Mesh capsule = Primitives::Capsule(0.5f, 0.4f, 8, 4);
    EXPECT_NEAR(capsule.bounds().max.y, 0.5f, 1e-5f);
    EXPECT_NEAR(capsule.bounds().min.y, -0.5f, 1e-5f);
}
