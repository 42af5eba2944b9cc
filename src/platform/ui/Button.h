#pragma once

#include "platform/scene/Component.h"
#include "platform/core/Event.h"
#include "platform/ui/UiClickHandler.h"

namespace KorvEngine {

// A button of the interface: a click on it (finger down and up over it or its children) runs
// every handler of onClick once, in the order they were added, while it is interactable. Its
// object's name is then the selected UI object, which shared click handlers read.
class Button : public Component, public UiClickHandler {
public:
    // The handlers a click runs.
    Event onClick;

    // Whether clicks reach the button's handlers.
    bool interactable() const { return _interactable; }
    // Lets clicks through to the handlers or not.
    void SetInteractable(bool interactable) { _interactable = interactable; }

    // A click counts while the button is interactable.
    bool AcceptsClick() const override { return _interactable; }
    // Runs the click handlers.
    void OnUiClick() override { onClick.Raise(); }

private:
    bool _interactable = true;
};

}  // namespace KorvEngine
