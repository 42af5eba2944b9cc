/*
 * Places a skinned mesh on the CPU: bone transforms and bind poses combine into mesh-to-world
 * matrices, which SkinnedCorner then blends for one vertex.
 */
#include "platform/render/SkinnedMeshRenderer.h"

#include "platform/render/Skinning.h"
#include "platform/scene/GameObject.h"

namespace KorvEngine {

void SkinnedMeshRenderer::BoneMatrices(std::vector<glm::mat4>& into) const {
    into.clear();
    if (_sharedMesh == nullptr) return;
    const glm::mat4 rest = transform().localToWorldMatrix();
    const std::vector<glm::mat4>& bindPoses = _sharedMesh->bindPoses();
    // The list follows the bind poses, not the bones, so bone indices stay aligned: with 3 bind
    // poses and 2 bones, entry 2 is rest.
    for (size_t i = 0; i < bindPoses.size(); ++i) {
        const GameObject* bone = i < _bones.size() ? _bones[i].get() : nullptr;
        into.push_back(bone ? bone->transform().localToWorldMatrix() * bindPoses[i] : rest);
    }
}

glm::vec3 SkinnedMeshRenderer::SkinnedCorner(size_t corner) const {
    const glm::mat4 rest = transform().localToWorldMatrix();
    // Without a mesh or such a corner the answer is the object's own position, the matrix's
    // translation column.
    if (_sharedMesh == nullptr || corner >= _sharedMesh->vertices().size()) return glm::vec3(rest[3]);
    const glm::vec3 point = _sharedMesh->vertices()[corner].position;
    if (!_sharedMesh->skinned()) return glm::vec3(rest * glm::vec4(point, 1.0f));
    std::vector<glm::mat4> matrices;
    BoneMatrices(matrices);
    return Skinning::SkinPoint(point, _sharedMesh->boneWeights()[corner], matrices, rest);
}

}  // namespace KorvEngine
