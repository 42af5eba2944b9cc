#pragma once

#include "platform/physics/Collider.h"

namespace KorvEngine {

// A ball-shaped collider (the ball's body). The object's largest scale sets the world radius.
class SphereCollider : public Collider {
public:
    // The radius before the object's scale.
    float radius() const { return _radius; }
    // Resizes the sphere; a negative or non-finite radius is refused with a warning.
    void SetRadius(float radius);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
    bool ContainsLocalPoint(const glm::vec3& point, const glm::vec3& scale) const override;

private:
    float WorldRadius(const glm::vec3& scale) const;

    float _radius = 0.5f;
};

}  // namespace KorvEngine
