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

void GlMeshCache::Draw(const Mesh& mesh) {
    Entry& entry = _meshes[mesh.id()];
    if (entry.vertexArray == 0) Create(entry);
    glBindVertexArray(entry.vertexArray);
    if (entry.version != mesh.version()) Upload(mesh, entry);
    entry.lastUsed = _frame;
    if (entry.indexCount > 0) glDrawElements(GL_TRIANGLES, entry.indexCount, GL_UNSIGNED_INT, nullptr);
}

void GlMeshCache::EndFrame() {
    ++_frame;
    for (auto item = _meshes.begin(); item != _meshes.end();) {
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
}

void GlMeshCache::Free(Entry& entry) {
    glDeleteBuffers(1, &entry.vertexBuffer);
    glDeleteBuffers(1, &entry.indexBuffer);
    glDeleteVertexArrays(1, &entry.vertexArray);
}

}  // namespace KorvEngine
