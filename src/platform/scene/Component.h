#pragma once

#include "platform/scene/Lifetime.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace KorvEngine {

class Collider;
class Collision;
class GameObject;
class Scene;
class Time;
class Transform;

// A piece of behaviour attached to a scene object. The scene calls Awake when the component
// is created (once its object is active), OnEnable/OnDisable as it becomes active or not,
// Start before its first Update, Update once a frame while enabled and active, and
// OnDestroy once when it is destroyed. After each physics step, the contact callbacks report
// the overlaps and collisions of the object's colliders. Named messages ("KickDone", "FinishAnimation") let
// clip events call an operation by name with an argument.
class Component {
public:
    using MessageHandler = std::function<void(std::string_view argument)>;

    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // The object this component is attached to.
    GameObject& gameObject() const { return *_owner; }
    // The placement of that object.
    Transform& transform() const;
    // The scene the object lives in.
    Scene& scene() const;
    // The scene's frame clock.
    const Time& time() const;
    // Whether the component takes part when its object is active.
    bool enabled() const { return _enabled; }
    // Switches the component on or off (OnEnable/OnDisable follow when the object is active).
    void SetEnabled(bool enabled);
    // Whether the component is enabled and its object is active in the scene.
    bool isActiveAndEnabled() const;
    // Whether Destroy has been asked for this component or its object.
    bool IsDestroyed() const { return _destroyPending; }
    // The readable name of the component's class, for logs.
    const std::string& TypeName() const;
    // The object's name (for logs).
    const std::string& name() const;

    // Calls a registered message handler of this component; false when it has none.
    bool ReceiveMessage(std::string_view message, std::string_view argument);
    // Whether this component handles the message.
    bool HandlesMessage(std::string_view message) const;

    // Liveness token for weak references.
    std::weak_ptr<const void> LifeToken() const { return _lifetime.Watch(); }

    // Tells this component that one of its object's colliders began to overlap a trigger, or its
    // trigger began to overlap a collider (the physics service calls this after a step).
    void DeliverTriggerEnter(Collider& other);
    // Tells this component that one of its object's colliders first touched another.
    void DeliverCollisionEnter(const Collision& collision);
    // Tells this component that a touch of one of its object's colliders lasted another step.
    void DeliverCollisionStay(const Collision& collision);

    // A component of the same object (null when missing).
    template <typename T>
    T* GetComponent() const;

protected:
    // Called once when the component comes to life (its object active).
    virtual void Awake() {}
    // Called once before the component's first Update.
    virtual void Start() {}
    // Called once a frame while enabled and active; dt is the frame time in seconds.
    virtual void Update(float dt) { (void)dt; }
    // Called when the component becomes enabled and active.
    virtual void OnEnable() {}
    // Called when the component stops being enabled and active.
    virtual void OnDisable() {}
    // Called once when the component is destroyed.
    virtual void OnDestroy() {}
    // Called once when an overlap between this object's collider and another begins, one of
    // the two being a trigger (a sensor reaching the kick line); other is the other collider.
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    // Called on the physics step where this object's collider first touches another.
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
    // Called on every later physics step while that touch lasts.
    virtual void OnCollisionStay(const Collision& collision) { (void)collision; }
    // Called when the object is hung under another parent (or taken to the top of the scene),
    // also before Awake: what the component derived from its parent may be out of date.
    virtual void OnTransformParentChanged() {}

    // Lets clip events and SendMessage call an operation of this component by name.
    void RegisterMessage(std::string message, MessageHandler handler);

private:
    friend class GameObject;
    friend class Scene;

    GameObject* _owner = nullptr;
    const std::string* _typeName = nullptr;
    std::vector<std::pair<std::string, MessageHandler>> _messages;
    Lifetime _lifetime;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _callbacksEnabled = false;  // OnEnable delivered and OnDisable not yet
    bool _destroyPending = false;
    bool _destroyDelivered = false;
};

}  // namespace KorvEngine
