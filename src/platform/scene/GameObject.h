#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Lifetime.h"
#include "platform/scene/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace KorvEngine {

class Scene;

// An object of the scene: a name, a tag, a layer, an active flag, a placement in the
// hierarchy and the components that give it behaviour. Created and destroyed by its Scene.
class GameObject {
public:
    GameObject(Scene& scene, std::string name, uint64_t id);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // The object's name.
    const std::string& name() const { return _name; }
    // Renames the object.
    void SetName(std::string name) { _name = std::move(name); }
    // The object's tag ("Untagged" unless set).
    const std::string& tag() const { return _tag; }
    // Tags the object.
    void SetTag(std::string tag) { _tag = std::move(tag); }
    // Whether the object carries this tag.
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    // The object's layer index.
    int layer() const { return _layer; }
    // Moves the object to a layer index (0…31).
    void SetLayer(int layer);
    // Moves the object to a named layer; false when no layer has that name.
    bool SetLayer(std::string_view layerName);

    // The object's own active flag.
    bool activeSelf() const { return _activeSelf; }
    // Whether the object and all its parents are active.
    bool activeInHierarchy() const { return _activeInHierarchy; }
    // Switches the object on or off; components follow with OnEnable/OnDisable.
    void SetActive(bool active);

    // The object's placement.
    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }
    // The scene that owns the object.
    Scene& scene() const { return _scene; }
    // A number unique within the scene, in creation order.
    uint64_t id() const { return _id; }
    // Whether Destroy has been asked for this object (it goes at the end of the frame).
    bool IsDestroyed() const { return _destroyPending; }

    // Attaches a new component of type T; it wakes at once when the object is active.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args);
    // The first component of type T on this object, or null.
    template <typename T>
    T* GetComponent() const;
    // The first component of type T on this object or its descendants, or null.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    // The first component of type T on this object or its ancestors, or null.
    template <typename T>
    T* GetComponentInParent() const;
    // All components of type T on this object.
    template <typename T>
    std::vector<T*> GetComponents() const;
    // Appends all components of type T on this object to `into`: a caller that keeps the
    // vector between frames finds them without allocating.
    template <typename T>
    void GetComponents(std::vector<T*>& into) const;
    // All components on this object, in the order they were added.
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    // A descendant by path of names ("Goal/Keeper"), or null.
    GameObject* FindChild(std::string_view path) const;
    // The first descendant with this name at any depth, or null.
    GameObject* FindDescendant(std::string_view name) const;

    // Calls the named message on every component of this active object that handles it;
    // false when none does.
    bool SendMessage(std::string_view message, std::string_view argument = {});

    // Liveness token for weak references.
    std::weak_ptr<const void> LifeToken() const { return _lifetime.Watch(); }

private:
    friend class Scene;
    friend class Transform;

    void AttachComponent(std::unique_ptr<Component> component);
    void OnParentChanged();
    void RefreshActiveInHierarchy();
    bool ParentActiveInHierarchy() const;

    Scene& _scene;
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    uint64_t _id;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyPending = false;
    bool _doomed = false;  // destroyed, freed at the end of the destroy pass
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
    Lifetime _lifetime;
};

template <typename T, typename... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    AttachComponent(std::move(component));
    return added;
}

template <typename T>
T* GameObject::GetComponent() const {
    for (const auto& component : _components) {
        if (component->IsDestroyed()) continue;
        if (auto* match = dynamic_cast<T*>(component.get())) return match;
    }
    return nullptr;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (int i = 0; i < _transform.childCount(); ++i) {
        if (T* found = _transform.GetChild(i).gameObject().GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <typename T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* link = &_transform; link != nullptr; link = link->parent()) {
        if (T* found = link->gameObject().GetComponent<T>()) return found;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    GetComponents(found);
    return found;
}

template <typename T>
void GameObject::GetComponents(std::vector<T*>& into) const {
    for (const auto& component : _components) {
        if (component->IsDestroyed()) continue;
        if (auto* match = dynamic_cast<T*>(component.get())) into.push_back(match);
    }
}

template <typename T>
T* Component::GetComponent() const {
    return _owner ? _owner->GetComponent<T>() : nullptr;
}

}  // namespace KorvEngine
