/*
 * Blends bone matrices by weight to carry points from mesh space to the world, and computes the
 * bind poses those matrices are built from.
 */
#include "platform/render/Skinning.h"

#include "platform/scene/Transform.h"

namespace KorvEngine {

glm::mat4 Skinning::Blend(const BoneWeight& weight, const std::vector<glm::mat4>& boneMatrices, const glm::mat4& rest) {
    glm::mat4 blended(0.0f);
    float total = 0.0f;
    for (int i = 0; i < 4; ++i) {
        const float share = weight.weights[i];
        // A skipped bone adds nothing to total either, so the others are scaled up: shares 0.5 and
        // 0.25 give 0.75, and the sum is divided by that.
        if (share <= 0.0f || weight.bones[i] >= boneMatrices.size()) continue;
        blended += boneMatrices[weight.bones[i]] * share;
        total += share;
    }
    if (total <= 1e-6f) return rest;
    return blended * (1.0f / total);
}

glm::vec3 Skinning::SkinPoint(const glm::vec3& point, const BoneWeight& weight,
                              const std::vector<glm::mat4>& boneMatrices, const glm::mat4& rest) {
    return glm::vec3(Blend(weight, boneMatrices, rest) * glm::vec4(point, 1.0f));
}

std::vector<glm::mat4> Skinning::BindPoses(const std::vector<const Transform*>& bones, const Transform& meshPlacement) {
    std::vector<glm::mat4> poses;
    poses.reserve(bones.size());
    const glm::mat4 meshToWorld = meshPlacement.localToWorldMatrix();
    // A null bone still takes a slot, keeping pose i matched to bone i.
    for (const Transform* bone : bones) poses.push_back(bone ? bone->worldToLocalMatrix() * meshToWorld : glm::mat4(1.0f));
    return poses;
}

}  // namespace KorvEngine
