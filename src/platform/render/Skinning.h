#pragma once

#include "platform/render/Mesh.h"

#include <glm/glm.hpp>

#include <vector>

namespace KorvEngine {

class GameObject;
class Transform;

// Where the corners of a skinned mesh go: the same blend of bone matrices the GPU's skinned
// shader makes, on the CPU, for tests, bounds and picking.
class Skinning {
public:
    // The matrix that carries a corner with this weight from the mesh's space to the world: its
    // bones' matrices blended by weight (weights scaled to sum to one), or rest when they sum to zero.
    static glm::mat4 Blend(const BoneWeight& weight, const std::vector<glm::mat4>& boneMatrices, const glm::mat4& rest);
    // Where a corner at this place in the mesh's space is in the world.
    static glm::vec3 SkinPoint(const glm::vec3& point, const BoneWeight& weight,
                               const std::vector<glm::mat4>& boneMatrices, const glm::mat4& rest);
    // The bind poses of a mesh placed by meshPlacement whose bones stand as they stand now: per bone,
    // the matrix from the mesh's space to that bone's space (identity for a missing bone).
    static std::vector<glm::mat4> BindPoses(const std::vector<const Transform*>& bones, const Transform& meshPlacement);
};

}  // namespace KorvEngine
