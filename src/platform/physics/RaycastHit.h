#pragma once

#include <glm/glm.hpp>

namespace KorvEngine {

class Collider;

// Where a ray met a collider.
struct RaycastHit {
    // The collider that was hit (null before a hit).
    Collider* collider = nullptr;
    // The world point where the ray met its surface.
    glm::vec3 point{0.0f};
    // The surface's outward direction at that point.
    glm::vec3 normal{0.0f};
    // How far along the ray the point lies.
    float distance = 0.0f;
};

}  // namespace KorvEngine
