#pragma once

#include <glm/glm.hpp>

#include <array>

namespace KorvEngine {

// What a camera can see this frame: the six sides of its view (from its view-projection
// matrix), and, when the fog hides everything past a distance, that distance too. The renderer
// leaves out whatever lies wholly outside it. Pure arithmetic: tests read it headless.
class ViewVolume {
public:
    // The volume of this view-projection matrix, seen from this point, no farther than
    // farthest (a fog's end; 0 or less: no limit but the far plane).
    ViewVolume(const glm::mat4& viewProjection, const glm::vec3& eye, float farthest);

    // Whether any part of a ball of this radius around this world point may show.
    bool Sees(const glm::vec3& centre, float radius) const;

private:
    std::array<glm::vec4, 6> _planes{};  // inside where dot(plane.xyz, p) + plane.w >= 0, xyz of length 1
    glm::vec3 _eye{0.0f};
    float _farthest = 0.0f;
};

}  // namespace KorvEngine
