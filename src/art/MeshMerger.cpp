#include "art/MeshMerger.h"

#include "art/Primitives.h"

#include <glm/gtc/matrix_transform.hpp>

namespace KorvArt {
namespace {

// The normal of a surface after placement: through the inverse transpose, so a stretched box
// keeps normals square to its faces; a flattened piece keeps its normal as it was.
glm::vec3 PlacedNormal(const glm::mat3& normalMatrix, const glm::vec3& normal) {
    const glm::vec3 placed = normalMatrix * normal;
    const float length = glm::length(placed);
    return length > 1e-8f ? placed / length : normal;
}

// Whether the placement mirrors the piece (an odd number of negative scales): its triangles must
// then be turned round to keep facing out.
bool Mirrors(const glm::mat4& placement) { return glm::determinant(glm::mat3(placement)) < 0.0f; }

}  // namespace

void MeshMerger::Add(const KorvEngine::Mesh& mesh, const glm::mat4& placement, const glm::vec4& tint,
                     const UvPlacement& uv) {
    const auto first = static_cast<uint32_t>(_vertices.size());
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(placement)));
    for (const KorvEngine::Vertex& corner : mesh.vertices()) {
        KorvEngine::Vertex placed = corner;
        placed.position = glm::vec3(placement * glm::vec4(corner.position, 1.0f));
        placed.normal = PlacedNormal(normalMatrix, corner.normal);
        placed.color = corner.color * tint;
        placed.uv = uv.offset + corner.uv * uv.scale;
        _vertices.push_back(placed);
    }
    const std::vector<uint32_t>& indices = mesh.indices();
    const bool mirrored = Mirrors(placement);
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        _indices.push_back(first + indices[i]);
        _indices.push_back(first + indices[mirrored ? i + 2 : i + 1]);
        _indices.push_back(first + indices[mirrored ? i + 1 : i + 2]);
    }
    ++_pieces;
}

void MeshMerger::AddBox(const glm::vec3& centre, const glm::vec3& size, const glm::vec4& tint, const UvPlacement& uv) {
    static const KorvEngine::Mesh unit = Primitives::Box(glm::vec3(1.0f));
    Add(unit, glm::scale(glm::translate(glm::mat4(1.0f), centre), size), tint, uv);
}

KorvEngine::Mesh MeshMerger::Build() const { return KorvEngine::Mesh(_vertices, _indices); }

}  // namespace KorvArt
