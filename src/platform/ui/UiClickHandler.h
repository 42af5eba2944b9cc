#pragma once

namespace KorvEngine {

// What a component of the interface implements to take clicks (a button, a toggle). A click is a
// finger going down and coming up over the same handler: the nearest active, enabled handler at
// or above the topmost raycast target under the finger. Just before the handler runs, the
// clicked object becomes the selected UI object.
class UiClickHandler {
public:
    virtual ~UiClickHandler() = default;

    // Whether a click on it counts now (false while it is not interactable: the click goes nowhere).
    virtual bool AcceptsClick() const = 0;
    // Reacts to a click.
    virtual void OnUiClick() = 0;
};

}  // namespace KorvEngine
