#pragma once

#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"

#include <glm/glm.hpp>

#include <string>

namespace KorvEngine {

class Rigidbody;

// One touch between the receiving object's collider and another, as the contact callbacks hand
// it over: the other collider with its object, layer and tag, and where they touch.
class Collision {
public:
    Collision(Collider& other, const glm::vec3& point, const glm::vec3& normal)
        : _other(&other), _point(point), _normal(normal) {}

    // The other collider.
    Collider& collider() const { return *_other; }
    // The other collider's object.
    GameObject& gameObject() const { return _other->gameObject(); }
    // The other object's physics layer name (the ball asks for "Ground", "Enroll", …).
    const std::string& layerName() const { return _other->layerName(); }
    // The other object's tag ("FrameBar", "Left", …).
    const std::string& tag() const { return _other->tag(); }
    // The rigid body that moves the other collider, or null for a collider without one.
    Rigidbody* rigidbody() const { return _other->attachedRigidbody(); }
    // The deepest point of the touch, in the world.
    const glm::vec3& point() const { return _point; }
    // The direction from the other collider towards the receiving one at that point.
    const glm::vec3& normal() const { return _normal; }

private:
    Collider* _other;
    glm::vec3 _point;
    glm::vec3 _normal;
};

}  // namespace KorvEngine
