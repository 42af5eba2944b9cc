#pragma once

#include "platform/core/Ray.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Component.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>

class btCollisionObject;
class btCollisionShape;

namespace KorvEngine {

class Physics;
class Rigidbody;

// The shape an object has for the physics world: a solid that bodies bounce off, or a trigger
// that only reports overlaps (the player's forward sensor, the goal volume, a pitch item).
// It takes part while it is enabled and its object is active; leaving (despawn, deactivation,
// destruction) drops all its contacts without any callback. Without a rigid body on its object
// the collider follows its object's world placement every physics step (a defender moved by
// its animation code); with one, the rigid body decides how it moves.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    // Where the shape's middle sits, in the object's own space.
    const glm::vec3& center() const { return _center; }
    // Moves the shape's middle within the object.
    void SetCenter(const glm::vec3& center);
    // Whether the collider only reports overlaps and pushes nothing.
    bool isTrigger() const { return _isTrigger; }
    // Makes the collider a trigger or a solid.
    void SetTrigger(bool isTrigger);
    // The surface's friction and bounce.
    const PhysicMaterial& material() const { return _material; }
    // Gives the surface another friction and bounce.
    void SetMaterial(const PhysicMaterial& material);

    // The rigid body that moves this collider, or null when it has none.
    Rigidbody* attachedRigidbody() const { return _body; }
    // The name of the object's physics layer.
    const std::string& layerName() const;
    // The object's tag.
    const std::string& tag() const;
    // Whether the collider takes part in the physics world right now.
    bool IsInWorld() const { return _physics != nullptr; }

    // Casts a ray against this collider alone, where its object stands now, up to maxDistance;
    // a ray that starts inside the collider does not hit it. False when it misses or the
    // collider is not in the world.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;
    // Whether a world point lies inside the shape, where its object stands now.
    bool ContainsPoint(const glm::vec3& worldPoint) const;

protected:
    void OnEnable() final;
    void OnDisable() final;

    // The shape at a world scale (positive on every axis), centred on its own origin.
    virtual std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const = 0;
    // Whether a point lies inside the shape at that scale; the point is in world units along
    // the object's axes, measured from the shape's middle.
    virtual bool ContainsLocalPoint(const glm::vec3& point, const glm::vec3& scale) const = 0;
    // Rebuilds the shape in the world after a size changed.
    void ShapeChanged();

private:
    friend class Physics;
    friend class ContactTracker;
    friend class RayCaster;
    friend class Rigidbody;

    glm::vec3 _center{0.0f};
    bool _isTrigger = false;
    PhysicMaterial _material{};

    // Physics bookkeeping while in the world.
    Physics* _physics = nullptr;
    Rigidbody* _body = nullptr;                   // the rigid body driving _object, if any
    std::unique_ptr<btCollisionShape> _shape;
    std::unique_ptr<btCollisionObject> _object;  // a btRigidBody when _body is set
    uint64_t _serial = 0;                         // order of entry into the world
    uint64_t _syncedVersion = 0;                  // the object's WorldVersion the world last saw
    glm::vec3 _syncedScale{1.0f};
    int _syncedLayer = 0;
};

}  // namespace KorvEngine
