/*
 * Keeps the member toggles in joining order and switches the others off when one goes on; Toggle
 * itself calls Join, Leave and TurnOthersOff.
 */
#include "platform/ui/ToggleGroup.h"

#include "platform/ui/Toggle.h"

#include <algorithm>

namespace KorvEngine {

Toggle* ToggleGroup::ActiveToggle() const {
    for (const Ref<Toggle>& toggle : _toggles) {
        if (toggle && toggle->isOn()) return toggle.get();
    }
    return nullptr;
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> members;
    for (const Ref<Toggle>& toggle : _toggles) {
        if (toggle) members.push_back(toggle.get());
    }
    return members;
}

void ToggleGroup::Join(Toggle& toggle) {
    // Drops empty references first, so the list does not fill up with them.
    std::erase_if(_toggles, [](const Ref<Toggle>& member) { return !member; });
    // Joining again adds no second entry and keeps the toggle's first place.
    if (std::find(_toggles.begin(), _toggles.end(), &toggle) == _toggles.end()) _toggles.emplace_back(&toggle);
}

void ToggleGroup::Leave(const Toggle& toggle) {
    std::erase_if(_toggles, [&](const Ref<Toggle>& member) { return !member || member.get() == &toggle; });
}

void ToggleGroup::TurnOthersOff(const Toggle& on) {
    // A handler of one toggle may change the group: go over a copy.
    const std::vector<Toggle*> members = Toggles();
    for (Toggle* member : members) {
        // Members already off return early from SetIsOn and raise nothing.
        if (member != &on) member->SetIsOn(false);
    }
}

}  // namespace KorvEngine
