#pragma once

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace KorvEngine {

class GameObject;

// Draws a skinned mesh that bends with a skeleton: each corner follows the bones its weights
// name (rigid on one bone or blended over up to four), the bones being scene objects anywhere in
// the scene (a character's rig). The GPU does the skinning; BoneMatrices gives what it is sent.
class SkinnedMeshRenderer : public Component {
public:
    SkinnedMeshRenderer() = default;
    SkinnedMeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
        : _sharedMesh(std::move(mesh)), _sharedMaterial(std::move(material)) {}

    // The skinned shape, shared with every renderer that shows it (null: nothing to show).
    const std::shared_ptr<Mesh>& sharedMesh() const { return _sharedMesh; }
    // Shows another shape.
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { _sharedMesh = std::move(mesh); }
    // The material, shared with every renderer that uses it (null: drawn plain white).
    const std::shared_ptr<Material>& sharedMaterial() const { return _sharedMaterial; }
    // Draws with another shared material.
    void SetSharedMaterial(std::shared_ptr<Material> material) { _sharedMaterial = std::move(material); }
    // The bones the corners follow, in the order of the mesh's bone indices; an empty entry (or a
    // destroyed bone) leaves its corners in their rest place on this renderer's object.
    const std::vector<Ref<GameObject>>& bones() const { return _bones; }
    // Follows other bones (a part bound to a character's rig).
    void SetBones(std::vector<Ref<GameObject>> bones) { _bones = std::move(bones); }
    // Per bind pose of the mesh, the matrix from the mesh's space to the world as the bones stand
    // now, into a caller's list (reusing its storage); a missing bone gives this object's own placement.
    void BoneMatrices(std::vector<glm::mat4>& into) const;
    // Where a corner of the mesh is in the world now (as the GPU draws it).
    glm::vec3 SkinnedCorner(size_t corner) const;

private:
    std::shared_ptr<Mesh> _sharedMesh;
    std::shared_ptr<Material> _sharedMaterial;
    std::vector<Ref<GameObject>> _bones;
};

}  // namespace KorvEngine
