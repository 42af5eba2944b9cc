/*
 * Holds an on/off state that changes only in Apply, which updates the checkmark, then the group,
 * and raises the event last.
 */
#include "platform/ui/Toggle.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/ToggleGroup.h"

namespace KorvEngine {

Toggle::~Toggle() {
    if (ToggleGroup* joined = _group.get()) joined->Leave(*this);
}

void Toggle::SetIsOn(bool on) { Apply(on, true); }

void Toggle::SetIsOnWithoutNotify(bool on) { Apply(on, false); }

void Toggle::SetCheckmark(GameObject* checkmark) {
    _checkmark = checkmark;
    ShowCheckmark();
}

void Toggle::SetGroup(ToggleGroup* group) {
    // Leaving the old group first keeps the toggle a member of one group at most.
    if (ToggleGroup* joined = _group.get()) joined->Leave(*this);
    _group = group;
    if (group == nullptr) return;
    group->Join(*this);
    if (_isOn) group->TurnOthersOff(*this);
}

void Toggle::OnUiClick() {
    const ToggleGroup* joined = _group.get();
    const bool keptOnByGroup = _isOn && joined != nullptr && !joined->allowSwitchOff();
    if (!keptOnByGroup) SetIsOn(!_isOn);
}

void Toggle::Apply(bool on, bool notify) {
    if (_isOn == on) return;
    _isOn = on;
    ShowCheckmark();
    if (on) {
        // The others go off through SetIsOn, so they raise their own events before this one's,
        // even when notify is false here.
        if (ToggleGroup* joined = _group.get()) joined->TurnOthersOff(*this);
    }
    if (notify) onValueChanged.Raise(on);
}

void Toggle::ShowCheckmark() const {
    if (GameObject* mark = _checkmark.get()) mark->SetActive(_isOn);
}

}  // namespace KorvEngine
