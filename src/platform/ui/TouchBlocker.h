#pragma once

#include "platform/scene/Component.h"

namespace KorvEngine {

// Covers the whole interface while it is active and enabled (an advert on its way): every touch
// lands on it, wherever it is, so no button is pressed or clicked, no widget is dragged, and the
// hovered UI object is the blocker's object (the game's swipes are ignored too).
class TouchBlocker : public Component {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace KorvEngine
