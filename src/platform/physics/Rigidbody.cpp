/*
 * Keeps a body's settings and motion, and passes them to Bullet while a Bullet body exists.
 * Velocities live in that body when _bullet is set and in this component's own fields otherwise,
 * so the getters and setters choose between the two. Changes of mass, kinematic state or
 * enablement go through Physics::Rebuild on the collider, while gravity is changed in place.
 * Lasting pushes gather in the pending fields for the next step; sudden ones mostly go straight
 * through the velocity setters.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Log.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <cmath>

namespace KorvEngine {
namespace {

bool IsFinite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void Rigidbody::SetMass(float mass) {
    if (!std::isfinite(mass) || mass <= 0.0f) {
        Log::Warning("Rigid body on '{}' refused the mass {}", name(), mass);
        return;
    }
    _mass = mass;
    // The new mass is stored first, so the rebuild already finds it. With no collider in a world,
    // the stored value is all that changes.
    if (_collider && _collider->_physics) _collider->_physics->Rebuild(*_collider);
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (_kinematic == kinematic) return;
    _kinematic = kinematic;
    if (_collider && _collider->_physics) _collider->_physics->Rebuild(*_collider);
}

void Rigidbody::SetUseGravity(bool useGravity) {
    if (_useGravity == useGravity) return;
    _useGravity = useGravity;
    ApplyGravitySetting();
}

glm::vec3 Rigidbody::velocity() const { return _bullet ? ToGlm(_bullet->getLinearVelocity()) : _velocity; }

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    if (!IsFinite(velocity)) {
        Log::Warning("Rigid body on '{}' refused a non-finite velocity", name());
        return;
    }
    if (_bullet) {
        _bullet->setLinearVelocity(ToBullet(velocity));
        // Setting a velocity does not wake a sleeping Bullet body, so without this it would stay
        // put.
        Wake();
    } else {
        _velocity = velocity;
        // The stored velocity now comes from a caller, so it no longer counts as derived from
        // kinematic moves.
        _motionFromKinematic = false;
    }
}

glm::vec3 Rigidbody::angularVelocity() const {
    return _bullet ? ToGlm(_bullet->getAngularVelocity()) : _angularVelocity;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& angularVelocity) {
    if (!IsFinite(angularVelocity)) {
        Log::Warning("Rigid body on '{}' refused a non-finite angular velocity", name());
        return;
    }
    if (_bullet) {
        _bullet->setAngularVelocity(ToBullet(angularVelocity));
        Wake();
    } else {
        _angularVelocity = angularVelocity;
        _motionFromKinematic = false;
    }
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (_kinematic) return;
    if (!IsFinite(force)) {
        Log::Warning("Rigid body on '{}' refused a non-finite force", name());
        return;
    }
    switch (mode) {
        case ForceMode::Force: _pendingForce += force; break;
        // Converted to a force with the mass at the time of the call: 3 m/s² on 2 kg adds 6 N. A
        // later SetMass does not rescale what is already pending.
        case ForceMode::Acceleration: _pendingForce += force * _mass; break;
        // Builds on the current velocity, so several impulses in one frame add up: 6 N·s on 2 kg
        // adds 3 m/s.
        case ForceMode::Impulse: SetVelocity(velocity() + force / _mass); break;
        case ForceMode::VelocityChange: SetVelocity(velocity() + force); break;
    }
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (_kinematic) return;
    if (!IsFinite(torque)) {
        Log::Warning("Rigid body on '{}' refused a non-finite torque", name());
        return;
    }
    switch (mode) {
        case ForceMode::Force: _pendingTorque += torque; break;
        // Kept apart from the torques because turning it into one takes the body's inertia, not
        // just its mass.
        case ForceMode::Acceleration: _pendingAngularAcceleration += torque; break;
        case ForceMode::Impulse:
            if (_bullet) {
                _bullet->applyTorqueImpulse(ToBullet(torque));
                Wake();
            }
            break;
        case ForceMode::VelocityChange: SetAngularVelocity(angularVelocity() + torque); break;
    }
}

glm::vec3 Rigidbody::position() const {
    // Bullet's placement can differ from the object's after game code moves the object, until the
    // next sync.
    return _bullet ? ToGlm(_bullet->getWorldTransform().getOrigin()) : transform().position();
}

bool Rigidbody::IsSleeping() const { return _bullet && _bullet->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::OnEnable() {
    _live = true;
    for (Collider* own : gameObject().GetComponents<Collider>()) {
        if (!own->_physics) continue;
        own->_physics->Rebuild(*own);  // the first collider in the world becomes this body
        return;
    }
}

void Rigidbody::OnDisable() {
    // Cleared before the rebuild, so the rebuild finds this body no longer live.
    _live = false;
    // An object going inactive takes its colliders out of the world anyway.
    if (_collider && _collider->_physics && gameObject().activeInHierarchy()) _collider->_physics->Rebuild(*_collider);
}

void Rigidbody::ApplyGravitySetting() {
    if (!_bullet || _kinematic) return;
    int flags = _bullet->getFlags();
    // The flag stops the Bullet world from giving the body its own gravity, but leaves the gravity
    // the body already has. That is why the value is also set below; both have to agree.
    flags = _useGravity ? (flags & ~BT_DISABLE_WORLD_GRAVITY) : (flags | BT_DISABLE_WORLD_GRAVITY);
    _bullet->setFlags(flags);
    _bullet->setGravity(_useGravity ? ToBullet(_collider->_physics->gravity()) : btVector3(0, 0, 0));
    // A body asleep in mid-air would otherwise not start falling when gravity is switched on.
    Wake();
}

void Rigidbody::Wake() {
    // Also restarts Bullet's sleep timer, so the body does not doze off again at once.
    if (_bullet && !_kinematic) _bullet->activate(true);
}

}  // namespace KorvEngine
