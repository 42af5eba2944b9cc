#pragma once

#include "platform/render/Mesh.h"

#include <glm/glm.hpp>

namespace KorvArt {

// The basic solids the game builds its scenery from, centred on the origin with y up, with
// outward unit normals, white corner colours and texture coordinates 0…1 over each part.
class Primitives {
public:
    // A box of this width (x), height (y) and depth (z); each face has its own corners and the
    // whole texture.
    static KorvEngine::Mesh Box(glm::vec3 size = glm::vec3(1.0f));
    // A sphere of this radius: u runs once around (from +x towards +z), v from the bottom pole to the top.
    static KorvEngine::Mesh Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    // An upright cylinder of this radius and height with flat caps.
    static KorvEngine::Mesh Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 24);
    // An upright capsule: a cylinder with a half sphere on each end, this tall in all (at least
    // two radii); v runs from the bottom to the top.
    static KorvEngine::Mesh Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int capRings = 8);
    // A flat ground facing up, width along x and depth along z, cut into this many squares a side.
    static KorvEngine::Mesh Plane(float width = 10.0f, float depth = 10.0f, int subdivisions = 1);
};

}  // namespace KorvArt
