#pragma once

#include <glm/glm.hpp>

namespace KorvEngine {
class Camera;
class Collider;
}  // namespace KorvEngine

namespace KorvProject {

// Where a kick is aimed: the point of the goal's kick-detection surface that lies under the
// point of the screen where the player let go of the trail.
class KickTarget {
public:
    // How far from the camera a release can still find the goal, in world units.
    static constexpr float kReach = 1000.0f;

    // The world point of the surface under the screen point (pixels, origin bottom left), as
    // seen through the camera; the zero vector when the release is beside the surface (or there
    // is no camera or no surface).
    static glm::vec3 UnderScreenPoint(const KorvEngine::Camera* camera, const KorvEngine::Collider* surface,
                                      glm::vec2 screenPoint);
};

}  // namespace KorvProject
