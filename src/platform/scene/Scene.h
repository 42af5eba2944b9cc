#pragma once

#include "platform/scene/FrameSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/core/Random.h"
#include "platform/scene/SceneService.h"
#include "platform/scene/Template.h"
#include "platform/core/Time.h"

#include <array>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace KorvEngine {

// Owns the objects of one scene and runs its frames.
//
// One frame (Tick), in this order:
//   0. audio sources move on by the step (a sound started in this frame counts from the next)
//                                                                  (FramePhase::Audio)
//   1. physics steps that are due, with their contact callbacks   (FramePhase::Physics)
//   2. Start of components that have not started yet
//   3. input events                                               (FramePhase::Input)
//   4. Update of every enabled, active component, in creation order
//   5. tasks                                                       (FramePhase::Tasks)
//   6. tweens                                                      (FramePhase::Tweens)
//   7. animation and clip events                                   (FramePhase::Animation)
//   8. destroys asked for during the frame
//   9. drawing                                                     (FramePhase::Render)
// Start comes before input so a screen that wires its buttons in Start gets a click on the
// first frame it is visible. No game rule may depend on the order between components.
//
// A callback that throws is logged with its component and callback name; the frame goes on.
class Scene {
public:
    // Defers the Awake of every component added while it lives until it ends, then wakes
    // them in creation order, so a whole set of objects exists before any of them wakes.
    class LoadBatch {
    public:
        explicit LoadBatch(Scene& scene);
        ~LoadBatch();
        LoadBatch(const LoadBatch&) = delete;
        LoadBatch& operator=(const LoadBatch&) = delete;

    private:
        Scene& _scene;
    };

    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene the game is playing (the first one made, unless another is made current).
    static Scene* Current();
    // Makes this the scene the game is playing.
    void MakeCurrent();

    // Makes a new, active object, at the top of the scene or under a parent.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Builds an instance of a registered template; null when the path has none.
    GameObject* Instantiate(std::string_view templatePath, GameObject* parent = nullptr);
    // Builds an instance of a template; null when the template is empty.
    GameObject* Instantiate(const Template& recipe, GameObject* parent = nullptr);
    // Destroys an object with its children at the end of the frame.
    void Destroy(GameObject& object);
    // Destroys one component at the end of the frame.
    void Destroy(Component& component);
    // Carries out the destroys asked for so far (the frame's end does this).
    void FlushDestroyed();

    // Runs one frame of dt seconds.
    void Tick(float dt);

    // The first active object with this name (inactive ones too when asked), or null.
    GameObject* Find(std::string_view name, bool includeInactive = false) const;
    // The first component of type T on an active object (inactive ones too when asked),
    // including components that have not woken yet; null when there is none.
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const;
    // Every component of type T, in creation order.
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    // The same into a caller's list, replacing its contents and reusing its storage (a renderer
    // asking every frame).
    template <typename T>
    void FindObjectsOfType(std::vector<T*>& found, bool includeInactive = false) const;
    // Every object, in creation order.
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return _objects; }

    // The frame clock.
    const Time& time() const { return _time; }
    Time& time() { return _time; }
    // The run's seeded random generator.
    Random& random() { return _random; }
    // The templates of this scene by resource path.
    TemplateRegistry& templates() { return _templates; }
    // Adds an engine service that runs at its phase of every frame (not owned).
    void AddFrameSystem(FramePhase phase, FrameSystem& system);
    // Removes an engine service.
    void RemoveFrameSystem(FramePhase phase, FrameSystem& system);
    // The scene's service of type T (made from the scene on first use; lives until the scene
    // is torn down, after every object).
    template <typename T>
    T& GetService();
    // The scene's service of type T when it has been made, else null.
    template <typename T>
    T* FindService() const;
    // Whether the scene is being torn down (nothing new may be created then).
    bool IsTearingDown() const { return _tearingDown; }

    // Runs a callback of a component, logging an exception that escapes it.
    template <typename Callback>
    void Guard(Component& component, std::string_view callbackName, Callback&& callback);

private:
    friend class GameObject;
    friend class Component;

    void RegisterComponent(Component& component);
    void WakeUp(Component& component);
    void DeliverEnable(Component& component);
    void DeliverDisable(Component& component);
    void RefreshEnabledState(Component& component);
    void OnActiveInHierarchyChanged(Component& component, bool nowActive);
    void WakePendingBatch();
    void StartNewComponents();
    void UpdateComponents(float dt);
    void RunSystems(FramePhase phase, float dt);
    void MarkForDestroy(GameObject& object);
    void DestroyQueuedComponents(std::vector<Component*>& queued);
    void DestroyQueuedObjects(std::vector<GameObject*>& queued);
    void CollectSubtree(GameObject& object, std::vector<GameObject*>& into) const;
    void ForgetDoomed();
    void ReportFailure(Component& component, std::string_view callbackName, std::string_view what);

    static Scene* s_current;

    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<Component*> _components;  // creation order: the Update order
    std::vector<Component*> _pendingStart;
    std::vector<Component*> _startingNow;
    std::vector<Component*> _pendingAwake;
    std::vector<GameObject*> _destroyObjects;
    std::vector<Component*> _destroyComponents;
    std::vector<GameObject*> _doomedObjects;
    std::vector<Component*> _doomedComponents;
    std::array<std::vector<FrameSystem*>, static_cast<size_t>(FramePhase::Count)> _systems;
    std::vector<std::pair<std::type_index, std::unique_ptr<SceneService>>> _services;  // creation order
    TemplateRegistry _templates;
    Time _time;
    Random _random;
    uint64_t _nextObjectId = 1;
    int _batchDepth = 0;
    bool _tearingDown = false;
};

template <typename T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    for (Component* component : _components) {
        if (component->IsDestroyed()) continue;
        if (!includeInactive && !component->gameObject().activeInHierarchy()) continue;
        if (auto* match = dynamic_cast<T*>(component)) return match;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> found;
    FindObjectsOfType(found, includeInactive);
    return found;
}

template <typename T>
void Scene::FindObjectsOfType(std::vector<T*>& found, bool includeInactive) const {
    found.clear();
    for (Component* component : _components) {
        if (component->IsDestroyed()) continue;
        if (!includeInactive && !component->gameObject().activeInHierarchy()) continue;
        if (auto* match = dynamic_cast<T*>(component)) found.push_back(match);
    }
}

template <typename T>
T& Scene::GetService() {
    static_assert(std::is_base_of_v<SceneService, T>, "a scene service derives from SceneService");
    if (T* existing = FindService<T>()) return *existing;
    auto made = std::make_unique<T>(*this);
    T& service = *made;
    _services.emplace_back(std::type_index(typeid(T)), std::move(made));
    return service;
}

template <typename T>
T* Scene::FindService() const {
    for (const auto& [type, service] : _services) {
        if (type == std::type_index(typeid(T))) return static_cast<T*>(service.get());
    }
    return nullptr;
}

template <typename Callback>
void Scene::Guard(Component& component, std::string_view callbackName, Callback&& callback) {
    try {
        callback();
    } catch (const std::exception& error) {
        ReportFailure(component, callbackName, error.what());
    } catch (...) {
        ReportFailure(component, callbackName, "an unknown exception");
    }
}

}  // namespace KorvEngine
