#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace KorvEngine {

// One corner of a mesh: where it is, which way its surface faces, its colour and where it
// samples the texture.
struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec4 color{1.0f};
    glm::vec2 uv{0.0f};
};

// How one corner of a skinned mesh follows the bones: up to four indices into the mesh's bind
// poses (and the renderer's bones) with their weights. Weights that sum to zero leave the corner
// in its rest place on the renderer's object.
struct BoneWeight {
    glm::uvec4 bones{0u};
    glm::vec4 weights{0.0f};
};

// The smallest box around a mesh, in its own space.
struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    // The box's middle.
    glm::vec3 center() const { return (min + max) * 0.5f; }
    // The box's edge lengths.
    glm::vec3 size() const { return max - min; }
};

// A shape made of indexed triangles: three indices per triangle, in the order that makes
// (b − a) × (c − a) point out of its front side (in the game's left-handed world, y up and +z
// forward, that is clockwise seen from the front; the back is not drawn). Shared by every renderer that shows it; the GL renderer uploads
// it again whenever its version changes.
class Mesh {
public:
    Mesh();
    Mesh(std::vector<Vertex> vertices, std::vector<uint32_t> indices);

    // The corners.
    const std::vector<Vertex>& vertices() const { return _vertices; }
    // Three corner indices per triangle.
    const std::vector<uint32_t>& indices() const { return _indices; }
    // Replaces the whole shape; false (and a warning, nothing changed) when an index points past
    // the corners or the index count is not a multiple of three.
    bool SetGeometry(std::vector<Vertex> vertices, std::vector<uint32_t> indices);
    // Gives the corners new values in place, keeping the triangles (a surface bending frame by
    // frame without a new allocation); false (and a warning, nothing changed) when the count differs.
    bool ReplaceCorners(const std::vector<Vertex>& vertices);
    // Makes it a skinned mesh: one bone weight per corner and, per bone, the matrix that takes the
    // mesh's space to that bone's space in the rest pose; false (a warning, nothing changed) when
    // the counts do not match, a weighted index points past the bind poses or there are more than
    // kMaxBones. Empty lists make it a plain mesh again.
    bool SetSkin(std::vector<BoneWeight> weights, std::vector<glm::mat4> bindPoses);
    // One per corner when skinned, else empty.
    const std::vector<BoneWeight>& boneWeights() const { return _boneWeights; }
    // One per bone when skinned, else empty.
    const std::vector<glm::mat4>& bindPoses() const { return _bindPoses; }
    // Whether the shape follows bones.
    bool skinned() const { return !_boneWeights.empty(); }
    // The most bones one skinned mesh may follow (the GPU's bone array).
    static constexpr size_t kMaxBones = 48;
    // Tints every corner with one colour.
    void SetColor(const glm::vec4& color);
    // How many triangles it has.
    size_t triangleCount() const { return _indices.size() / 3; }
    // The box around its corners (all zero when it has none).
    Bounds bounds() const;

    // A number no other mesh of this run has (the renderer's cache key).
    uint64_t id() const { return _id; }
    // Grows with every change of the shape.
    uint64_t version() const { return _version; }

private:
    static bool Valid(const std::vector<Vertex>& vertices, const std::vector<uint32_t>& indices);
    static const char* SkinProblem(size_t cornerCount, const std::vector<BoneWeight>& weights,
                                   const std::vector<glm::mat4>& bindPoses);

    std::vector<Vertex> _vertices;
    std::vector<uint32_t> _indices;
    std::vector<BoneWeight> _boneWeights;
    std::vector<glm::mat4> _bindPoses;
    uint64_t _id;
    uint64_t _version = 1;
};

}  // namespace KorvEngine
