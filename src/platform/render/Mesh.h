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

    std::vector<Vertex> _vertices;
    std::vector<uint32_t> _indices;
    uint64_t _id;
    uint64_t _version = 1;
};

}  // namespace KorvEngine
