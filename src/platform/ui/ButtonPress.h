#pragma once

#include "platform/scene/Component.h"

namespace KorvEngine {

// The pressed look of a button: while a finger that went down on its object is still down, the
// object shrinks a little, and it springs back when the finger goes.
class ButtonPress : public Component {
public:
    // How large the button is drawn while pressed (1: no change).
    float pressedScale = 0.93f;

    // Whether a finger holds the button now.
    bool pressed() const { return _pressed; }

protected:
    void Update(float dt) override;

private:
    bool _pressed = false;
};

}  // namespace KorvEngine
