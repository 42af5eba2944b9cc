/*
 * Keeps an object's components, its layer and its active state, and carries changes of that state
 * down the hierarchy. SetActive and OnParentChanged both end in RefreshActiveInHierarchy, which
 * combines the object's own flag with its parent's state, tells the scene about each component and
 * then repeats this for the children.
 */
#include "platform/scene/GameObject.h"

#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "platform/core/TypeName.h"

namespace KorvEngine {

GameObject::GameObject(Scene& scene, std::string name, uint64_t id)
    : _scene(scene), _name(std::move(name)), _id(id), _transform(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    // An index out of range is ignored and the old layer stays.
    if (layer >= 0 && layer < Layers::MaxLayers) _layer = layer;
}

bool GameObject::SetLayer(std::string_view layerName) {
    const int layer = Layers::NameToLayer(layerName);
    if (layer < 0) return false;
    _layer = layer;
    return true;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    RefreshActiveInHierarchy();
}

GameObject* GameObject::FindChild(std::string_view path) const {
    Transform* found = _transform.Find(path);
    return found ? &found->gameObject() : nullptr;
}

// Searches depth first: everything below one child is tried before the next child, so a deep match
// under the first child wins over a direct second child of that name.
GameObject* GameObject::FindDescendant(std::string_view name) const {
    for (int i = 0; i < _transform.childCount(); ++i) {
        GameObject& child = _transform.GetChild(i).gameObject();
        if (child.name() == name) return &child;
        if (GameObject* deeper = child.FindDescendant(name)) return deeper;
    }
    return nullptr;
}

bool GameObject::SendMessage(std::string_view message, std::string_view argument) {
    if (!_activeInHierarchy) return false;
    bool received = false;
    for (size_t i = 0; i < _components.size(); ++i) {
        Component& component = *_components[i];
        if (component.IsDestroyed()) continue;
        // ReceiveMessage stands on the left of the || so that it still runs after an earlier
        // component has answered.
        received = component.ReceiveMessage(message, argument) || received;
    }
    return received;
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component& attached = *component;
    // The owner and type name must be in place before RegisterComponent, since the component may
    // wake there and use them.
    attached._owner = this;
    attached._typeName = &TypeNameOf(typeid(attached));
    _components.push_back(std::move(component));
    _scene.RegisterComponent(attached);
}

void GameObject::OnParentChanged() {
    // Callbacks may add components; walk by index and re-read the size.
    for (size_t i = 0; i < _components.size(); ++i) {
        Component& component = *_components[i];
        if (component.IsDestroyed()) continue;
        _scene.Guard(component, "OnTransformParentChanged", [&] { component.OnTransformParentChanged(); });
    }
    // Comes after the callbacks, so components hear of the new parent before any change of active
    // state that it brings.
    RefreshActiveInHierarchy();
}

bool GameObject::ParentActiveInHierarchy() const {
    const Transform* parent = _transform.parent();
    return parent == nullptr || parent->gameObject().activeInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    const bool nowActive = _activeSelf && ParentActiveInHierarchy();
    // The children depend on this object only through this value, so when it is unchanged the
    // whole branch below can be left alone.
    if (nowActive == _activeInHierarchy) return;
    // Stored before the callbacks, so that isActiveAndEnabled already gives the new answer inside
    // them.
    _activeInHierarchy = nowActive;
    // Callbacks may add components or children; walk by index and re-read sizes.
    for (size_t i = 0; i < _components.size(); ++i) {
        _scene.OnActiveInHierarchyChanged(*_components[i], nowActive);
    }
    for (int i = 0; i < _transform.childCount(); ++i) {
        _transform.GetChild(i).gameObject().RefreshActiveInHierarchy();
    }
}

}  // namespace KorvEngine
