#pragma once

#include "platform/core/Color.h"
#include "platform/ui/UiTween.h"

namespace KorvEngine {

// A UI tween of the colour of the image or label on its object (a pop-up label flashing).
class UiTweenColor : public UiTween {
public:
    // The colour at the beginning.
    const Color& from() const { return _from; }
    // Changes the colour at the beginning.
    void SetFrom(const Color& color) { _from = color; }
    // The colour at the end.
    const Color& to() const { return _to; }
    // Changes the colour at the end.
    void SetTo(const Color& color) { _to = color; }

protected:
    // Without an image or label on the object nothing is tinted (one warning).
    void Apply(float easedFraction) override;

private:
    Color _from = Color::White();
    Color _to = Color::White();
    bool _warnedNoGraphic = false;
};

}  // namespace KorvEngine
