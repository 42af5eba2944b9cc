#pragma once

#include <glm/glm.hpp>

namespace KorvEngine {

// A half-line in the world: where it starts and the unit direction it goes.
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    // The point at this distance along the ray.
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace KorvEngine
