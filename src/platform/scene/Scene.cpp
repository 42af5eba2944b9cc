/*
 * Carries a scene's objects and components from creation to destruction. A registered component
 * joins the start list, gets Awake and OnEnable at once or when the outermost LoadBatch ends, and
 * then Start and Update from Tick. Destroy only marks and queues; FlushDestroyed later delivers
 * OnDisable and OnDestroy and frees the memory, so pointers stay usable until that flush. Flags on
 * each component record which callbacks it has had, and the steps here test them before calling
 * into it.
 */
#include "platform/scene/Scene.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace KorvEngine {

Scene* Scene::s_current = nullptr;

Scene::LoadBatch::LoadBatch(Scene& scene) : _scene(scene) { ++_scene._batchDepth; }

// Batches nest through the depth count, and only the outermost one wakes anything: 2 to 1 does
// nothing, 1 to 0 wakes the set. Guard catches what an Awake throws, which matters here because an
// exception leaving a destructor ends the program.
Scene::LoadBatch::~LoadBatch() {
    if (--_scene._batchDepth == 0) _scene.WakePendingBatch();
}

Scene::Scene() {
    if (s_current == nullptr) s_current = this;
}

Scene::~Scene() {
    // Set before any callback runs, so that a SceneSingleton asked for during an OnDestroy answers
    // null instead of creating an object.
    _tearingDown = true;
    for (auto& object : _objects) {
        // Only roots are queued, since Destroy takes the children along. It leaves _objects
        // untouched, so the loop stays valid.
        if (object->transform().parent() == nullptr) Destroy(*object);
    }
    FlushDestroyed();
    _objects.clear();
    // Services go last, newest first: objects may still have used them while being destroyed.
    while (!_services.empty()) _services.pop_back();
    // Cleared last, so callbacks run by the teardown still find this scene through Current(). No
    // other scene takes its place by itself.
    if (s_current == this) s_current = nullptr;
}

Scene* Scene::Current() { return s_current; }

void Scene::MakeCurrent() { s_current = this; }

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    _objects.push_back(std::make_unique<GameObject>(*this, std::move(name), _nextObjectId++));
    // The reference survives later growth of _objects, because the vector moves the owning
    // pointers and not the objects.
    GameObject& created = *_objects.back();
    if (parent) created.transform().SetParent(&parent->transform(), false);
    return created;
}

GameObject* Scene::Instantiate(std::string_view templatePath, GameObject* parent) {
    const Template* recipe = _templates.Find(templatePath);
    return recipe ? Instantiate(*recipe, parent) : nullptr;
}

GameObject* Scene::Instantiate(const Template& recipe, GameObject* parent) {
    // Template::Instantiate opens a batch of its own; this outer one keeps the depth above zero
    // until the parent is set, so Awake already sees the final hierarchy.
    LoadBatch batch(*this);
    GameObject* instance = recipe.Instantiate(*this);
    if (instance && parent) instance->transform().SetParent(&parent->transform(), false);
    return instance;
}

void Scene::Destroy(GameObject& object) {
    if (object._destroyPending) return;
    // Marks the whole subtree but queues only its top. A later Destroy of a marked child returns
    // early, and CollectSubtree finds the child from the top.
    MarkForDestroy(object);
    _destroyObjects.push_back(&object);
}

void Scene::Destroy(Component& component) {
    if (component._destroyPending) return;
    component._destroyPending = true;
    _destroyComponents.push_back(&component);
}

void Scene::FlushDestroyed() {
    // OnDestroy may ask for more destroys; keep going until nothing is left.
    while (!_destroyObjects.empty() || !_destroyComponents.empty()) {
        std::vector<Component*> components;
        std::vector<GameObject*> objects;
        // Swapping empties the member queues, so a destroy requested by a callback lands in the
        // next pass instead of growing a list being walked.
        components.swap(_destroyComponents);
        objects.swap(_destroyObjects);
        DestroyQueuedComponents(components);
        DestroyQueuedObjects(objects);
        ForgetDoomed();
    }
}

void Scene::Tick(float dt) {
    _time.BeginFrame(dt);
    // Sounds move on by the step before anything else runs, so one started during this frame
    // (from a contact, an Update or a task) starts counting on the next.
    RunSystems(FramePhase::Audio, dt);
    RunSystems(FramePhase::Physics, dt);
    StartNewComponents();
    RunSystems(FramePhase::Input, dt);
    UpdateComponents(dt);
    RunSystems(FramePhase::Tasks, dt);
    RunSystems(FramePhase::Tweens, dt);
    RunSystems(FramePhase::Animation, dt);
    // Runs before Render, so objects destroyed in this frame are already gone when it is drawn.
    FlushDestroyed();
    RunSystems(FramePhase::Render, dt);
}

