/*
 * Keeps only local position, rotation and scale, and works out world values on demand by recursing
 * up the chain of parents; world setters convert their argument to local values first. Setters end
 * in Touch, which stamps a new version, so a reader of WorldVersion can notice a move anywhere up
 * the chain by comparing one number. SetParent and DetachFromParent keep the parent pointer and
 * the parent's child list in step.
 */
#include "platform/scene/Transform.h"

#include "platform/scene/GameObject.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace KorvEngine {
namespace {

// One counter serves all transforms, so a new number exceeds every earlier one. With a counter per
// object, a child going from 1 to 2 under a parent at 5 would leave WorldVersion at 5 and its move
// unseen.
uint64_t NextVersion() {
    static uint64_t counter = 0;
    return ++counter;
}

glm::quat EulerToQuat(const glm::vec3& degrees) {
    // Applied z, then x, then y, so yaw is the outermost turn (a character turning on the pitch).
    const glm::vec3 radians = glm::radians(degrees);
    return glm::angleAxis(radians.y, glm::vec3(0, 1, 0)) * glm::angleAxis(radians.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(radians.z, glm::vec3(0, 0, 1));
}

glm::vec3 QuatToEuler(const glm::quat& q) {
    // Inverse of EulerToQuat (yaw-pitch-roll with y outermost).
    const glm::mat3 m = glm::mat3_cast(q);
    // Indices are column first, so m[2][1] is minus the sine of the pitch. Rounding can push it
    // just past 1, where asin would give NaN.
    const float sinPitch = std::clamp(-m[2][1], -1.0f, 1.0f);
    // The result lies within -90 to 90 degrees, so a steeper pitch comes back as an equal rotation
    // with other angles: (100, 0, 0) reads as (80, 180, 180).
    const float pitch = std::asin(sinPitch);
    float yaw = 0.0f;
    float roll = 0.0f;
    if (std::abs(sinPitch) < 0.9999f) {
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near a vertical pitch, yaw and roll turn about the same axis and cannot be told apart.
        // Roll stays 0 and yaw takes the whole turn: (90, 30, 10) reads as (90, 20, 0).
        yaw = std::atan2(-m[0][2], m[0][0]);
    }
    glm::vec3 degrees = glm::degrees(glm::vec3(pitch, yaw, roll));
    for (int axis = 0; axis < 3; ++axis) {
        // Angles in 0…360, with rounding noise just below zero read as zero.
        if (degrees[axis] < 0.0f) degrees[axis] += 360.0f;
        if (degrees[axis] > 359.9999f) degrees[axis] = 0.0f;
    }
    return degrees;
}

}  // namespace

void Transform::SetLocalPosition(const glm::vec3& position) {
    _localPosition = position;
    Touch();
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
    _localRotation = glm::normalize(rotation);
    Touch();
}

glm::vec3 Transform::localEulerAngles() const { return QuatToEuler(_localRotation); }

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }

void Transform::SetLocalScale(const glm::vec3& scale) {
    _localScale = scale;
    Touch();
}

glm::vec3 Transform::position() const {
    return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(const glm::vec3& position) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

glm::quat Transform::rotation() const {
    return _parent ? _parent->rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(const glm::quat& rotation) {
    SetLocalRotation(_parent ? glm::inverse(_parent->rotation()) * rotation : rotation);
}

glm::vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }

glm::vec3 Transform::lossyScale() const { return _parent ? _parent->lossyScale() * _localScale : _localScale; }

void Transform::Translate(const glm::vec3& worldOffset) { SetPosition(position() + worldOffset); }

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

glm::mat4 Transform::localToWorldMatrix() const {
    // Scale acts first, then rotation, then translation, the order TransformPoint also uses. At
    // position (1, 0, 0) with scale 2 and no rotation, the point (3, 0, 0) lands at (7, 0, 0).
    glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                      glm::scale(glm::mat4(1.0f), _localScale);
    return _parent ? _parent->localToWorldMatrix() * local : local;
}

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::TransformPoint(const glm::vec3& point) const {
    const glm::vec3 inParent = _localPosition + _localRotation * (_localScale * point);
    return _parent ? _parent->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint from the outermost parent inwards. An axis scaled to 0 cannot be undone
// and yields 0 rather than infinity or NaN.
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& point) const {
    const glm::vec3 inParent = _parent ? _parent->InverseTransformPoint(point) : point;
    const glm::vec3 unrotated = glm::inverse(_localRotation) * (inParent - _localPosition);
    const auto safeDivide = [](float value, float scale) { return scale != 0.0f ? value / scale : 0.0f; };
    return {safeDivide(unrotated.x, _localScale.x), safeDivide(unrotated.y, _localScale.y),
            safeDivide(unrotated.z, _localScale.z)};
}

glm::vec3 Transform::TransformDirection(const glm::vec3& direction) const { return rotation() * direction; }

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& direction) const {
    return glm::inverse(rotation()) * direction;
}

void Transform::SetParent(Transform* newParent, bool keepWorldPlacement) {
    if (newParent == _parent) return;
    if (newParent != nullptr && newParent->IsChildOf(*this)) return;  // would make a loop
    // World values are computed through the parent, so they must be read before the links change.
    const glm::vec3 worldPosition = position();
    const glm::quat worldRotation = rotation();
    const glm::vec3 worldScale = lossyScale();

    DetachFromParent();
    _parent = newParent;
    if (_parent) _parent->_children.push_back(this);

    if (keepWorldPlacement) {
        _localPosition = _parent ? _parent->InverseTransformPoint(worldPosition) : worldPosition;
        _localRotation = _parent ? glm::normalize(glm::inverse(_parent->rotation()) * worldRotation) : worldRotation;
        const glm::vec3 parentScale = _parent ? _parent->lossyScale() : glm::vec3(1.0f);
        for (int axis = 0; axis < 3; ++axis) {
            _localScale[axis] = parentScale[axis] != 0.0f ? worldScale[axis] / parentScale[axis] : worldScale[axis];
        }
    }
    // Needed even when the local values stay the same, because the world placement now follows
    // from another chain.
    Touch();
    _owner.OnParentChanged();
}

// Takes one name per round: "Goal/Keeper" finds Goal here, then Keeper below it. Only the first
// child of a matching name is followed, so a second Goal is not searched. An empty path gives this
// transform itself.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        current = current->FindDirectChild(name);
        if (current == nullptr) return nullptr;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* link = this; link != nullptr; link = link->_parent) {
        if (link == &ancestor) return true;
    }
    return false;
}

Transform& Transform::root() {
    Transform* top = this;
    while (top->_parent) top = top->_parent;
    return *top;
}

uint64_t Transform::WorldVersion() const {
    uint64_t version = _version;
    for (const Transform* link = _parent; link != nullptr; link = link->_parent) {
        version = std::max(version, link->_version);
    }
    return version;
}

void Transform::Touch() { _version = NextVersion(); }

void Transform::DetachFromParent() {
    if (_parent == nullptr) return;
    std::erase(_parent->_children, this);
    _parent = nullptr;
}

Transform* Transform::FindDirectChild(std::string_view name) const {
    for (Transform* child : _children) {
        if (child->_owner.name() == name) return child;
    }
    return nullptr;
}

}  // namespace KorvEngine
