#pragma once

// Conversions between the engine's glm maths and Bullet's. Included only by the physics sources,
// so game code never sees Bullet.

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace KorvEngine {

// Debian also ships a double-precision Bullet; the engine is built for the single-precision one.
static_assert(sizeof(btScalar) == sizeof(float), "Korv needs the single-precision Bullet (btScalar is float)");

inline btVector3 ToBullet(const glm::vec3& v) { return {v.x, v.y, v.z}; }

inline glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

inline btQuaternion ToBullet(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }

inline glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

}  // namespace KorvEngine
