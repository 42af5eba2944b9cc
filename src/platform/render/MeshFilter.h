#pragma once

#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

#include <memory>

namespace KorvEngine {

// Holds the shape its object shows; a MeshRenderer on the same object draws it.
class MeshFilter : public Component {
public:
    MeshFilter() = default;
    explicit MeshFilter(std::shared_ptr<Mesh> mesh) : _sharedMesh(std::move(mesh)) {}

    // The shape, shared with every other filter that shows it (null: nothing to show).
    const std::shared_ptr<Mesh>& sharedMesh() const { return _sharedMesh; }
    // Shows another shape.
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { _sharedMesh = std::move(mesh); }

private:
    std::shared_ptr<Mesh> _sharedMesh;
};

}  // namespace KorvEngine
