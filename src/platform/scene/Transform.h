#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace KorvEngine {

class GameObject;

// Where an object stands: local placement relative to its parent, and the world placement
// that follows from the chain of parents. y is up, +z is forward, +x is to the right.
class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    // The object this placement belongs to.
    GameObject& gameObject() const { return _owner; }

    // Position relative to the parent.
    const glm::vec3& localPosition() const { return _localPosition; }
    // Moves the object relative to its parent.
    void SetLocalPosition(const glm::vec3& position);
    // Rotation relative to the parent.
    const glm::quat& localRotation() const { return _localRotation; }
    // Turns the object relative to its parent.
    void SetLocalRotation(const glm::quat& rotation);
    // Local rotation as Euler angles in degrees (x, then y, then z).
    glm::vec3 localEulerAngles() const;
    // Turns the object relative to its parent by Euler angles in degrees.
    void SetLocalEulerAngles(const glm::vec3& degrees);
    // Scale relative to the parent.
    const glm::vec3& localScale() const { return _localScale; }
    // Resizes the object relative to its parent.
    void SetLocalScale(const glm::vec3& scale);

    // Position in the world.
    glm::vec3 position() const;
    // Moves the object to a world position.
    void SetPosition(const glm::vec3& position);
    // Rotation in the world.
    glm::quat rotation() const;
    // Turns the object to a world rotation.
    void SetRotation(const glm::quat& rotation);
    // World rotation as Euler angles in degrees.
    glm::vec3 eulerAngles() const;
    // Scale in the world, ignoring any skew from rotated parents.
    glm::vec3 lossyScale() const;
    // Moves the object by a world offset.
    void Translate(const glm::vec3& worldOffset);
    // Places and turns the object in the world in one go.
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

    // World direction of the object's +z.
    glm::vec3 forward() const;
    // World direction of the object's +x.
    glm::vec3 right() const;
    // World direction of the object's +y.
    glm::vec3 up() const;

    // Matrix from this object's space to the world.
    glm::mat4 localToWorldMatrix() const;
    // Matrix from the world to this object's space.
    glm::mat4 worldToLocalMatrix() const;
    // A point of this object's space in the world.
    glm::vec3 TransformPoint(const glm::vec3& point) const;
    // A world point in this object's space.
    glm::vec3 InverseTransformPoint(const glm::vec3& point) const;
    // A direction of this object's space in the world (rotation only).
    glm::vec3 TransformDirection(const glm::vec3& direction) const;
    // A world direction in this object's space (rotation only).
    glm::vec3 InverseTransformDirection(const glm::vec3& direction) const;

    // The parent's placement, or null at the top of the scene.
    Transform* parent() const { return _parent; }
    // Hangs the object under a new parent (null: the top of the scene), keeping its world
    // placement or its local placement.
    void SetParent(Transform* newParent, bool keepWorldPlacement = true);
    // Number of direct children.
    int childCount() const { return static_cast<int>(_children.size()); }
    // The direct child at an index.
    Transform& GetChild(int index) const { return *_children.at(static_cast<size_t>(index)); }
    // Finds a descendant by path of names ("Goal/Keeper"), direct children first; null when missing.
    Transform* Find(std::string_view path) const;
    // Whether this placement lies under the given one (or is it).
    bool IsChildOf(const Transform& ancestor) const;
    // The top of this object's chain of parents.
    Transform& root();

    // Grows every time this placement or an ancestor's changes (physics follows moved objects).
    uint64_t WorldVersion() const;

private:
    friend class GameObject;
    friend class Scene;
    void Touch();
    void DetachFromParent();
    Transform* FindDirectChild(std::string_view name) const;

    GameObject& _owner;
    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    uint64_t _version = 0;
};

}  // namespace KorvEngine
