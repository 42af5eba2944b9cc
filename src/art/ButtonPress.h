#pragma once

#include "platform/core/Color.h"
#include "platform/scene/Component.h"

namespace KorvArt {

// The pressed look of a button: while a finger is down on it, it sinks a little (smaller and
// darker) and comes back when the finger lifts or slides off.
class ButtonPress : public KorvEngine::Component {
public:
    static constexpr float kPressedScale = 0.94f;
    static constexpr float kPressedShade = 0.78f;

    // Whether the button shows pressed now.
    bool pressed() const { return _pressed; }

protected:
    void Start() override;
    void Update(float dt) override;
    void OnDisable() override;

private:
    bool FingerIsOnIt() const;
    void ShowPressed(bool pressed);

    bool _pressed = false;
    KorvEngine::Color _colour = KorvEngine::Color::White();
};

}  // namespace KorvArt
