#include "platform/render/Mesh.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <atomic>

namespace KorvEngine {
namespace {

std::atomic<uint64_t> s_nextMeshId{1};

}  // namespace

Mesh::Mesh() : _id(s_nextMeshId.fetch_add(1)) {}

Mesh::Mesh(std::vector<Vertex> vertices, std::vector<uint32_t> indices) : Mesh() {
    SetGeometry(std::move(vertices), std::move(indices));
}

bool Mesh::SetGeometry(std::vector<Vertex> vertices, std::vector<uint32_t> indices) {
    if (!Valid(vertices, indices)) {
        Log::Warning("A mesh of {} corners cannot take {} indices; it keeps its shape", vertices.size(),
                     indices.size());
        return false;
    }
    _vertices = std::move(vertices);
    _indices = std::move(indices);
    ++_version;
    return true;
}

void Mesh::SetColor(const glm::vec4& color) {
    for (Vertex& vertex : _vertices) vertex.color = color;
    ++_version;
}

Bounds Mesh::bounds() const {
    if (_vertices.empty()) return {};
    Bounds box{_vertices.front().position, _vertices.front().position};
    for (const Vertex& vertex : _vertices) {
        box.min = glm::min(box.min, vertex.position);
        box.max = glm::max(box.max, vertex.position);
    }
    return box;
}

bool Mesh::Valid(const std::vector<Vertex>& vertices, const std::vector<uint32_t>& indices) {
    if (indices.size() % 3 != 0) return false;
    return std::all_of(indices.begin(), indices.end(), [&](uint32_t index) { return index < vertices.size(); });
}

}  // namespace KorvEngine
