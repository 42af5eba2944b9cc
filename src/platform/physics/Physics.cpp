/*
 * Runs the Bullet world for a scene's colliders. Step turns frame time into fixed steps, and
 * Simulate carries each one through: object placements go in, pending forces are applied, Bullet
 * advances, moved bodies are written back, then contacts are collected and their callbacks run.
 * Colliders join through Enter and go through Leave; a changed shape, scale or layer goes through
 * Rebuild. Each collider owns its Bullet shape and object, so RemoveFromWorld must come before
 * Release, and Build before AddToWorld. Version numbers on the transforms tell moves made by game
 * code from those made by the simulation.
 */
#include "platform/physics/Physics.h"

#include "platform/core/Log.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RayCaster.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <algorithm>
#include <cmath>

namespace KorvEngine {
namespace {

// Frame times summed in floats drift by a few ulps; a step this close to due counts as due.
constexpr double kStepTolerance = 1e-6;

// Relies on the user pointer that Build sets on each object it makes.
Collider* ColliderOf(const void* clientObject) {
    const auto* object = static_cast<const btCollisionObject*>(clientObject);
    return object ? static_cast<Collider*>(object->getUserPointer()) : nullptr;
}

bool IsDynamic(const Collider& collider) {
    const Rigidbody* body = collider.attachedRigidbody();
    return body != nullptr && !body->isKinematic();
}

// Which pairs Bullet tests at all: the layer matrix (group and mask), never two colliders of
// one object, and only pairs that can report something: one of them a trigger, or one of them
// moved by the simulation. Static and kinematic solids pass through each other silently.
class PairFilter : public btOverlapFilterCallback {
public:
    // Both directions of the layer matrix must agree, so one cleared bit is enough to part two
    // layers. Objects without a collider are judged by layers alone.
    bool needBroadphaseCollision(btBroadphaseProxy* first, btBroadphaseProxy* second) const override {
        if ((first->m_collisionFilterGroup & second->m_collisionFilterMask) == 0) return false;
        if ((second->m_collisionFilterGroup & first->m_collisionFilterMask) == 0) return false;
        const Collider* a = ColliderOf(first->m_clientObject);
        const Collider* b = ColliderOf(second->m_clientObject);
        if (a == nullptr || b == nullptr) return true;
        if (&a->gameObject() == &b->gameObject()) return false;
        return a->isTrigger() || b->isTrigger() || IsDynamic(*a) || IsDynamic(*b);
    }
};

}  // namespace

// Members are built in the order they are declared, and the Bullet world takes pointers to the
// four before it, so they must stay above it.
struct Physics::World {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter filter;

    World() { world.getPairCache()->setOverlapFilterCallback(&filter); }
};

Physics::Physics(Scene& scene) : _scene(scene), _world(std::make_unique<World>()) {
    _collidesWith.fill(AllLayers);
    _world->world.setGravity(ToBullet(_gravity));
    _colliders.reserve(64);
    _scene.AddFrameSystem(FramePhase::Physics, *this);
}

Physics::~Physics() {
    _scene.RemoveFrameSystem(FramePhase::Physics, *this);
    // Leave is not used here because it erases from _colliders during the loop. Clearing _physics
    // keeps a collider that outlives this service from calling back into it.
    for (Collider* collider : _colliders) {
        RemoveFromWorld(*collider);
        Release(*collider);
        collider->_physics = nullptr;
    }
}

void Physics::SetFixedDeltaTime(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0f) {
        Log::Warning("The physics step refused {} seconds; it stays {}", seconds, _fixedDeltaTime);
        return;
    }
    _fixedDeltaTime = seconds;
}

void Physics::SetMaxStepsPerFrame(int steps) {
    if (steps < 1) {
        Log::Warning("The physics refused {} steps per frame; it stays {}", steps, _maxStepsPerFrame);
        return;
    }
    _maxStepsPerFrame = steps;
}

