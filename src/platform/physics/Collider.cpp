/*
 * Connects a component's life to the physics world. Enabling enters the world, disabling or
 * destroying leaves it, and a changed centre, trigger flag or material rebuilds the Bullet object.
 * The _physics pointer is set only while the collider is in the world, so setters used outside it
 * just store their value for the next entry.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/BulletMath.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RayCaster.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"

namespace KorvEngine {

Collider::Collider() = default;

Collider::~Collider() {
    if (_physics) _physics->Leave(*this);
}

void Collider::SetCenter(const glm::vec3& center) {
    _center = center;
    ShapeChanged();
}

void Collider::SetTrigger(bool isTrigger) {
    if (_isTrigger == isTrigger) return;
    _isTrigger = isTrigger;
    ShapeChanged();
}

void Collider::SetMaterial(const PhysicMaterial& material) {
    _material = material;
    ShapeChanged();
}

const std::string& Collider::layerName() const { return Layers::LayerToName(gameObject().layer()); }

const std::string& Collider::tag() const { return gameObject().tag(); }

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    if (!_physics) return false;
    _physics->SyncTransforms();  // a scale or layer changed this frame is seen
    return RayCaster::CastAgainst(*this, ray, maxDistance, hit);
}

bool Collider::ContainsPoint(const glm::vec3& worldPoint) const {
    const Transform& placement = transform();
    // The point is rotated into the object's axes but not unscaled, so the sizes carry the scale
    // instead. They need it positive, while the centre keeps its sign so that a mirrored object
    // mirrors its offset.
    const glm::vec3 scale = glm::abs(placement.lossyScale());
    const glm::vec3 alongAxes = glm::inverse(placement.rotation()) * (worldPoint - placement.position());
    return ContainsLocalPoint(alongAxes - _center * placement.lossyScale(), scale);
}

void Collider::OnEnable() { scene().GetService<Physics>().Enter(*this); }

void Collider::OnDisable() {
    if (_physics) _physics->Leave(*this);
}

void Collider::ShapeChanged() {
    if (_physics) _physics->Rebuild(*this);
}

}  // namespace KorvEngine
