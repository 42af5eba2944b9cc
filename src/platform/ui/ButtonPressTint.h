#pragma once

#include "platform/core/Color.h"
#include "platform/scene/Component.h"

namespace KorvEngine {

class UiGraphic;

// The pressed look of a button: while a finger that went down on the button's object is held,
// the graphic on that object is shown darker; it takes its own colour back when the finger goes.
class ButtonPressTint : public Component {
public:
    // How much of the colour stays while pressed (0 black, 1 unchanged).
    static constexpr float kPressedShade = 0.72f;

    // Whether a finger holds the button now.
    bool IsPressed() const { return _pressed; }

protected:
    void Start() override;
    void Update(float dt) override;
    void OnDisable() override;

private:
    bool FingerHoldsThis() const;
    void ShowPressed(bool pressed);

    UiGraphic* _graphic = nullptr;
    Color _released{};
    bool _pressed = false;
};

}  // namespace KorvEngine
