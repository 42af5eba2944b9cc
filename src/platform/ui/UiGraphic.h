#pragma once

#include "platform/core/Color.h"
#include "platform/scene/Component.h"

namespace KorvEngine {

class RectTransform;

// Something the interface shows on its object's rect (an image, a label): a colour and whether
// touches stop on it. A raycast target that is active and enabled is what touches find: the
// topmost one under a finger is the hovered object, and the button or drag receiver at or above
// it gets the touch. Needs a RectTransform on the same object to be touched.
class UiGraphic : public Component {
public:
    // The colour it is tinted with (opacity included).
    const Color& color() const { return _color; }
    // Tints it.
    void SetColor(const Color& color) { _color = color; }
    // Its opacity, 0…1.
    float alpha() const { return _color.a; }
    // Changes only its opacity.
    void SetAlpha(float alpha) { _color.a = alpha; }
    // Whether touches stop on it.
    bool raycastTarget() const { return _raycastTarget; }
    // Lets touches stop on it or pass through it.
    void SetRaycastTarget(bool target) { _raycastTarget = target; }
    // The rect it is shown on, or null when its object has none.
    RectTransform* rectTransform() const;

protected:
    explicit UiGraphic(bool raycastTargetByDefault) : _raycastTarget(raycastTargetByDefault) {}
    void OnEnable() override;
    void OnDisable() override;

private:
    Color _color = Color::White();
    bool _raycastTarget;
};

}  // namespace KorvEngine
