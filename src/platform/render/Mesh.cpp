/*
 * Keeps a mesh's corners, triangles and optional skin consistent with each other. SetGeometry,
 * ReplaceCorners and SetSkin check their input before touching a member, so a refused call leaves
 * the shape, skin and version as they were. An accepted change raises the version, which is how
 * the GL renderer knows to upload again.
 */
#include "platform/render/Mesh.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <atomic>

namespace KorvEngine {
namespace {

std::atomic<uint64_t> s_nextMeshId{1};

}  // namespace

Mesh::Mesh() : _id(s_nextMeshId.fetch_add(1)) {}

// Refused geometry leaves an empty mesh that still has its own id.
Mesh::Mesh(std::vector<Vertex> vertices, std::vector<uint32_t> indices) : Mesh() {
    SetGeometry(std::move(vertices), std::move(indices));
}

bool Mesh::SetGeometry(std::vector<Vertex> vertices, std::vector<uint32_t> indices) {
    if (!Valid(vertices, indices)) {
        Log::Warning("A mesh of {} corners cannot take {} indices; it keeps its shape", vertices.size(),
                     indices.size());
        return false;
    }
    // Weights are matched to corners by position in the list, so a skin survives new geometry only
    // when the corner count stays the same.
    if (skinned() && vertices.size() != _boneWeights.size()) {
        Log::Warning("A skinned mesh of {} corners got {} corners; it follows no bones now", _boneWeights.size(),
                     vertices.size());
        _boneWeights.clear();
        _bindPoses.clear();
    }
    _vertices = std::move(vertices);
    _indices = std::move(indices);
    ++_version;
    return true;
}

bool Mesh::ReplaceCorners(const std::vector<Vertex>& vertices) {
    if (vertices.size() != _vertices.size()) {
        Log::Warning("A mesh of {} corners cannot take {} new corners; it keeps its shape", _vertices.size(),
                     vertices.size());
        return false;
    }
    // With the count unchanged, the existing indices and bone weights still fit.
    std::copy(vertices.begin(), vertices.end(), _vertices.begin());
    ++_version;
    return true;
}

bool Mesh::SetSkin(std::vector<BoneWeight> weights, std::vector<glm::mat4> bindPoses) {
    if (const char* problem = SkinProblem(_vertices.size(), weights, bindPoses)) {
        Log::Warning("A mesh of {} corners cannot take a skin of {} weights and {} bones ({}); it keeps its skin",
                     _vertices.size(), weights.size(), bindPoses.size(), problem);
        return false;
    }
    _boneWeights = std::move(weights);
    _bindPoses = std::move(bindPoses);
    ++_version;
    return true;
}

void Mesh::SetColor(const glm::vec4& color) {
    for (Vertex& vertex : _vertices) vertex.color = color;
    ++_version;
}

Bounds Mesh::bounds() const {
    if (_vertices.empty()) return {};
    // Starting from a real corner rather than zero keeps the origin out of the box: corners from 2
    // to 5 give 2 to 5, not 0 to 5.
    Bounds box{_vertices.front().position, _vertices.front().position};
    for (const Vertex& vertex : _vertices) {
        box.min = glm::min(box.min, vertex.position);
        box.max = glm::max(box.max, vertex.position);
    }
    return box;
}

// Returns the first rule the skin breaks, as text for the warning, or null when it can be taken.
const char* Mesh::SkinProblem(size_t cornerCount, const std::vector<BoneWeight>& weights,
                              const std::vector<glm::mat4>& bindPoses) {
    if (weights.empty() && bindPoses.empty()) return nullptr;
    if (weights.size() != cornerCount) return "one weight per corner is needed";
    if (bindPoses.empty()) return "no bind poses";
    // The skinned vertex shader's uBones array has 48 places, the same as kMaxBones, so the two
    // must change together.
    if (bindPoses.size() > kMaxBones) return "too many bones";
    for (const BoneWeight& weight : weights) {
        for (int i = 0; i < 4; ++i) {
            if (weight.weights[i] < 0.0f) return "a negative weight";
            // An index with zero weight may hold any value; with 3 bind poses, index 7 is refused
            // only if its weight is above zero.
            if (weight.weights[i] > 0.0f && weight.bones[i] >= bindPoses.size()) return "a bone index past the bones";
        }
    }
    return nullptr;
}

bool Mesh::Valid(const std::vector<Vertex>& vertices, const std::vector<uint32_t>& indices) {
    if (indices.size() % 3 != 0) return false;
    // With no indices this is true, so a mesh without triangles is accepted.
    return std::all_of(indices.begin(), indices.end(), [&](uint32_t index) { return index < vertices.size(); });
}

}  // namespace KorvEngine
