#pragma once

#include "platform/scene/Component.h"
#include "platform/core/Event.h"
#include "platform/scene/Ref.h"
#include "platform/ui/UiClickHandler.h"

namespace KorvEngine {

class GameObject;
class ToggleGroup;

// An on/off switch of the interface (music, sound): a click flips it while it is interactable,
// and every change of its state raises onValueChanged with the new state. An optional checkmark
// object is shown while it is on. In a group, turning one toggle on turns the others off, and a
// click cannot turn the last one off unless the group allows it.
class Toggle : public Component, public UiClickHandler {
public:
    // Raised with the new state after it changed.
    EventOf<bool> onValueChanged;

    ~Toggle() override;

    // Whether it is on.
    bool isOn() const { return _isOn; }
    // Switches it on or off; raises onValueChanged when that changes its state.
    void SetIsOn(bool on);
    // Switches it on or off without raising onValueChanged (a screen showing a saved setting).
    void SetIsOnWithoutNotify(bool on);
    // Whether clicks flip it.
    bool interactable() const { return _interactable; }
    // Lets clicks flip it or not.
    void SetInteractable(bool interactable) { _interactable = interactable; }
    // The object shown while it is on (null: none).
    GameObject* checkmark() const { return _checkmark.get(); }
    // Chooses the object shown while it is on, and shows or hides it at once.
    void SetCheckmark(GameObject* checkmark);
    // Its group, or null.
    ToggleGroup* group() const { return _group.get(); }
    // Puts it in a group (null: none); when it is on, the group's other toggles go off.
    void SetGroup(ToggleGroup* group);

    // A click counts while the toggle is interactable.
    bool AcceptsClick() const override { return _interactable; }
    // Flips the toggle (unless its group keeps it on).
    void OnUiClick() override;

private:
    void Apply(bool on, bool notify);
    void ShowCheckmark() const;

    bool _isOn = false;
    bool _interactable = true;
    Ref<GameObject> _checkmark;
    Ref<ToggleGroup> _group;
};

}  // namespace KorvEngine
