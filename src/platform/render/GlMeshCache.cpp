/*
 * Keeps GL buffers in step with the meshes they were made from, one entry per mesh id. Draw goes
 * through Bind, which creates the GL objects on first use and uploads again when the mesh's
 * version differs from the entry's. Bind and BoundsOf stamp the entry with the current frame, and
 * EndFrame measures from that stamp to decide what to free.
 */
#include "platform/render/GlMeshCache.h"

#include "platform/render/Mesh.h"

#include <cstddef>

namespace KorvEngine {
namespace {

void VertexAttribute(GLuint location, GLint components, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offset));
}

}  // namespace

GlMeshCache::~GlMeshCache() {
    for (auto& [id, entry] : _meshes) Free(entry);
}

long long GlMeshCache::Draw(const Mesh& mesh) {
    const GLsizei indexCount = Bind(mesh);
    if (indexCount <= 0) return 0;
    // The null pointer is an offset of 0 into the index buffer held by the vertex array that Bind
    // left bound.
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
    return indexCount / 3;
}

GLsizei GlMeshCache::Bind(const Mesh& mesh) {
    Entry& entry = _meshes[mesh.id()];
    if (entry.vertexArray == 0) Create(entry);
    // Has to come before Upload: the index buffer binding and the attribute setup belong to the
    // vertex array, and Upload and UploadSkin change whichever one is bound.
    glBindVertexArray(entry.vertexArray);
    if (entry.version != mesh.version()) Upload(mesh, entry);
    entry.lastUsed = _frame;
    return entry.indexCount;
}

const GlMeshCache::Sphere& GlMeshCache::BoundsOf(const Mesh& mesh) {
    Entry& entry = _meshes[mesh.id()];
    entry.lastUsed = _frame;  // a mesh out of view this frame keeps its buffers for when it comes back
    if (entry.boundsVersion != mesh.version()) {
        const Bounds box = mesh.bounds();
        // Half the box's diagonal reaches its corners: a box of 2 x 2 x 2 gets a radius of about
        // 1.73.
        entry.bounds = {box.center(), glm::length(box.size()) * 0.5f};
        entry.boundsVersion = mesh.version();
    }
    return entry.bounds;
}

void GlMeshCache::EndFrame() {
    ++_frame;
    for (auto item = _meshes.begin(); item != _meshes.end();) {
        // A mesh last used in frame 10 is freed when _frame reaches 131, at the end of its 120th
        // unused frame.
        if (_frame - item->second.lastUsed <= kFramesKeptUnused) {
            ++item;
            continue;
        }
        Free(item->second);
        item = _meshes.erase(item);
    }
}

// Attribute locations: 0 position, 1 normal, 2 colour, 3 texture coordinate.
void GlMeshCache::Create(Entry& entry) {
    glGenVertexArrays(1, &entry.vertexArray);
    glGenBuffers(1, &entry.vertexBuffer);
    glGenBuffers(1, &entry.indexBuffer);
    glBindVertexArray(entry.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indexBuffer);
    VertexAttribute(0, 3, offsetof(Vertex, position));
    VertexAttribute(1, 3, offsetof(Vertex, normal));
    VertexAttribute(2, 4, offsetof(Vertex, color));
    VertexAttribute(3, 2, offsetof(Vertex, uv));
}

void GlMeshCache::Upload(const Mesh& mesh, Entry& entry) {
    glBindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(Vertex)),
                 mesh.vertices().data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(uint32_t)),
                 mesh.indices().data(), GL_STATIC_DRAW);
    entry.indexCount = static_cast<GLsizei>(mesh.indices().size());
    entry.version = mesh.version();
    UploadSkin(mesh, entry);
}

// Attribute locations of a skinned mesh: 4 bone indices, 5 bone weights, from a buffer of their own
// (a plain mesh has neither and its corners stay as small as before).
void GlMeshCache::UploadSkin(const Mesh& mesh, Entry& entry) {
    if (!mesh.skinned()) {
        if (entry.skinBuffer == 0) return;
        // The mesh was skinned before and is plain now, so both attributes are switched off before
        // the buffer they read from is deleted.
        glDisableVertexAttribArray(4);
        glDisableVertexAttribArray(5);
        glDeleteBuffers(1, &entry.skinBuffer);
        entry.skinBuffer = 0;
        return;
    }
    if (entry.skinBuffer == 0) glGenBuffers(1, &entry.skinBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, entry.skinBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.boneWeights().size() * sizeof(BoneWeight)),
                 mesh.boneWeights().data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(4);
    glVertexAttribIPointer(4, 4, GL_UNSIGNED_INT, sizeof(BoneWeight), reinterpret_cast<const void*>(offsetof(BoneWeight, bones)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, sizeof(BoneWeight),
                          reinterpret_cast<const void*>(offsetof(BoneWeight, weights)));
}

// An entry that only BoundsOf has touched still holds the name 0 here, which the glDelete calls
// ignore.
void GlMeshCache::Free(Entry& entry) {
    glDeleteBuffers(1, &entry.vertexBuffer);
    glDeleteBuffers(1, &entry.indexBuffer);
    if (entry.skinBuffer != 0) glDeleteBuffers(1, &entry.skinBuffer);
    glDeleteVertexArrays(1, &entry.vertexArray);
}

}  // namespace KorvEngine
