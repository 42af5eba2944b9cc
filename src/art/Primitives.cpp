#include "art/Primitives.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

using KorvEngine::Mesh;
using KorvEngine::Vertex;

namespace KorvArt {
namespace {

// Corners and triangles as they are being made.
struct Builder {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;

    uint32_t Add(glm::vec3 position, glm::vec3 normal, glm::vec2 uv) {
        vertices.push_back({position, normal, glm::vec4(1.0f), uv});
        return static_cast<uint32_t>(vertices.size() - 1);
    }
    // A triangle, turned so its front faces along the given outward direction.
    void Triangle(uint32_t a, uint32_t b, uint32_t c, glm::vec3 outward) {
        const glm::vec3 front = glm::cross(vertices[b].position - vertices[a].position,
                                           vertices[c].position - vertices[a].position);
        if (glm::dot(front, outward) < 0.0f) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }
    // A quad of corners a b c d going round, as two triangles facing outward.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d, glm::vec3 outward) {
        Triangle(a, b, c, outward);
        Triangle(a, c, d, outward);
    }
    Mesh Finish() { return Mesh(std::move(vertices), std::move(indices)); }
};

// A point of the unit circle in the x–z plane at fraction t of the way round.
glm::vec3 Around(float t) {
    const float angle = t * glm::two_pi<float>();
    return {std::cos(angle), 0.0f, std::sin(angle)};
}

// Rows of corners around the y axis, joined into quads: each row is (height, radius, normal's
// up part, v); the normal's sideways part is the radius's share.
struct Ring {
    float y;
    float radius;
    glm::vec2 normal;  // (outward, up) in the plane through the axis, unit length
    float v;
};

void Lathe(Builder& builder, const std::vector<Ring>& rings, int segments) {
    const auto first = static_cast<uint32_t>(builder.vertices.size());
    const auto columns = static_cast<uint32_t>(segments + 1);
    for (const Ring& ring : rings) {
        for (int column = 0; column <= segments; ++column) {
            const float u = static_cast<float>(column) / static_cast<float>(segments);
            const glm::vec3 out = Around(u);
            const glm::vec3 normal = out * ring.normal.x + glm::vec3(0.0f, ring.normal.y, 0.0f);
            builder.Add(out * ring.radius + glm::vec3(0.0f, ring.y, 0.0f), normal, {u, ring.v});
        }
    }
    for (uint32_t row = 0; row + 1 < rings.size(); ++row) {
        const bool flat = rings[row].y == rings[row + 1].y && rings[row].radius == rings[row + 1].radius;
        if (flat) continue;  // two rings in one place (a capsule with no body) make no surface
        for (uint32_t column = 0; column < static_cast<uint32_t>(segments); ++column) {
            const uint32_t a = first + row * columns + column;
            const uint32_t b = a + 1;
            const uint32_t c = a + columns + 1;
            const uint32_t d = a + columns;
            const glm::vec3 outward = builder.vertices[a].normal + builder.vertices[b].normal +
                                      builder.vertices[c].normal + builder.vertices[d].normal;
            // A quad that shrinks to a point at a pole is one triangle.
            if (rings[row].radius <= 0.0f) {
                builder.Triangle(a, c, d, outward);
            } else if (rings[row + 1].radius <= 0.0f) {
                builder.Triangle(a, b, c, outward);
            } else {
                builder.Quad(a, b, c, d, outward);
            }
        }
    }
}

// A flat disc at height y facing up (+1) or down (−1).
void Cap(Builder& builder, float y, float radius, float facing, int segments) {
    const glm::vec3 normal{0.0f, facing, 0.0f};
    const uint32_t centre = builder.Add({0.0f, y, 0.0f}, normal, {0.5f, 0.5f});
    const auto first = static_cast<uint32_t>(builder.vertices.size());
    for (int column = 0; column <= segments; ++column) {
        const glm::vec3 out = Around(static_cast<float>(column) / static_cast<float>(segments));
        builder.Add(out * radius + glm::vec3(0.0f, y, 0.0f), normal, glm::vec2(0.5f) + glm::vec2(out.x, out.z) * 0.5f);
    }
    for (uint32_t column = 0; column < static_cast<uint32_t>(segments); ++column) {
        builder.Triangle(centre, first + column, first + column + 1, normal);
    }
}

// The rings of a half sphere of this radius around a centre height, from its equator to its pole
// (upper) or from its pole to its equator (lower), with v mapped into vFrom…vTo.
std::vector<Ring> HalfSphereRings(float radius, float centreY, int rings, bool upper, float vFrom, float vTo) {
    std::vector<Ring> result;
    for (int ring = 0; ring <= rings; ++ring) {
        const float t = static_cast<float>(ring) / static_cast<float>(rings);
        const float latitude = upper ? t * glm::half_pi<float>() : (t - 1.0f) * glm::half_pi<float>();
        const glm::vec2 normal{std::cos(latitude), std::sin(latitude)};
        const float radiusHere = ring == (upper ? rings : 0) ? 0.0f : radius * normal.x;
        result.push_back({centreY + radius * normal.y, radiusHere, normal, vFrom + (vTo - vFrom) * t});
    }
    return result;
}

}  // namespace

