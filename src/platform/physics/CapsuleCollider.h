#pragma once

#include "platform/physics/Collider.h"

#include <cstdint>

namespace KorvEngine {

// The object axis a capsule stands along.
enum class CapsuleAxis : int32_t { X = 0, Y = 1, Z = 2 };

// A capsule-shaped collider: a cylinder with round ends (a standing character).
class CapsuleCollider : public Collider {
public:
    // The radius of the round ends, before the object's scale.
    float radius() const { return _radius; }
    // Changes the radius; a negative or non-finite one is refused with a warning.
    void SetRadius(float radius);
    // The full height from end to end, before the object's scale.
    float height() const { return _height; }
    // Changes the height; a negative or non-finite one is refused with a warning.
    void SetHeight(float height);
    // The axis the capsule stands along.
    CapsuleAxis direction() const { return _direction; }
    // Stands the capsule along another axis.
    void SetDirection(CapsuleAxis direction);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
    bool ContainsLocalPoint(const glm::vec3& point, const glm::vec3& scale) const override;

private:
    struct WorldSize {
        float radius;
        float halfSpine;  // half the distance between the centres of the two round ends
    };
    WorldSize SizeAt(const glm::vec3& scale) const;

    float _radius = 0.5f;
    float _height = 2.0f;
    CapsuleAxis _direction = CapsuleAxis::Y;
};

}  // namespace KorvEngine
