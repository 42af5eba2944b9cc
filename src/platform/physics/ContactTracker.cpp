#include "platform/physics/ContactTracker.h"

#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <utility>

namespace KorvEngine {
namespace {

// Pairs the tracker holds room for before it has to grow (a match has a few dozen at most).
constexpr size_t kReservedPairs = 128;

Collider* ColliderOf(const btCollisionObject* object) {
    return object ? static_cast<Collider*>(object->getUserPointer()) : nullptr;
}

// How far apart a solid pair that touched on the last step may drift and still touch: the
// solver holds a resting body at distance zero, where rounding would make its contact flicker.
constexpr float kRestingSlop = 0.005f;

// The deepest point of a manifold, or null when it has none.
const btManifoldPoint* DeepestPoint(const btPersistentManifold& manifold) {
    const btManifoldPoint* deepest = nullptr;
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
        const btManifoldPoint& point = manifold.getContactPoint(i);
        if (deepest == nullptr || point.getDistance() < deepest->getDistance()) deepest = &point;
    }
    return deepest;
}

}  // namespace

ContactTracker::ContactTracker() {
    _touching.reserve(kReservedPairs);
    _found.reserve(kReservedPairs);
    _events.reserve(kReservedPairs);
}

void ContactTracker::Collect(btDispatcher& dispatcher) {
    ReadManifolds(dispatcher);
    SortAndMerge();
    Compare();
    _touching.swap(_found);
}

void ContactTracker::Dispatch() {
    // Callbacks may take colliders out of the world; Forget then empties their events.
    _dispatching = true;
    for (size_t i = 0; i < _events.size(); ++i) {
        Deliver(_events[i], true);
        Deliver(_events[i], false);
    }
    _events.clear();
    _dispatching = false;
}

void ContactTracker::Forget(const Collider& collider) {
    const auto involves = [&collider](const Pair& pair) { return pair.a == &collider || pair.b == &collider; };
    std::erase_if(_touching, involves);
    std::erase_if(_found, involves);
    for (Pair& event : _events) {
        if (involves(event)) event.a = event.b = nullptr;
    }
}

void ContactTracker::ReadManifolds(btDispatcher& dispatcher) {
    _found.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        const btManifoldPoint* deepest = DeepestPoint(manifold);
        if (deepest == nullptr || deepest->getDistance() > kRestingSlop) continue;
        Collider* a = ColliderOf(manifold.getBody0());
        Collider* b = ColliderOf(manifold.getBody1());
        if (a == nullptr || b == nullptr || a->IsDestroyed() || b->IsDestroyed()) continue;  // leaving silently
        glm::vec3 normal = ToGlm(deepest->m_normalWorldOnB);  // points from body 1 towards body 0
        if (a->_serial > b->_serial) {
            std::swap(a, b);
            normal = -normal;
        }
        const glm::vec3 point = 0.5f * (ToGlm(deepest->getPositionWorldOnA()) + ToGlm(deepest->getPositionWorldOnB()));
        Pair pair{a, b, a->_serial, b->_serial, point, normal, a->isTrigger() || b->isTrigger(), true};
        if (deepest->getDistance() > 0.0f && (pair.trigger || !WasTouching(pair))) continue;
        _found.push_back(pair);
    }
}

bool ContactTracker::WasTouching(const Pair& pair) const {
    return std::binary_search(_touching.begin(), _touching.end(), pair, Before);
}

void ContactTracker::SortAndMerge() {
    // One pair can have several manifolds; one of them stands for it.
    std::sort(_found.begin(), _found.end(), Before);
    _found.erase(std::unique(_found.begin(), _found.end(), Same), _found.end());
}

void ContactTracker::Compare() {
    _events.clear();
    size_t before = 0;
    for (Pair& pair : _found) {
        while (before < _touching.size() && Before(_touching[before], pair)) ++before;  // ended: no callback
        pair.began = before == _touching.size() || !Same(_touching[before], pair);
        if (pair.began || !pair.trigger) _events.push_back(pair);
    }
}

void ContactTracker::Deliver(const Pair& event, bool toA) {
    if (!IsLive(event)) return;
    Collider& receiver = toA ? *event.a : *event.b;
    Collider& other = toA ? *event.b : *event.a;
    const Collision collision(other, event.point, toA ? event.normal : -event.normal);
    GameObject& object = receiver.gameObject();
    // Walk by index: a callback may add components.
    for (size_t i = 0; i < object.components().size() && IsLive(event); ++i) {
        Component& component = *object.components()[i];
        if (event.trigger) {
            component.DeliverTriggerEnter(other);
        } else if (event.began) {
            component.DeliverCollisionEnter(collision);
        } else {
            component.DeliverCollisionStay(collision);
        }
    }
}

bool ContactTracker::IsLive(const Pair& event) {
    // A collider taken out of the world, or doomed, by an earlier callback gets no more calls.
    return event.a != nullptr && !event.a->IsDestroyed() && !event.b->IsDestroyed();
}

bool ContactTracker::Before(const Pair& left, const Pair& right) {
    return left.serialA != right.serialA ? left.serialA < right.serialA : left.serialB < right.serialB;
}

bool ContactTracker::Same(const Pair& left, const Pair& right) {
    return left.serialA == right.serialA && left.serialB == right.serialB;
}

}  // namespace KorvEngine
