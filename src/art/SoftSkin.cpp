/*
 * Each update builds one matrix per bind pose and compares the set with the one last drawn. Only
 * when they differ are the corners skinned into world space, brought back into this object's space
 * and handed to the shown mesh with the source's indices.
 */
#include "art/SoftSkin.h"

#include "platform/render/Skinning.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace KorvArt {

SoftSkin::SoftSkin(std::shared_ptr<const KorvEngine::Mesh> skinned,
                   std::vector<KorvEngine::Ref<KorvEngine::GameObject>> bones, std::shared_ptr<KorvEngine::Mesh> shown)
    : _skinned(std::move(skinned)), _bones(std::move(bones)), _shown(std::move(shown)) {}

void SoftSkin::Update(float /*dt*/) { Refresh(); }

void SoftSkin::PoseMatrices() {
    const glm::mat4 rest = transform().localToWorldMatrix();
    const std::vector<glm::mat4>& bindPoses = _skinned->bindPoses();
    _matrices.resize(bindPoses.size());
    for (size_t i = 0; i < bindPoses.size(); ++i) {
        // A slot with no live bone takes the object's own matrix, which the step back into local
        // space cancels.
        const KorvEngine::GameObject* bone = i < _bones.size() ? _bones[i].get() : nullptr;
        _matrices[i] = bone != nullptr ? bone->transform().localToWorldMatrix() * bindPoses[i] : rest;
    }
}

void SoftSkin::Refresh() {
    if (_skinned == nullptr || _shown == nullptr) return;
    PoseMatrices();
    if (_posed && _matrices == _posedFor) return;
    const glm::mat4 rest = transform().localToWorldMatrix();
    const glm::mat4 toLocal = glm::inverse(rest);
    const std::vector<KorvEngine::Vertex>& source = _skinned->vertices();
    const std::vector<KorvEngine::BoneWeight>& weights = _skinned->boneWeights();
    // Starting from a full copy keeps every other vertex field, and leaves corners beyond the
    // weight list at their source position.
    _corners.assign(source.begin(), source.end());
    for (size_t i = 0; i < _corners.size() && i < weights.size(); ++i) {
        const glm::vec3 world = KorvEngine::Skinning::SkinPoint(source[i].position, weights[i], _matrices, rest);
        _corners[i].position = glm::vec3(toLocal * glm::vec4(world, 1.0f));
    }
    _shown->SetGeometry(_corners, _skinned->indices());
    _posedFor = _matrices;
    _posed = true;
}

}  // namespace KorvArt
