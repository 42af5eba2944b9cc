#pragma once

#include "platform/render/Mesh.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <vector>

namespace KorvArt {

// Where a piece's texture coordinates land on the shared texture: uv' = offset + uv × scale (a
// piece repeating its picture, or a piece painted from one corner of a picture it shares).
struct UvPlacement {
    glm::vec2 offset{0.0f};
    glm::vec2 scale{1.0f};
};

// Gathers placed, tinted copies of meshes into one mesh, so that scenery sharing a material (the
// stands, a fence segment's boards and rails) is drawn in one call instead of one per piece.
class MeshMerger {
public:
    // Adds a copy of the mesh moved, turned and scaled by placement, its corner colours
    // multiplied by the tint and its texture coordinates mapped by uv.
    void Add(const KorvEngine::Mesh& mesh, const glm::mat4& placement, const glm::vec4& tint = glm::vec4(1.0f),
             const UvPlacement& uv = {});
    // Adds a box of this size centred at this point, tinted (the common piece of scenery).
    void AddBox(const glm::vec3& centre, const glm::vec3& size, const glm::vec4& tint = glm::vec4(1.0f),
                const UvPlacement& uv = {});
    // The pieces so far as one mesh.
    KorvEngine::Mesh Build() const;
    // How many pieces were added.
    size_t pieceCount() const { return _pieces; }
    // How many corners the merged mesh has.
    size_t vertexCount() const { return _vertices.size(); }

private:
    std::vector<KorvEngine::Vertex> _vertices;
    std::vector<uint32_t> _indices;
    size_t _pieces = 0;
};

}  // namespace KorvArt
