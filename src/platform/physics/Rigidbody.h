#pragma once

#include "platform/scene/Component.h"

#include <glm/glm.hpp>

#include <cstdint>

class btRigidBody;

namespace KorvEngine {

class Collider;

// How AddForce and AddTorque act.
enum class ForceMode : int32_t {
    Force,           // a force in newtons, acting during the next physics step only
    Acceleration,    // an acceleration, acting during the next physics step only (mass ignored)
    Impulse,         // an impulse, changing the velocity at once by impulse / mass
    VelocityChange,  // a velocity change, at once (mass ignored)
};

// Moves the first collider of its object that is in the world by physics. A dynamic body is moved by the simulation
// and writes its placement back to the object; game code that places the object (or a parent)
// teleports it before the next step, keeping its velocity (the ball on its route: dynamic, no
// gravity, placed every frame). A kinematic body is moved only by its object's placement (the
// ball at the player's foot, parented to the player) and never sleeps. Switching from kinematic
// to dynamic starts the body at rest, so pausing (save the velocities, make it kinematic) and
// resuming (make it dynamic, give the saved velocities back as velocity changes) continues
// exactly as before. A body whose object has no collider in the world is not simulated; it
// keeps its velocities and pending pushes until it has one.
class Rigidbody : public Component {
public:
    // The body's mass in kilograms.
    float mass() const { return _mass; }
    // Changes the mass; zero, negative or non-finite masses are refused with a warning.
    void SetMass(float mass);
    // Whether the body is moved by its object's placement instead of by the simulation.
    bool isKinematic() const { return _kinematic; }
    // Hands the body to its object's placement (true) or to the simulation (false, at rest).
    void SetKinematic(bool kinematic);
    // Whether the world's gravity pulls a dynamic body.
    bool useGravity() const { return _useGravity; }
    // Switches gravity on or off for this body.
    void SetUseGravity(bool useGravity);

    // The body's velocity in the world (for a kinematic body: what its last step's motion gave).
    glm::vec3 velocity() const;
    // Sets the body's velocity.
    void SetVelocity(const glm::vec3& velocity);
    // The body's spin in radians per second about each world axis.
    glm::vec3 angularVelocity() const;
    // Sets the body's spin.
    void SetAngularVelocity(const glm::vec3& angularVelocity);
    // Pushes a dynamic body through its middle (kinematic bodies ignore pushes).
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    // Turns a dynamic body (kinematic bodies ignore it).
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

    // The collider this body moves, or null until its object has an active collider.
    Collider* collider() const { return _collider; }
    // Where the body's middle is in the world.
    glm::vec3 position() const;
    // Whether the simulation has put the body to sleep for resting.
    bool IsSleeping() const;

protected:
    void OnEnable() final;
    void OnDisable() final;

private:
    friend class Physics;

    void ApplyGravitySetting();
    void Wake();

    float _mass = 1.0f;
    bool _kinematic = false;
    bool _useGravity = true;
    bool _live = false;  // between OnEnable and OnDisable
    // The motion while no Bullet body holds it.
    glm::vec3 _velocity{0.0f};
    glm::vec3 _angularVelocity{0.0f};
    bool _motionFromKinematic = false;  // _velocity was derived from kinematic moves
    // What acts during the next step only.
    glm::vec3 _pendingForce{0.0f};
    glm::vec3 _pendingTorque{0.0f};
    glm::vec3 _pendingAngularAcceleration{0.0f};

    Collider* _collider = nullptr;
    btRigidBody* _bullet = nullptr;  // owned by the collider
};

}  // namespace KorvEngine
