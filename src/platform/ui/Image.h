#pragma once

#include "platform/ui/UiGraphic.h"

#include <string>

namespace KorvEngine {

// A picture of the interface: a sprite by name, tinted with its colour, filled from 0 to its
// fill amount (a cup icon filling towards the next cup). Touches stop on an image unless its
// raycast target flag is turned off. Its scale is its object's Transform scale.
class Image : public UiGraphic {
public:
    Image() : UiGraphic(true) {}

    // The name of the sprite it shows (empty: a plain tinted rect).
    const std::string& sprite() const { return _sprite; }
    // Shows another sprite.
    void SetSprite(std::string sprite) { _sprite = std::move(sprite); }
    // How much of the sprite is shown, 0…1.
    float fillAmount() const { return _fillAmount; }
    // Shows this much of the sprite, clamped to 0…1; a value that is not a number is refused with
    // a warning.
    void SetFillAmount(float amount);
    // Gives its rect the sprite's native size from the scene's SpriteTable (anchors and pivot
    // stay); false with a warning, and nothing changed, when the sprite's size is not known or
    // the object has no RectTransform.
    bool SetNativeSize();

private:
    std::string _sprite;
    float _fillAmount = 1.0f;
};

}  // namespace KorvEngine