void Physics::SetGravity(const glm::vec3& gravity) {
    _gravity = gravity;
    _world->world.setGravity(ToBullet(gravity));
    // Bullet passes the new gravity to awake bodies only; sleeping ones get it here too.
    for (Collider* collider : _colliders) {
        if (collider->_body) collider->_body->ApplyGravitySetting();
    }
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    const auto valid = [](int layer) { return layer >= 0 && layer < Layers::MaxLayers; };
    if (!valid(layerA) || !valid(layerB)) {
        Log::Warning("Layer collision between layers {} and {} cannot be set: layers are 0 to {}", layerA, layerB,
                     Layers::MaxLayers - 1);
        return;
    }
    // Both rows are changed to keep the matrix symmetric. Ignoring layers 1 and 3 clears bit 8 in
    // row 1 and bit 2 in row 3.
    const auto set = [ignore](uint32_t& row, int layer) {
        const uint32_t bit = 1u << layer;
        row = ignore ? (row & ~bit) : (row | bit);
    };
    set(_collidesWith[static_cast<size_t>(layerA)], layerB);
    set(_collidesWith[static_cast<size_t>(layerB)], layerA);
    // Bullet copies group and mask when an object is added, so objects already in the world see
    // the new matrix only after being added again.
    ReaddAll();
}

bool Physics::IgnoreLayerCollision(std::string_view layerA, std::string_view layerB, bool ignore) {
    const int a = Layers::NameToLayer(layerA);
    const int b = Layers::NameToLayer(layerB);
    if (a < 0 || b < 0) {
        Log::Warning("Layer collision between \"{}\" and \"{}\" cannot be set: {} is not a layer", layerA, layerB,
                     a < 0 ? layerA : layerB);
        return false;
    }
    IgnoreLayerCollision(a, b, ignore);
    return true;
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) const {
    if (layerA < 0 || layerA >= Layers::MaxLayers || layerB < 0 || layerB >= Layers::MaxLayers) return false;
    return (_collidesWith[static_cast<size_t>(layerA)] & (1u << layerB)) == 0;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask) {
    SyncTransforms();
    return RayCaster::CastAgainstWorld(_world->world, ray, maxDistance, layerMask, hit);
}

void Physics::SyncTransforms() {
    // Queries run between steps, so the bounds are refreshed as well; otherwise the broadphase
    // would look for a moved collider at its old place.
    for (size_t i = 0; i < _colliders.size(); ++i) SyncCollider(*_colliders[i], true);
}

void Physics::Simulate(float seconds) {
    // A nested step would refill the tracker's event list while Dispatch is still walking it.
    if (_contacts.IsDispatching()) {
        Log::Warning("A physics step was asked for from a contact callback; it is skipped");
        return;
    }
    // Bounds are left alone here, since Bullet recomputes them during the step.
    for (size_t i = 0; i < _colliders.size(); ++i) SyncCollider(*_colliders[i], false);
    for (Collider* collider : _colliders) {
        if (collider->_body) ApplyPendingForces(*collider->_body, seconds);
    }
    // With zero substeps Bullet advances once by exactly the given time and keeps no remainder, as
    // Step already does the accumulating.
    _world->world.stepSimulation(seconds, 0, seconds);
    for (Collider* collider : _colliders) WriteBack(*collider);
    ++_stepCount;
    _contacts.Collect(_world->dispatcher);
    // Callbacks come last, after the loops over _colliders, because they may make colliders enter
    // or leave.
    _contacts.Dispatch();
}

void Physics::Step(Scene&, float dt) {
    if (!std::isfinite(dt) || dt <= 0.0f) return;
    _accumulated += dt;
    int steps = 0;
    // With a step of 0.02 and a bound of 5, a frame of 0.05 runs two steps and carries 0.01 over.
    // A frame of 0.13 runs five, and the remaining 0.03 is dropped.
    while (_accumulated + kStepTolerance >= _fixedDeltaTime && steps < _maxStepsPerFrame) {
        _accumulated -= _fixedDeltaTime;
        Simulate(_fixedDeltaTime);
        ++steps;
    }
    // A frame longer than the bound drops the rest instead of catching up over later frames.
    if (_accumulated + kStepTolerance >= _fixedDeltaTime) _accumulated = 0.0;
    // The tolerance can start a step slightly early and leave a tiny negative remainder.
    _accumulated = std::max(_accumulated, 0.0);
}

void Physics::Enter(Collider& collider) {
    if (collider._physics) return;
    collider._physics = this;
    // Serials order and identify the contact pairs. A collider that leaves and enters again gets a
    // new one, so its touches begin anew, while Rebuild keeps the old one.
    collider._serial = _nextSerial++;
    _colliders.push_back(&collider);
    Build(collider);
    AddToWorld(collider);
}

void Physics::Leave(Collider& collider) {
    if (collider._physics != this) return;
    RemoveFromWorld(collider);
    Release(collider);
    // Pairs and callbacks still due point at the collider, so they must go before it may be
    // destroyed.
    _contacts.Forget(collider);
    std::erase(_colliders, &collider);
    collider._physics = nullptr;
}

