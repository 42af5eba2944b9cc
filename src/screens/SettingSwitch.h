#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <glm/glm.hpp>

namespace KorvEngine {
class GameObject;
class Label;
class Toggle;
}  // namespace KorvEngine

namespace KorvProject {

// An on/off switch as the settings draw it: an "ON" or "OFF" caption and a knob that sits at
// one end or the other. It changes no setting by itself.
class SettingSwitch : public KorvEngine::Component {
public:
    // Template parts (set in the template).
    KorvEngine::Ref<KorvEngine::Label> lbOn;         // caption shown while on
    KorvEngine::Ref<KorvEngine::Label> lbOff;        // caption shown while off
    KorvEngine::Ref<KorvEngine::GameObject> goSwitch;  // the knob
    glm::vec3 posOn{0.0f};   // knob's local position while on
    glm::vec3 posOff{0.0f};  // knob's local position while off
    // The toggle whose state the switch draws while it is not clicked (null: none).
    KorvEngine::Ref<KorvEngine::Toggle> follow;

    // Whether it is on.
    bool stt() const { return _stt; }
    // Turns it on or off and redraws it.
    void SetStt(bool value);
    // A tap on the switch: the switch cue, then it flips.
    void ClickMe();

protected:
    void Update(float dt) override;

private:
    void Refresh();

    bool _stt = false;
};

}  // namespace KorvProject
