/*
 * Turns a ray into a bounded segment, lets Bullet test it, and converts the best result back into
 * world units. Both casts share the same path: MakeSegment refuses unusable input and normalizes
 * the rest, NearestHit filters what Bullet reports, and the winning fraction of the segment's
 * length gives the distance and the point. The caller's hit is written only on success, so a miss
 * leaves it as it was.
 */
#include "platform/physics/RayCaster.h"

#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>

namespace KorvEngine {
namespace {

// The longest ray handed to Bullet; an endless ray is cut here (far beyond any pitch).
constexpr float kLongestRay = 10000.0f;

Collider* ColliderOf(const btCollisionObject* object) {
    return object ? static_cast<Collider*>(object->getUserPointer()) : nullptr;
}

// Keeps the nearest hit of the mask's layers, skipping colliders the ray starts inside.
class NearestHit : public btCollisionWorld::RayResultCallback {
public:
    NearestHit(const glm::vec3& origin, uint32_t layerMask) : _origin(origin), _layerMask(layerMask) {}

    // Replaces Bullet's default group and mask check, so only the collider's own group counts.
    // With mask 6, group 4 is tested (4 & 6 = 4) and group 1 is passed over.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return (static_cast<uint32_t>(proxy->m_collisionFilterGroup) & _layerMask) != 0;
    }

    // The returned fraction is the limit Bullet keeps for later candidates. A collider that
    // contains the origin therefore returns the limit unchanged: it must not shorten the ray, or
    // it would hide a collider behind it. On equal fractions the first one reported stays.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        Collider* collider = ColliderOf(result.m_collisionObject);
        if (collider == nullptr || result.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        if (collider->ContainsPoint(_origin)) return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        // A local normal needs only the object's rotation, since a direction has no position to
        // shift.
        _normal = normalInWorldSpace ? result.m_hitNormalLocal
                                     : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        return m_closestHitFraction;
    }

    // Null until a hit is accepted, which is how both casts recognize a miss.
    Collider* collider() const { return ColliderOf(m_collisionObject); }
    glm::vec3 normal() const { return ToGlm(_normal); }

private:
    glm::vec3 _origin;
    uint32_t _layerMask;
    btVector3 _normal{0, 0, 0};
};

}  // namespace

struct RayCaster::Segment {
    glm::vec3 origin;
    glm::vec3 direction;
    float length;
    btVector3 from() const { return ToBullet(origin); }
    btVector3 to() const { return ToBullet(origin + direction * length); }
};

bool RayCaster::CastAgainstWorld(btCollisionWorld& world, const Ray& ray, float maxDistance, uint32_t layerMask,
                                 RaycastHit& hit) {
    Segment segment{};
    if (!MakeSegment(ray, maxDistance, segment)) return false;
    NearestHit nearest(segment.origin, layerMask);
    world.rayTest(segment.from(), segment.to(), nearest);
    if (nearest.collider() == nullptr) return false;
    // The fraction runs from 0 to 1 along the segment: 0.25 of a 20-unit segment is a distance of
    // 5.
    const float distance = nearest.m_closestHitFraction * segment.length;
    hit = RaycastHit{nearest.collider(), segment.origin + segment.direction * distance, nearest.normal(), distance};
    return true;
}

bool RayCaster::CastAgainst(const Collider& collider, const Ray& ray, float maxDistance, RaycastHit& hit) {
    Segment segment{};
    if (!collider._object || !MakeSegment(ray, maxDistance, segment)) return false;
    // Tested up front to skip the Bullet call; NearestHit would reject the collider for the same
    // reason.
    if (collider.ContainsPoint(segment.origin)) return false;
    const btTransform from(btQuaternion::getIdentity(), segment.from());
    const btTransform to(btQuaternion::getIdentity(), segment.to());
    NearestHit nearest(segment.origin, Physics::AllLayers);
    // The placement is worked out from the collider now, so the cast needs no earlier transform
    // sync.
    btCollisionWorld::rayTestSingle(from, to, collider._object.get(), collider._shape.get(),
                                    Physics::WorldPlacement(collider), nearest);
    if (nearest.collider() == nullptr) return false;
    const float distance = nearest.m_closestHitFraction * segment.length;
    hit = RaycastHit{nearest.collider(), segment.origin + segment.direction * distance, nearest.normal(), distance};
    return true;
}

bool RayCaster::MakeSegment(const Ray& ray, float maxDistance, Segment& segment) {
    const float length = glm::length(ray.direction);
    // The comparisons are negated so that NaN fails them too. A zero direction has to stop here
    // because the next line divides by its length.
    if (!(length > 0.0f) || !std::isfinite(length) || !(maxDistance > 0.0f)) return false;
    // Direction (0, 3, 4) has length 5 and becomes (0, 0.6, 0.8), so distances are in world units
    // however long the given direction was. An infinite maxDistance becomes kLongestRay.
    segment = Segment{ray.origin, ray.direction / length, std::min(maxDistance, kLongestRay)};
    return true;
}

}  // namespace KorvEngine
