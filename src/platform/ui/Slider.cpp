/*
 * Keeps a value within a range and a bar in step with it. Setters and drags end in Apply, which
 * clamps, stores, refits the bar and then raises the event; drags first turn the finger's place
 * into a fraction. Changes of range, direction or bar rect call FitFill themselves, since they
 * alter the bar even when the value stays.
 */
#include "platform/ui/Slider.h"

#include "platform/scene/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace KorvEngine {

void Slider::SetRange(float minValue, float maxValue) {
    if (!std::isfinite(minValue) || !std::isfinite(maxValue) || maxValue < minValue) {
        Log::Warning("Slider '{}' cannot have the range {} to {}; it keeps {} to {}", name(), minValue, maxValue,
                     _minValue, _maxValue);
        return;
    }
    _minValue = minValue;
    _maxValue = maxValue;
    Apply(_value, true);
    // Apply returns early when the value stays, yet its fraction may differ: 5 in 0 to 10 fills
    // half, in 0 to 20 a quarter.
    FitFill();
}

void Slider::SetValue(float value) { Apply(value, true); }

void Slider::SetValueWithoutNotify(float value) { Apply(value, false); }

float Slider::normalizedValue() const {
    const float span = _maxValue - _minValue;
    return span > 0.0f ? (_value - _minValue) / span : 0.0f;
}

void Slider::SetNormalizedValue(float fraction) {
    Apply(_minValue + (_maxValue - _minValue) * std::clamp(fraction, 0.0f, 1.0f), true);
}

void Slider::SetDirection(SliderDirection direction) {
    _direction = direction;
    FitFill();
}

void Slider::SetFillRect(RectTransform* fill) {
    _fillRect = fill;
    FitFill();
}

void Slider::OnBeginDrag(const UiDragEvent& drag) { FollowFinger(drag); }

void Slider::OnDrag(const UiDragEvent& drag) { FollowFinger(drag); }

void Slider::Apply(float value, bool notify) {
    if (std::isnan(value)) {
        Log::Warning("Slider '{}' cannot take a value that is not a number; it stays at {}", name(), _value);
        return;
    }
    const float clamped = std::clamp(value, _minValue, _maxValue);
    if (clamped == _value) return;
    _value = clamped;
    FitFill();
    // Raised last, so listeners find the value and the bar already in step.
    if (notify) onValueChanged.Raise(_value);
}

// Puts the value where the finger is along the slider's rect.
void Slider::FollowFinger(const UiDragEvent& drag) {
    const RectTransform* rect = GetComponent<RectTransform>();
    if (!_interactable || rect == nullptr) return;
    const UiRect area = rect->WorldRect();
    const float length = IsVertical() ? area.height : area.width;
    // WorldRect gives zero lengths for a rect without a positive size; stopping here avoids
    // dividing by zero.
    if (!(length > 0.0f)) return;
    const float along = IsVertical() ? drag.canvasPosition.y - area.y : drag.canvasPosition.x - area.x;
    const float fraction = std::clamp(along / length, 0.0f, 1.0f);
    SetNormalizedValue(IsReversed() ? 1.0f - fraction : fraction);
}

// Stretches the bar from the slider's start to the value.
void Slider::FitFill() const {
    RectTransform* fill = _fillRect.get();
    if (fill == nullptr) return;
    const int axis = IsVertical() ? 1 : 0;
    glm::vec2 low = fill->anchorMin();
    glm::vec2 high = fill->anchorMax();
    const float fraction = normalizedValue();
    // Only the anchors along the slider's axis move. At fraction 0.25 they span 0 to 0.25, or 0.75
    // to 1 when reversed; the fill's size delta still adds to that span.
    low[axis] = IsReversed() ? 1.0f - fraction : 0.0f;
    high[axis] = IsReversed() ? 1.0f : fraction;
    fill->SetAnchors(low, high);
}

bool Slider::IsVertical() const {
    return _direction == SliderDirection::BottomToTop || _direction == SliderDirection::TopToBottom;
}

bool Slider::IsReversed() const {
    return _direction == SliderDirection::RightToLeft || _direction == SliderDirection::TopToBottom;
}

}  // namespace KorvEngine
