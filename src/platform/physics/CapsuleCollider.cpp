/*
 * Supplies the capsule form of a collider. SizeAt turns radius, height and scale into a world
 * radius and half spine, and both MakeShape and ContainsLocalPoint start from it, so the simulated
 * shape and the point test agree. Accepted changes end in ShapeChanged.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/core/Log.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/ShapeSizes.h"

#include <algorithm>

namespace KorvEngine {

void CapsuleCollider::SetRadius(float radius) {
    if (!ShapeSizes::IsValidSize(radius)) {
        Log::Warning("Capsule collider on '{}' refused the radius {}", name(), radius);
        return;
    }
    _radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (!ShapeSizes::IsValidSize(height)) {
        Log::Warning("Capsule collider on '{}' refused the height {}", name(), height);
        return;
    }
    _height = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(CapsuleAxis direction) {
    _direction = direction;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const glm::vec3& scale) const {
    const WorldSize size = SizeAt(scale);
    const float radius = std::max(size.radius, ShapeSizes::kSmallest);
    // Bullet wants the distance between the end centres, not the full height: radius 0.5 and
    // height 2 give a spine of 1.
    const float spine = 2.0f * size.halfSpine;
    switch (_direction) {
        case CapsuleAxis::X: return std::make_unique<btCapsuleShapeX>(radius, spine);
        case CapsuleAxis::Z: return std::make_unique<btCapsuleShapeZ>(radius, spine);
        case CapsuleAxis::Y: break;
    }
    return std::make_unique<btCapsuleShape>(radius, spine);
}

bool CapsuleCollider::ContainsLocalPoint(const glm::vec3& point, const glm::vec3& scale) const {
    const WorldSize size = SizeAt(scale);
    const int axis = static_cast<int>(_direction);
    glm::vec3 nearestOnSpine(0.0f);
    // Clamping along the axis finds the spine point nearest to the tested one, which covers the
    // cylinder and both round ends with one distance check.
    nearestOnSpine[axis] = std::clamp(point[axis], -size.halfSpine, size.halfSpine);
    const glm::vec3 offset = point - nearestOnSpine;
    return glm::dot(offset, offset) <= size.radius * size.radius;
}

CapsuleCollider::WorldSize CapsuleCollider::SizeAt(const glm::vec3& scale) const {
    const int axis = static_cast<int>(_direction);
    // The larger cross scale wins, so the section stays round. For Y (1) the other axes are 2 and
    // 0.
    const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    const float radius = _radius * across;
    const float halfHeight = 0.5f * _height * scale[axis];
    // A height below twice the radius leaves no spine, and the capsule becomes a sphere.
    return {radius, std::max(0.0f, halfHeight - radius)};
}

}  // namespace KorvEngine
