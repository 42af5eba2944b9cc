#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace KorvEngine {
class GameObject;
}

namespace KorvProject {

// A small progress bar of pictures: a back, a fore stretched from the left by the value, and an
// optional thumb that slides with it.
class MyProgressBar : public KorvEngine::Component {
public:
    // The picture behind the bar.
    KorvEngine::Ref<KorvEngine::GameObject> back;
    // The filled part, scaled along x by the value.
    KorvEngine::Ref<KorvEngine::GameObject> fore;
    // The marker at the end of the filled part (may be absent).
    KorvEngine::Ref<KorvEngine::GameObject> thumb;

    // How full the bar is, 0…1.
    float value() const { return Value; }
    // Fills the bar this much (clamped to 0…1) and moves the thumb to the end of the fill.
    void SetValue(float value);

private:
    float Value = 0.0f;
};

}  // namespace KorvProject
