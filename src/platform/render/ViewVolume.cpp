/*
 * Extracts six inward-facing planes from a view-projection matrix and tests spheres against them
 * and an optional distance limit.
 */
#include "platform/render/ViewVolume.h"

namespace KorvEngine {

ViewVolume::ViewVolume(const glm::mat4& viewProjection, const glm::vec3& eye, float farthest)
    : _eye(eye), _farthest(farthest) {
    // Each side from the rows of the matrix: left, right, bottom, top, near, far.
    const glm::mat4 rows = glm::transpose(viewProjection);
    _planes = {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1],
               rows[3] - rows[1], rows[3] + rows[2], rows[3] - rows[2]};
    for (glm::vec4& plane : _planes) {
        // Dividing the whole plane by its normal's length makes plane.w a world distance,
        // comparable with a radius.
        const float length = glm::length(glm::vec3(plane));
        if (length > 0.0f) plane /= length;
    }
}

bool ViewVolume::Sees(const glm::vec3& centre, float radius) const {
    for (const glm::vec4& plane : _planes) {
        // A centre 2 units outside with radius 3 still passes, as -2 is not below -3.
        if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) return false;
    }
    // A farthest of zero or less means no limit.
    if (_farthest > 0.0f && glm::length(centre - _eye) - radius > _farthest) return false;
    return true;
}

}  // namespace KorvEngine
