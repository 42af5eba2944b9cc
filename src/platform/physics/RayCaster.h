#pragma once

#include "platform/core/Ray.h"
#include "platform/physics/RaycastHit.h"

#include <cstdint>

class btCollisionWorld;

namespace KorvEngine {

class Collider;

// Ray tests on Bullet for the physics service and for single colliders. A collider that the
// ray starts inside is never hit (the ball's look-ahead ray starts inside the ball).
class RayCaster {
public:
    // The nearest collider of the mask's layers that the ray meets within maxDistance.
    static bool CastAgainstWorld(btCollisionWorld& world, const Ray& ray, float maxDistance, uint32_t layerMask,
                                 RaycastHit& hit);
    // Whether the ray meets this collider, where its object stands now, within maxDistance.
    static bool CastAgainst(const Collider& collider, const Ray& ray, float maxDistance, RaycastHit& hit);

private:
    struct Segment;
    static bool MakeSegment(const Ray& ray, float maxDistance, Segment& segment);
};

}  // namespace KorvEngine