Mesh Primitives::Box(glm::vec3 size) {
    Builder builder;
    const glm::vec3 half = size * 0.5f;
    // Each face: its outward normal and two edge directions spanning it.
    const glm::vec3 faces[6][3] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    };
    for (const auto& face : faces) {
        const glm::vec3 normal = face[0];
        const glm::vec3 across = face[1] * half;
        const glm::vec3 up = face[2] * half;
        const glm::vec3 centre = normal * half;
        const uint32_t a = builder.Add(centre - across - up, normal, {0, 0});
        const uint32_t b = builder.Add(centre + across - up, normal, {1, 0});
        const uint32_t c = builder.Add(centre + across + up, normal, {1, 1});
        const uint32_t d = builder.Add(centre - across + up, normal, {0, 1});
        builder.Quad(a, b, c, d, normal);
    }
    return builder.Finish();
}

Mesh Primitives::Sphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    std::vector<Ring> rows;
    for (int ring = 0; ring <= rings; ++ring) {
        const float v = static_cast<float>(ring) / static_cast<float>(rings);
        const float latitude = (v - 0.5f) * glm::pi<float>();
        const glm::vec2 normal{std::cos(latitude), std::sin(latitude)};
        const bool pole = ring == 0 || ring == rings;
        rows.push_back({radius * normal.y, pole ? 0.0f : radius * normal.x, pole ? glm::vec2(0.0f, normal.y) : normal, v});
    }
    Builder builder;
    Lathe(builder, rows, segments);
    return builder.Finish();
}

Mesh Primitives::Cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    const float half = height * 0.5f;
    Builder builder;
    Lathe(builder, {{-half, radius, {1.0f, 0.0f}, 0.0f}, {half, radius, {1.0f, 0.0f}, 1.0f}}, segments);
    Cap(builder, half, radius, 1.0f, segments);
    Cap(builder, -half, radius, -1.0f, segments);
    return builder.Finish();
}

Mesh Primitives::Capsule(float radius, float height, int segments, int capRings) {
    segments = std::max(segments, 3);
    capRings = std::max(capRings, 2);
    const float body = std::max(height - 2.0f * radius, 0.0f) * 0.5f;
    const float total = body * 2.0f + radius * 2.0f;
    const float vLow = total > 0.0f ? radius / total : 0.5f;
    std::vector<Ring> rows = HalfSphereRings(radius, -body, capRings, false, 0.0f, vLow);
    const std::vector<Ring> upper = HalfSphereRings(radius, body, capRings, true, 1.0f - vLow, 1.0f);
    rows.insert(rows.end(), upper.begin(), upper.end());
    Builder builder;
    Lathe(builder, rows, segments);
    return builder.Finish();
}

Mesh Primitives::Plane(float width, float depth, int subdivisions) {
    subdivisions = std::max(subdivisions, 1);
    const auto columns = static_cast<uint32_t>(subdivisions + 1);
    const glm::vec3 up{0.0f, 1.0f, 0.0f};
    Builder builder;
    for (int row = 0; row <= subdivisions; ++row) {
        for (int column = 0; column <= subdivisions; ++column) {
            const glm::vec2 uv{static_cast<float>(column) / static_cast<float>(subdivisions),
                               static_cast<float>(row) / static_cast<float>(subdivisions)};
            builder.Add({(uv.x - 0.5f) * width, 0.0f, (uv.y - 0.5f) * depth}, up, uv);
        }
    }
    for (uint32_t row = 0; row < static_cast<uint32_t>(subdivisions); ++row) {
        for (uint32_t column = 0; column < static_cast<uint32_t>(subdivisions); ++column) {
            const uint32_t a = row * columns + column;
            builder.Quad(a, a + 1, a + columns + 1, a + columns, up);
        }
    }
    return builder.Finish();
}

}  // namespace KorvArt
