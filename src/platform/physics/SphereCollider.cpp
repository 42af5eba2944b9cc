/*
 * Supplies a sphere's Bullet shape and its inside test, both from one world radius so that they
 * agree under scaling.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/core/Log.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/ShapeSizes.h"

#include <algorithm>

namespace KorvEngine {

void SphereCollider::SetRadius(float radius) {
    if (!ShapeSizes::IsValidSize(radius)) {
        Log::Warning("Sphere collider on '{}' refused the radius {}", name(), radius);
        return;
    }
    _radius = radius;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const glm::vec3& scale) const {
    // A radius of 0 is accepted, so the floor is applied here rather than in SetRadius.
    return std::make_unique<btSphereShape>(std::max(WorldRadius(scale), ShapeSizes::kSmallest));
}

bool SphereCollider::ContainsLocalPoint(const glm::vec3& point, const glm::vec3& scale) const {
    const float radius = WorldRadius(scale);
    // Compares squares to avoid a root; a point exactly on the surface counts as inside.
    return glm::dot(point, point) <= radius * radius;
}

float SphereCollider::WorldRadius(const glm::vec3& scale) const {
    // Radius 0.5 under scale (1, 3, 2) gives 1.5.
    return _radius * std::max({scale.x, scale.y, scale.z});
}

}  // namespace KorvEngine
