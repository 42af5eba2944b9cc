#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace KorvEngine {

class Toggle;

// Toggles of which at most one is on (a choice of options): when one goes on the others go off.
// Unless switching off is allowed, a click on the toggle that is on leaves it on.
class ToggleGroup : public Component {
public:
    // Whether a click may turn the group's last toggle off.
    bool allowSwitchOff() const { return _allowSwitchOff; }
    // Lets a click turn the last toggle off or not.
    void SetAllowSwitchOff(bool allow) { _allowSwitchOff = allow; }
    // The group's toggle that is on, or null.
    Toggle* ActiveToggle() const;
    // The group's toggles, in the order they joined.
    std::vector<Toggle*> Toggles() const;

private:
    friend class Toggle;

    void Join(Toggle& toggle);
    void Leave(const Toggle& toggle);
    void TurnOthersOff(const Toggle& on);

    std::vector<Ref<Toggle>> _toggles;
    bool _allowSwitchOff = false;
};

}  // namespace KorvEngine
