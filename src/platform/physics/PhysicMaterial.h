#pragma once

namespace KorvEngine {

// How a collider's surface behaves in a contact. Bullet multiplies the values of the two
// colliders that touch.
struct PhysicMaterial {
    // Resistance to sliding along the surface (0: ice).
    float friction = 0.6f;
    // How much of the speed into the surface comes back out (0: no bounce, 1: full bounce).
    float restitution = 0.0f;
};

}  // namespace KorvEngine
