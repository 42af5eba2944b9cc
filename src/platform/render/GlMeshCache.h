#pragma once

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include <cstdint>
#include <unordered_map>

namespace KorvEngine {

class Mesh;

// The GL vertex and index buffers of the meshes a frame draws: uploaded on first use, again when
// a mesh's version changes, and freed once no frame has used them for a while. Needs a current
// GL context for its whole life.
class GlMeshCache {
public:
    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // A ball around a mesh's corners, in its own space.
    struct Sphere {
        glm::vec3 centre{0.0f};
        float radius = 0.0f;
    };

    // Draws a mesh's triangles with the program in use (uploading it first when needed); how
    // many triangles it drew.
    long long Draw(const Mesh& mesh);
    // Binds a mesh's vertex array for drawing (uploading it first when needed); how many indices
    // it has.
    GLsizei Bind(const Mesh& mesh);
    // The ball around a mesh's corners (worked out again only when the mesh changes).
    const Sphere& BoundsOf(const Mesh& mesh);
    // Frees the buffers no frame has used for a while (call once a frame).
    void EndFrame();

    // How many frames a mesh's buffers may go unused before they are freed.
    static constexpr uint64_t kFramesKeptUnused = 120;

private:
    struct Entry {
        GLuint vertexArray = 0;
        GLuint vertexBuffer = 0;
        GLuint indexBuffer = 0;
        GLuint skinBuffer = 0;  // bone indices and weights of a skinned mesh, else 0
        GLsizei indexCount = 0;
        uint64_t version = 0;
        uint64_t lastUsed = 0;
        Sphere bounds;
        uint64_t boundsVersion = UINT64_MAX;  // the mesh version the bounds are of
    };

    static void Create(Entry& entry);
    static void Upload(const Mesh& mesh, Entry& entry);
    static void UploadSkin(const Mesh& mesh, Entry& entry);
    static void Free(Entry& entry);

    std::unordered_map<uint64_t, Entry> _meshes;  // by mesh id
    uint64_t _frame = 0;
};

}  // namespace KorvEngine