GameObject* Scene::Find(std::string_view name, bool includeInactive) const {
    for (const auto& object : _objects) {
        // An object waiting for its destroy is skipped, so a replacement with the same name can be
        // found within the same frame.
        if (object->_destroyPending || object->name() != name) continue;
        if (includeInactive || object->activeInHierarchy()) return object.get();
    }
    return nullptr;
}

void Scene::AddFrameSystem(FramePhase phase, FrameSystem& system) {
    auto& systems = _systems[static_cast<size_t>(phase)];
    // Adding a system twice to one phase has no effect; it may still be registered in several
    // phases.
    if (std::find(systems.begin(), systems.end(), &system) == systems.end()) systems.push_back(&system);
}

void Scene::RemoveFrameSystem(FramePhase phase, FrameSystem& system) {
    std::erase(_systems[static_cast<size_t>(phase)], &system);
}

void Scene::RegisterComponent(Component& component) {
    _components.push_back(&component);
    _pendingStart.push_back(&component);
    if (!component.gameObject().activeInHierarchy()) return;  // wakes when first activated
    if (_batchDepth > 0) {
        _pendingAwake.push_back(&component);
    } else {
        WakeUp(component);
    }
}

void Scene::WakeUp(Component& component) {
    if (component._awoken || component._destroyPending) return;
    // Set before the call, so a nested wake or a second entry in _pendingAwake cannot run Awake
    // again, even when Awake throws.
    component._awoken = true;
    Guard(component, "Awake", [&] { component.Awake(); });
    // Tested after Awake, which may have disabled or destroyed its own component.
    if (!component._destroyPending && component.isActiveAndEnabled()) DeliverEnable(component);
}

void Scene::DeliverEnable(Component& component) {
    if (component._callbacksEnabled) return;
    // The flag flips before the callback, so OnEnable and OnDisable alternate even when one of
    // them toggles the component again.
    component._callbacksEnabled = true;
    Guard(component, "OnEnable", [&] { component.OnEnable(); });
}

void Scene::DeliverDisable(Component& component) {
    if (!component._callbacksEnabled) return;
    component._callbacksEnabled = false;
    Guard(component, "OnDisable", [&] { component.OnDisable(); });
}

void Scene::RefreshEnabledState(Component& component) {
    // A component that has not woken is left alone, because WakeUp delivers its OnEnable itself.
    if (!component._awoken || component._destroyDelivered) return;
    if (component.isActiveAndEnabled()) {
        DeliverEnable(component);
    } else {
        DeliverDisable(component);
    }
}

void Scene::OnActiveInHierarchyChanged(Component& component, bool nowActive) {
    if (component._destroyDelivered) return;
    if (!nowActive) {
        DeliverDisable(component);
    } else if (!component._awoken) {
        if (_batchDepth > 0) {
            // May add a component that is already listed, for example after its object was
            // switched off and on within the batch; WakeUp ignores the second entry.
            _pendingAwake.push_back(&component);
        } else {
            WakeUp(component);
        }
    } else if (component._enabled) {
        DeliverEnable(component);
    }
}

void Scene::WakePendingBatch() {
    // Waking may add components; those wake at once since the batch is over.
    std::vector<Component*> waking;
    waking.swap(_pendingAwake);
    for (Component* component : waking) {
        if (component->_destroyDelivered) continue;
        // An object switched off during the batch drops out here, and its components wake when it
        // is next activated.
        if (component->gameObject().activeInHierarchy()) WakeUp(*component);
    }
}

void Scene::StartNewComponents() {
    if (_pendingStart.empty()) return;
    // Components added by a Start callback go to the emptied _pendingStart and so wait for the
    // next frame.
    _startingNow.swap(_pendingStart);
    for (Component* component : _startingNow) {
        if (component->_destroyPending) continue;
        if (component->_awoken && component->isActiveAndEnabled()) {
            // Set before the call, so a Start that throws is not repeated and Update still runs
            // from this frame on.
            component->_started = true;
            Guard(*component, "Start", [&] { component->Start(); });
        } else {
            _pendingStart.push_back(component);  // starts once it is active and enabled
        }
    }
    _startingNow.clear();
}

