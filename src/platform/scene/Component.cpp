/*
 * Links a component to its object and scene, and passes messages and physics contacts to its
 * handlers and callbacks. The owner is set only when a GameObject attaches the component, so the
 * accessors that go through it can't be used in a constructor. Handlers and contact callbacks run
 * inside the scene's Guard, labelled with the message or callback name.
 */
#include "platform/scene/Component.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace KorvEngine {

Component::~Component() = default;

Transform& Component::transform() const { return _owner->transform(); }

Scene& Component::scene() const { return _owner->scene(); }

const Time& Component::time() const { return _owner->scene().time(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Before attachment there is no scene to tell, so only the flag is kept.
    if (_owner) _owner->scene().RefreshEnabledState(*this);
}

bool Component::isActiveAndEnabled() const { return _enabled && _owner && _owner->activeInHierarchy(); }

const std::string& Component::TypeName() const {
    static const std::string unknown = "Component";
    return _typeName ? *_typeName : unknown;
}

const std::string& Component::name() const { return _owner->name(); }

// The result says that a handler was found, not how it fared. The enabled flag isn't consulted, so
// a disabled component still receives messages.
bool Component::ReceiveMessage(std::string_view message, std::string_view argument) {
    for (auto& entry : _messages) {
        if (entry.first == message) {
            MessageHandler& handler = entry.second;
            _owner->scene().Guard(*this, message, [&] { handler(argument); });
            return true;
        }
    }
    return false;
}

bool Component::HandlesMessage(std::string_view message) const {
    for (const auto& entry : _messages) {
        if (entry.first == message) return true;
    }
    return false;
}

void Component::DeliverTriggerEnter(Collider& other) {
    // Contacts are dropped before Awake, when the component may not be set up, and once its
    // destruction has been asked for.
    if (!_awoken || _destroyPending) return;
    _owner->scene().Guard(*this, "OnTriggerEnter", [&] { OnTriggerEnter(other); });
}

void Component::DeliverCollisionEnter(const Collision& collision) {
    if (!_awoken || _destroyPending) return;
    _owner->scene().Guard(*this, "OnCollisionEnter", [&] { OnCollisionEnter(collision); });
}

void Component::DeliverCollisionStay(const Collision& collision) {
    if (!_awoken || _destroyPending) return;
    _owner->scene().Guard(*this, "OnCollisionStay", [&] { OnCollisionStay(collision); });
}

void Component::RegisterMessage(std::string message, MessageHandler handler) {
    // Registering a name again replaces its handler, so a name occurs once and the lookups can
    // stop at the first match.
    for (auto& entry : _messages) {
        if (entry.first == message) {
            entry.second = std::move(handler);
            return;
        }
    }
    _messages.emplace_back(std::move(message), std::move(handler));
}

}  // namespace KorvEngine
