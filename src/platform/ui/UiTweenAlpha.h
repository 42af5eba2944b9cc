#pragma once

#include "platform/ui/UiTween.h"

#include <vector>

namespace KorvEngine {

class UiGraphic;

// A UI tween of opacity (a label fading out, a panel fading in): of the image or label on its
// object, or, when the object has none, of every image and label among its descendants.
class UiTweenAlpha : public UiTween {
public:
    // The opacity at the beginning.
    float from() const { return _from; }
    // Changes the opacity at the beginning.
    void SetFrom(float alpha) { _from = alpha; }
    // The opacity at the end.
    float to() const { return _to; }
    // Changes the opacity at the end.
    void SetTo(float alpha) { _to = alpha; }

protected:
    // With no image or label to fade, nothing changes (one warning).
    void Apply(float easedFraction) override;

private:
    // The graphics to fade, found afresh in a vector kept between frames.
    const std::vector<UiGraphic*>& Faded();

    float _from = 1.0f;
    float _to = 1.0f;
    bool _warnedNoGraphic = false;
    std::vector<UiGraphic*> _faded;
};

}  // namespace KorvEngine
