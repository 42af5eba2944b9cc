#include "art/GoalNetMesh.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace KorvArt {
namespace {

// How much a side net and the roof net follow the bones, next to the back net.
constexpr float kSideFreedom = 0.7f;
constexpr float kRoofFreedom = 0.5f;
// Points closer than this to a panel's plane count as lying on it.
constexpr float kOnPanel = 1e-4f;

float Arch(float t) { return std::max(0.0f, std::sin(glm::pi<float>() * std::clamp(t, 0.0f, 1.0f))); }

// One flat panel of the net: a corner and two edges, and which coordinates give its picture.
struct Panel {
    glm::vec3 corner;
    glm::vec3 edgeU;
    glm::vec3 edgeV;
};

struct Builder {
    std::vector<KorvEngine::Vertex> vertices;
    std::vector<KorvEngine::BoneWeight> weights;
    std::vector<uint32_t> indices;
};

int Squares(float length, float step) { return std::max(1, static_cast<int>(std::ceil(length / step - 1e-4f))); }

// The moving bones' shares of a point at this x: the two bones on either side of it by their rest
// x, linearly; beyond the outermost bone all goes to it.
glm::vec3 SharesAcross(float x, const std::array<float, 3>& boneX) {
    std::array<size_t, 3> order{0, 1, 2};
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return boneX[a] < boneX[b]; });
    glm::vec3 shares(0.0f);
    if (x <= boneX[order[0]]) {
        shares[static_cast<int>(order[0])] = 1.0f;
        return shares;
    }
    for (size_t i = 0; i + 1 < order.size(); ++i) {
        const float left = boneX[order[i]];
        const float right = boneX[order[i + 1]];
        if (x <= right) {
            const float t = right > left ? (x - left) / (right - left) : 1.0f;
            shares[static_cast<int>(order[i])] = 1.0f - t;
            shares[static_cast<int>(order[i + 1])] = t;
            return shares;
        }
    }
    shares[static_cast<int>(order[2])] = 1.0f;
    return shares;
}

void AddPanel(Builder& builder, const Panel& panel, const GoalNetShape& shape, const std::array<float, 3>& boneX) {
    const int columns = Squares(glm::length(panel.edgeU), shape.step);
    const int rows = Squares(glm::length(panel.edgeV), shape.step);
    const auto first = static_cast<uint32_t>(builder.vertices.size());
    const glm::vec3 normal = glm::normalize(glm::cross(panel.edgeU, panel.edgeV));
    for (int row = 0; row <= rows; ++row) {
        for (int column = 0; column <= columns; ++column) {
            const float s = static_cast<float>(column) / static_cast<float>(columns);
            const float t = static_cast<float>(row) / static_cast<float>(rows);
            const glm::vec3 point = panel.corner + panel.edgeU * s + panel.edgeV * t;
            const glm::vec2 uv{s * glm::length(panel.edgeU) / shape.cell, t * glm::length(panel.edgeV) / shape.cell};
            builder.vertices.push_back({point, normal, glm::vec4(1.0f), uv});
            const float freedom = GoalNetMesh::Freedom(shape, point);
            const glm::vec3 shares = SharesAcross(point.x, boneX) * freedom;
            builder.weights.push_back({glm::uvec4(0u, 1u, 2u, 3u), glm::vec4(1.0f - freedom, shares)});
        }
    }
    const auto stride = static_cast<uint32_t>(columns + 1);
    for (uint32_t row = 0; row < static_cast<uint32_t>(rows); ++row) {
        for (uint32_t column = 0; column < static_cast<uint32_t>(columns); ++column) {
            const uint32_t a = first + row * stride + column;
            const uint32_t b = a + 1;
            const uint32_t c = a + stride + 1;
            const uint32_t d = a + stride;
            // Both sides: the net is seen from the pitch and, through its other panels, from behind.
            builder.indices.insert(builder.indices.end(), {a, b, c, a, c, d, a, c, b, a, d, c});
        }
    }
}

}  // namespace

float GoalNetMesh::Freedom(const GoalNetShape& shape, const glm::vec3& point) {
    const float across = Arch((point.x + shape.halfWidth) / (2.0f * shape.halfWidth));
    const float up = Arch(point.y / shape.height);
    const float back = Arch(point.z / shape.depth);
    if (std::abs(point.z - shape.depth) < kOnPanel) return across * up;
    if (std::abs(point.y - shape.height) < kOnPanel) return across * back * kRoofFreedom;
    if (std::abs(std::abs(point.x) - shape.halfWidth) < kOnPanel) return back * up * kSideFreedom;
    return 0.0f;
}

KorvEngine::Mesh GoalNetMesh::Build(const GoalNetShape& shape, const std::array<glm::mat4, kBones>& boneRest) {
    const std::array<float, 3> boneX{boneRest[1][3].x, boneRest[2][3].x, boneRest[3][3].x};
    const float w = shape.halfWidth;
    const float h = shape.height;
    const float d = shape.depth;
    Builder builder;
    AddPanel(builder, {{-w, 0.0f, d}, {2.0f * w, 0.0f, 0.0f}, {0.0f, h, 0.0f}}, shape, boneX);   // back
    AddPanel(builder, {{-w, h, 0.0f}, {2.0f * w, 0.0f, 0.0f}, {0.0f, 0.0f, d}}, shape, boneX);   // roof
    AddPanel(builder, {{-w, 0.0f, 0.0f}, {0.0f, 0.0f, d}, {0.0f, h, 0.0f}}, shape, boneX);       // left side
    AddPanel(builder, {{w, 0.0f, 0.0f}, {0.0f, 0.0f, d}, {0.0f, h, 0.0f}}, shape, boneX);        // right side
    KorvEngine::Mesh mesh(std::move(builder.vertices), std::move(builder.indices));
    std::vector<glm::mat4> bindPoses;
    for (const glm::mat4& rest : boneRest) bindPoses.push_back(glm::inverse(rest));
    mesh.SetSkin(std::move(builder.weights), std::move(bindPoses));
    return mesh;
}

}  // namespace KorvArt
