#pragma once

#include "platform/physics/Collider.h"

namespace KorvEngine {

// A box-shaped collider (a defender's body, a water patch, the kick line, a goal post).
class BoxCollider : public Collider {
public:
    // The box's full size along the object's axes, before the object's scale.
    const glm::vec3& size() const { return _size; }
    // Resizes the box; negative or non-finite sizes are refused with a warning.
    void SetSize(const glm::vec3& size);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
    bool ContainsLocalPoint(const glm::vec3& point, const glm::vec3& scale) const override;

private:
    glm::vec3 _size{1.0f};
};

}  // namespace KorvEngine
