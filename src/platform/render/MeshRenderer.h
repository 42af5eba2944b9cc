#pragma once

#include "platform/render/Material.h"
#include "platform/scene/Component.h"

#include <memory>

namespace KorvEngine {

class MeshFilter;

// Draws the mesh of its object's MeshFilter with a shared material, placed by the object's
// world transform, while it is enabled and its object active.
class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Material> material) : _sharedMaterial(std::move(material)) {}

    // The material, shared with every renderer that uses it (null: drawn plain white).
    const std::shared_ptr<Material>& sharedMaterial() const { return _sharedMaterial; }
    // Draws with another shared material.
    void SetSharedMaterial(std::shared_ptr<Material> material) {
        _sharedMaterial = std::move(material);
        _ownsMaterial = false;
    }
    // The material of this renderer alone: the first call gives it a copy of the shared one,
    // so changing it changes no other object.
    Material& material();
    // The filter whose mesh it draws, or null when its object has none.
    MeshFilter* meshFilter() const;

private:
    std::shared_ptr<Material> _sharedMaterial;
    bool _ownsMaterial = false;
};

}  // namespace KorvEngine
