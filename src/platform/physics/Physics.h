#pragma once

#include "platform/core/Ray.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/FrameSystem.h"
#include "platform/scene/Layers.h"
#include "platform/scene/SceneService.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

class btTransform;

namespace KorvEngine {

class Collider;
class Rigidbody;
class Scene;

// The scene's physics world on Bullet. Every frame, at FramePhase::Physics, it runs the fixed
// steps that are due (an accumulator of frame time; at most maxStepsPerFrame, the rest of a
// long frame is dropped). Each step:
//   1. colliders without a rigid body and kinematic bodies take their objects' world placement;
//      dynamic bodies whose object (or a parent) was placed by game code are teleported there;
//   2. forces added since the last step act on dynamic bodies, for this step only;
//   3. Bullet simulates the step;
//   4. dynamic bodies write their placement back to their objects;
//   5. the pairs that touch (a contact point at distance ≤ 0) are compared with the last step's:
//      a pair with a trigger calls OnTriggerEnter when it begins; a solid pair calls
//      OnCollisionEnter when it begins and OnCollisionStay on every later step it lasts.
//      Callbacks go to every component of both objects, each guarded by the scene.
// Layers collide unless the matrix says otherwise; every collider enters Bullet with an explicit
// group (its layer) and mask (the layers it collides with), so static–kinematic pairs (the
// player's sensor against a defender) are never dropped by Bullet's defaults.
class Physics : public SceneService, public FrameSystem {
public:
    // A layer mask with every layer.
    static constexpr uint32_t AllLayers = 0xffffffffu;

    explicit Physics(Scene& scene);
    ~Physics() override;
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    // Seconds of simulated time per physics step (default 1/50 s).
    float fixedDeltaTime() const { return _fixedDeltaTime; }
    // Changes the physics step; non-positive or non-finite steps are refused with a warning.
    void SetFixedDeltaTime(float seconds);
    // The most physics steps one frame runs (default 8).
    int maxStepsPerFrame() const { return _maxStepsPerFrame; }
    // Changes that bound; values below 1 are refused with a warning.
    void SetMaxStepsPerFrame(int steps);
    // The world's gravity.
    const glm::vec3& gravity() const { return _gravity; }
    // Changes the world's gravity for every body that uses it.
    void SetGravity(const glm::vec3& gravity);

    // Makes colliders of two layers pass through each other (ignore) or touch again.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    // The same by layer names; false (with a warning) when a name is not a defined layer.
    bool IgnoreLayerCollision(std::string_view layerA, std::string_view layerB, bool ignore = true);
    // Whether colliders of two layers pass through each other.
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    // Casts a ray against every collider of the layers in the mask, triggers included, up to
    // maxDistance; the nearest hit wins. A collider the ray starts inside is skipped.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity(),
                 uint32_t layerMask = AllLayers);
    // Brings the world up to date with objects moved since the last step (ray casts do this).
    void SyncTransforms();

    // Runs one physics step of the given seconds now, with its contact callbacks.
    void Simulate(float seconds);
    // How many physics steps have run.
    uint64_t stepCount() const { return _stepCount; }
    // How many colliders are in the world.
    int colliderCount() const { return static_cast<int>(_colliders.size()); }

    // Runs the physics steps due in a frame of dt seconds (the scene calls this each frame).
    void Step(Scene& scene, float dt) override;

private:
    friend class Collider;
    friend class Rigidbody;
    friend class RayCaster;
    struct World;

    void Enter(Collider& collider);
    void Leave(Collider& collider);
    void Rebuild(Collider& collider);
    Rigidbody* DrivingBody(Collider& collider) const;
    void Build(Collider& collider);
    void BuildBody(Collider& collider, Rigidbody& body);
    void BuildStatic(Collider& collider);
    void Release(Collider& collider);
    void AddToWorld(Collider& collider);
    void RemoveFromWorld(Collider& collider);
    void ReaddAll();
    void SyncCollider(Collider& collider, bool updateBounds);
    void ApplyPendingForces(Rigidbody& body, float seconds);
    void WriteBack(Collider& collider);
    static btTransform WorldPlacement(const Collider& collider);

    Scene& _scene;
    std::unique_ptr<World> _world;
    std::vector<Collider*> _colliders;  // in the world, in order of entry
    ContactTracker _contacts;
    std::array<uint32_t, Layers::MaxLayers> _collidesWith{};
    glm::vec3 _gravity{0.0f, -9.81f, 0.0f};
    float _fixedDeltaTime = 1.0f / 50.0f;
    int _maxStepsPerFrame = 8;
    double _accumulated = 0.0;
    uint64_t _stepCount = 0;
    uint64_t _nextSerial = 1;
};

}  // namespace KorvEngine