void Physics::Rebuild(Collider& collider) {
    if (collider._physics != this) return;
    // The tracker keeps the collider's pairs: a touch that goes on is not a new one.
    RemoveFromWorld(collider);
    Release(collider);
    Build(collider);
    AddToWorld(collider);
}

// A body drives one collider at a time: the first one built holds it until Release. Another
// collider on the same object gets null here and is built without a body.
Rigidbody* Physics::DrivingBody(Collider& collider) const {
    Rigidbody* body = collider.gameObject().GetComponent<Rigidbody>();
    if (body == nullptr || !body->_live) return nullptr;
    if (body->_collider != nullptr && body->_collider != &collider) return nullptr;
    return body;
}

void Physics::Build(Collider& collider) {
    const glm::vec3 scale = collider.transform().lossyScale();
    // The shape gets the scale without its sign, but the signed scale is recorded below, so
    // SyncCollider notices a flip as a change.
    collider._shape = collider.MakeShape(glm::abs(scale));
    if (Rigidbody* body = DrivingBody(collider)) {
        BuildBody(collider, *body);
    } else {
        BuildStatic(collider);
    }
    btCollisionObject& object = *collider._object;
    object.setUserPointer(&collider);
    object.setFriction(collider._material.friction);
    object.setRestitution(collider._material.restitution);
    if (collider._isTrigger) {
        object.setCollisionFlags(object.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    collider._syncedVersion = collider.transform().WorldVersion();
    collider._syncedScale = scale;
    collider._syncedLayer = collider.gameObject().layer();
}

void Physics::BuildBody(Collider& collider, Rigidbody& body) {
    const float mass = body._kinematic ? 0.0f : body._mass;
    btVector3 inertia(0, 0, 0);
    if (!body._kinematic) collider._shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, collider._shape.get(), inertia);
    info.m_startWorldTransform = WorldPlacement(collider);
    auto rigid = std::make_unique<btRigidBody>(info);
    if (body._kinematic) {
        // Mass zero makes Bullet call the body static; a kinematic body must stay in its
        // moving list (its velocity comes from its moves) and never sleep.
        const int flags = rigid->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT;
        rigid->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid->setActivationState(DISABLE_DEACTIVATION);
    } else {
        // Velocity that Bullet derived from kinematic moves is not carried into the simulation
        // when the body turns dynamic.
        if (body._motionFromKinematic) body._velocity = body._angularVelocity = glm::vec3(0.0f);
        btVector3 middle;
        btScalar radius = 0.0f;
        collider._shape->getBoundingSphere(middle, radius);
        // Continuous collision starts once a step moves the body further than its bounding radius.
        // A radius of 0.5 gives a threshold of 0.5 and a swept sphere of 0.25.
        rigid->setCcdMotionThreshold(radius);
        rigid->setCcdSweptSphereRadius(0.5f * radius);
        if (!body._useGravity) rigid->setFlags(rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    }
    // A kinematic body reads the velocities it was given until its next step derives its own.
    rigid->setLinearVelocity(ToBullet(body._velocity));
    rigid->setAngularVelocity(ToBullet(body._angularVelocity));
    body._bullet = rigid.get();
    body._collider = &collider;
    collider._body = &body;
    collider._object = std::move(rigid);
}

void Physics::BuildStatic(Collider& collider) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(collider._shape.get());
    object->setWorldTransform(WorldPlacement(collider));
    // A collider moved by its object (a running defender) is never left out as resting.
    object->setActivationState(DISABLE_DEACTIVATION);
    collider._object = std::move(object);
}

// Saves the velocities before the Bullet body is destroyed, so that BuildBody can restore them and
// a rebuild does not stop a moving body.
void Physics::Release(Collider& collider) {
    if (Rigidbody* body = collider._body) {
        if (body->_bullet) {
            body->_velocity = ToGlm(body->_bullet->getLinearVelocity());
            body->_angularVelocity = ToGlm(body->_bullet->getAngularVelocity());
            body->_motionFromKinematic = body->_bullet->isKinematicObject();
        }
        body->_bullet = nullptr;
        body->_collider = nullptr;
        collider._body = nullptr;
    }
    // The object holds a plain pointer to the shape, so it goes first.
    collider._object.reset();
    collider._shape.reset();
}

void Physics::AddToWorld(Collider& collider) {
    const int layer = collider._syncedLayer;
    const int group = static_cast<int>(1u << layer);
    const int mask = static_cast<int>(_collidesWith[static_cast<size_t>(layer)]);
    if (auto* rigid = btRigidBody::upcast(collider._object.get())) {
        _world->world.addRigidBody(rigid, group, mask);
        // Adding a body can overwrite its gravity with the world's, so the body's own setting is
        // applied afterwards.
        if (collider._body) collider._body->ApplyGravitySetting();
    } else {
        _world->world.addCollisionObject(collider._object.get(), group, mask);
    }
}

void Physics::RemoveFromWorld(Collider& collider) {
    if (!collider._object) return;
    if (auto* rigid = btRigidBody::upcast(collider._object.get())) {
        _world->world.removeRigidBody(rigid);
    } else {
        _world->world.removeCollisionObject(collider._object.get());
    }
}

void Physics::ReaddAll() {
    for (Collider* collider : _colliders) {
        RemoveFromWorld(*collider);
        AddToWorld(*collider);
    }
}

// Brings one collider up to date with its object. An unchanged version ends the work early, but
// the layer is compared first, separately from the version. A new layer or scale needs a full
// rebuild; a plain move only sets the transform.
void Physics::SyncCollider(Collider& collider, bool updateBounds) {
    Transform& placement = collider.transform();
    if (collider.gameObject().layer() != collider._syncedLayer) {
        Rebuild(collider);
        return;
    }
    const uint64_t version = placement.WorldVersion();
    if (version == collider._syncedVersion) return;
    if (placement.lossyScale() != collider._syncedScale) {
        Rebuild(collider);
        return;
    }
    const btTransform world = WorldPlacement(collider);
    collider._object->setWorldTransform(world);
    if (IsDynamic(collider)) {
        // Placed by game code: a teleport that keeps the body's velocity.
        auto* rigid = static_cast<btRigidBody*>(collider._object.get());
        // Only dynamic bodies get this: for a kinematic one Bullet derives the velocity from the
        // gap between the old interpolation transform and the new placement.
        rigid->setInterpolationWorldTransform(world);
        rigid->activate(true);
    }
    if (updateBounds) _world->world.updateSingleAabb(collider._object.get());
    collider._syncedVersion = version;
}

void Physics::ApplyPendingForces(Rigidbody& body, float seconds) {
    const auto clear = [&body] { body._pendingForce = body._pendingTorque = body._pendingAngularAcceleration = glm::vec3(0.0f); };
    if (body._bullet == nullptr) return;  // kept until the body is in the world
    if (body._kinematic) {
        clear();
        return;
    }
    const glm::vec3 zero(0.0f);
    // Returning here lets a body with nothing pending stay asleep, as activate would wake it each
    // step.
    if (body._pendingForce == zero && body._pendingTorque == zero && body._pendingAngularAcceleration == zero) return;
    btRigidBody& rigid = *body._bullet;
    rigid.activate(true);
    rigid.applyCentralForce(ToBullet(body._pendingForce));  // Bullet clears forces after the step
    rigid.applyTorque(ToBullet(body._pendingTorque));
    // Angular acceleration ignores inertia, so it is added straight to the velocity: 10 over a
    // step of 0.02 adds 0.2.
    rigid.setAngularVelocity(rigid.getAngularVelocity() + ToBullet(body._pendingAngularAcceleration * seconds));
    clear();
}

void Physics::WriteBack(Collider& collider) {
    if (!IsDynamic(collider) || !collider._object->isActive()) return;
    const btTransform& world = collider._object->getWorldTransform();
    const glm::quat rotation = ToGlm(world.getRotation());
    const glm::vec3 middle = ToGlm(world.getOrigin());
    Transform& placement = collider.transform();
    // Undoes WorldPlacement: Bullet tracks the shape's middle, so the rotated and scaled centre is
    // subtracted to get the object's position.
    placement.SetPositionAndRotation(middle - rotation * (collider._center * placement.lossyScale()), rotation);
    // Recording the version after the write keeps the next sync from taking the simulation's own
    // move for a teleport.
    collider._syncedVersion = placement.WorldVersion();
}

btTransform Physics::WorldPlacement(const Collider& collider) {
    const Transform& placement = collider.transform();
    const glm::quat rotation = placement.rotation();
    // A centre of (0, 1, 0) at scale 2 on an unrotated object at (3, 0, 0) puts the middle at (3,
    // 2, 0).
    const glm::vec3 middle = placement.position() + rotation * (collider._center * placement.lossyScale());
    return btTransform(ToBullet(rotation), ToBullet(middle));
}

}  // namespace KorvEngine
