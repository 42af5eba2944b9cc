#pragma once

#include "platform/render/Mesh.h"

#include <glm/glm.hpp>

#include <array>

namespace KorvArt {

// The size of a goal's net in the goal's own space: the goal line at z 0, the net reaching back
// along +z, the mouth centred on x 0 and standing on y 0.
struct GoalNetShape {
    float halfWidth = 4.6f;  // x of the side nets
    float height = 3.0f;     // y of the roof net
    float depth = 2.0f;      // z of the back net
    float cell = 0.25f;      // the width of one mesh of the net (one repeat of its picture)
    float step = 0.5f;       // the most a grid square of the shape may span
};

// The goal net as one skinned mesh of see-through panels (the back, the roof and both sides, each
// drawn from both sides) whose corners follow the net's bones: bone 0 holds still ("Net"), bones
// 1–3 are the three the net clips push back where the ball hits. Near the frame and the ground a
// corner holds still; the farther into a panel, the more it follows the bones, sharing itself
// between the two bones nearest it across the goal.
class GoalNetMesh {
public:
    static constexpr size_t kBones = 4;

    // The net of this shape, bound to bones standing at these rest placements (the goal's space):
    // the still bone first, then the three moving ones in any order across the goal.
    static KorvEngine::Mesh Build(const GoalNetShape& shape, const std::array<glm::mat4, kBones>& boneRest);
    // How freely a point of the net follows the moving bones, 0 (held by the frame or the
    // ground) to 1 (the middle of the back net).
    static float Freedom(const GoalNetShape& shape, const glm::vec3& point);
};

}  // namespace KorvArt
