/*
 * Supplies the box form of a collider. An accepted size goes through ShapeChanged, which makes the
 * physics world ask MakeShape for a new Bullet box, while ContainsLocalPoint answers from the
 * stored size alone, without Bullet.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/Log.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/ShapeSizes.h"

#include <algorithm>
#include <cmath>

namespace KorvEngine {

void BoxCollider::SetSize(const glm::vec3& size) {
    if (!ShapeSizes::IsValidSize(size.x) || !ShapeSizes::IsValidSize(size.y) || !ShapeSizes::IsValidSize(size.z)) {
        Log::Warning("Box collider on '{}' refused the size ({}, {}, {})", name(), size.x, size.y, size.z);
        return;
    }
    _size = size;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const glm::vec3& scale) const {
    // Bullet takes half extents: a size of 2 at scale 3 gives 3. Each axis is held at kSmallest or
    // above, even for a size of zero.
    const glm::vec3 half = glm::max(_size * scale * 0.5f, glm::vec3(ShapeSizes::kSmallest));
    auto box = std::make_unique<btBoxShape>(ToBullet(half));
    // Bullet keeps the margin inside the box; a thin box (a kick line) gets a thinner one.
    box->setMargin(std::min(box->getMargin(), 0.2f * std::min({half.x, half.y, half.z})));
    return box;
}

bool BoxCollider::ContainsLocalPoint(const glm::vec3& point, const glm::vec3& scale) const {
    const glm::vec3 half = _size * scale * 0.5f;
    return std::abs(point.x) <= half.x && std::abs(point.y) <= half.y && std::abs(point.z) <= half.z;
}

}  // namespace KorvEngine
