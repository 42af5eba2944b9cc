#pragma once

#include "platform/core/Color.h"
#include "platform/scene/Component.h"

namespace KorvEngine {

class UiGraphic;

// The pressed look of a button: while a finger that went down on the button (or on its caption)
// is held, the button sinks a little (smaller and darker); it comes back when the finger lifts or
// slides off, or when the button is hidden.
class ButtonPress : public Component {
public:
    // How large the button is drawn while pressed (1: no change).
    static constexpr float kPressedScale = 0.94f;
    // How much of the face colour stays while pressed (0 black, 1 unchanged).
    static constexpr float kPressedShade = 0.76f;

    // Whether a finger holds the button now.
    bool pressed() const { return _pressed; }

protected:
    void Start() override;
    void Update(float dt) override;
    void OnDisable() override;

private:
    bool FingerHoldsThis() const;
    void ShowPressed(bool pressed);

    UiGraphic* _face = nullptr;
    Color _released{};
    bool _pressed = false;
};

}  // namespace KorvEngine