void Scene::UpdateComponents(float dt) {
    // Components added during this loop wait for their Start next frame.
    const size_t count = _components.size();
    for (size_t i = 0; i < count; ++i) {
        // Read by index because an Update may add components and reallocate the vector. With 5 at
        // the start, a sixth sits at index 5 and is not reached in this frame.
        Component& component = *_components[i];
        if (!component._started || component._destroyPending || !component._enabled ||
            !component._owner->_activeInHierarchy) {
            continue;
        }
        Guard(component, "Update", [&] { component.Update(dt); });
    }
}

void Scene::RunSystems(FramePhase phase, float dt) {
    const auto& systems = _systems[static_cast<size_t>(phase)];
    // The size is read again on each turn, so a system that adds another to the same phase gets it
    // stepped in this frame too.
    for (size_t i = 0; i < systems.size(); ++i) systems[i]->Step(*this, dt);
}

void Scene::MarkForDestroy(GameObject& object) {
    object._destroyPending = true;
    for (auto& component : object._components) component->_destroyPending = true;
    for (int i = 0; i < object.transform().childCount(); ++i) {
        MarkForDestroy(object.transform().GetChild(i).gameObject());
    }
}

void Scene::DestroyQueuedComponents(std::vector<Component*>& queued) {
    for (Component* component : queued) {
        if (component->_destroyDelivered) continue;
        if (component->gameObject()._destroyPending) continue;  // goes with its object
        component->_destroyDelivered = true;
        DeliverDisable(*component);
        // A component that never woke gets no OnDestroy, as it had no Awake to undo.
        if (component->_awoken) Guard(*component, "OnDestroy", [&] { component->OnDestroy(); });
        _doomedComponents.push_back(component);
    }
}

void Scene::DestroyQueuedObjects(std::vector<GameObject*>& queued) {
    std::vector<GameObject*> subtree;
    for (GameObject* object : queued) {
        subtree.clear();
        CollectSubtree(*object, subtree);
        // The whole subtree is disabled before its first OnDestroy, so no OnDestroy runs while a
        // sibling or child is still enabled.
        for (GameObject* member : subtree) {
            for (auto& component : member->_components) DeliverDisable(*component);
        }
        for (GameObject* member : subtree) {
            // Walked by index, as an OnDestroy may add a component to this object and reallocate
            // the list.
            for (size_t i = 0; i < member->_components.size(); ++i) {
                Component& component = *member->_components[i];
                if (component._destroyDelivered) continue;
                component._destroyDelivered = true;
                if (component._awoken) Guard(component, "OnDestroy", [&] { component.OnDestroy(); });
            }
        }
        for (GameObject* member : subtree) member->_doomed = true;
        // Unlinks the top from a parent that may survive, which would otherwise keep a child about
        // to be freed.
        object->transform().DetachFromParent();
        _doomedObjects.insert(_doomedObjects.end(), subtree.begin(), subtree.end());
    }
}

void Scene::CollectSubtree(GameObject& object, std::vector<GameObject*>& into) const {
    if (object._doomed) return;  // already went with an ancestor
    into.push_back(&object);
    for (int i = 0; i < object.transform().childCount(); ++i) {
        CollectSubtree(object.transform().GetChild(i).gameObject(), into);
    }
}

void Scene::ForgetDoomed() {
    if (_doomedObjects.empty() && _doomedComponents.empty()) return;
    const auto isDoomed = [](const Component* component) { return component->_destroyDelivered; };
    // The raw lists are purged first: the test reads the component, so it must still be in memory.
    // Freeing follows below, single components before objects, because each is reached through its
    // owner.
    std::erase_if(_components, isDoomed);
    std::erase_if(_pendingStart, isDoomed);
    std::erase_if(_pendingAwake, isDoomed);

    for (Component* component : _doomedComponents) {
        auto& owned = component->gameObject()._components;
        std::erase_if(owned, [component](const auto& held) { return held.get() == component; });
    }
    _doomedComponents.clear();

    std::erase_if(_objects, [](const auto& held) { return held->_doomed; });
    _doomedObjects.clear();
}

void Scene::ReportFailure(Component& component, std::string_view callbackName, std::string_view what) {
    Log::Error("{} of {} on '{}' failed: {}", callbackName, component.TypeName(), component.name(), what);
}

}  // namespace KorvEngine
