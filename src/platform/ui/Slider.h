#pragma once

#include "platform/scene/Component.h"
#include "platform/core/Event.h"
#include "platform/scene/Ref.h"
#include "platform/ui/UiDragHandler.h"

namespace KorvEngine {

class RectTransform;

// Which way a slider's value grows along its rect.
enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between a minimum and a maximum shown as a bar (the match's time bar) that the player
// may drag: while it is interactable, a drag begun on it puts the value where the finger is
// along its rect. Every change of the value raises onValueChanged. An optional fill rect is
// stretched from the start of the slider to the value.
class Slider : public Component, public UiDragHandler {
public:
    // Raised with the new value after it changed.
    EventOf<float> onValueChanged;

    // The lowest value.
    float minValue() const { return _minValue; }
    // The highest value.
    float maxValue() const { return _maxValue; }
    // Changes the range and keeps the value inside it; a range whose maximum is below its
    // minimum, or that is not finite, is refused with a warning.
    void SetRange(float minValue, float maxValue);
    // The value.
    float value() const { return _value; }
    // Sets the value, clamped to the range; raises onValueChanged when it changes.
    void SetValue(float value);
    // Sets the value, clamped to the range, without raising onValueChanged.
    void SetValueWithoutNotify(float value);
    // The value as a fraction of the range, 0…1 (0 when the range is empty).
    float normalizedValue() const;
    // Sets the value by its fraction of the range.
    void SetNormalizedValue(float fraction);
    // Which way the value grows.
    SliderDirection direction() const { return _direction; }
    // Changes which way the value grows.
    void SetDirection(SliderDirection direction);
    // Whether drags change the value.
    bool interactable() const { return _interactable; }
    // Lets drags change the value or not.
    void SetInteractable(bool interactable) { _interactable = interactable; }
    // The rect that shows the value as a bar (null: none); its anchors follow the value.
    RectTransform* fillRect() const { return _fillRect.get(); }
    // Chooses the bar rect and fits it to the value at once.
    void SetFillRect(RectTransform* fill);

    // Puts the value under the finger as the drag begins.
    void OnBeginDrag(const UiDragEvent& drag) override;
    // Keeps the value under the dragging finger.
    void OnDrag(const UiDragEvent& drag) override;

private:
    void Apply(float value, bool notify);
    void FollowFinger(const UiDragEvent& drag);
    void FitFill() const;
    bool IsVertical() const;
    bool IsReversed() const;

    float _minValue = 0.0f;
    float _maxValue = 1.0f;
    float _value = 0.0f;
    SliderDirection _direction = SliderDirection::LeftToRight;
    bool _interactable = true;
    Ref<RectTransform> _fillRect;
};

}  // namespace KorvEngine
