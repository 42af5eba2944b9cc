#pragma once

#include "platform/ui/UiTween.h"

#include <glm/glm.hpp>

namespace KorvEngine {

// A UI tween of its object's position (a banner sliding in, a pop-up label rising, an item
// flying to the HUD): either the anchored position of its RectTransform (x, y; z goes to the
// local position) or the local position of its Transform.
class UiTweenPosition : public UiTween {
public:
    // Which position the tween moves.
    enum class Space {
        Anchored,  // the RectTransform's anchored position (follows the layout)
        Local,     // the Transform's local position
    };

    // The position at the beginning.
    const glm::vec3& from() const { return _from; }
    // Changes the position at the beginning.
    void SetFrom(const glm::vec3& position) { _from = position; }
    // The position at the end.
    const glm::vec3& to() const { return _to; }
    // Changes the position at the end.
    void SetTo(const glm::vec3& position) { _to = position; }
    // Which position it moves (Local unless set).
    Space space() const { return _space; }
    // Chooses which position it moves; Anchored on an object without a RectTransform moves the
    // local position, with a warning.
    void SetSpace(Space space) { _space = space; }

protected:
    void Apply(float easedFraction) override;

private:
    glm::vec3 _from{0.0f};
    glm::vec3 _to{0.0f};
    Space _space = Space::Local;
    bool _warnedNoRect = false;
};

}  // namespace KorvEngine
