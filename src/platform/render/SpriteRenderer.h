#pragma once

#include "platform/core/Color.h"
#include "platform/scene/Component.h"

#include <glm/glm.hpp>

#include <string>

namespace KorvEngine {

// Shows a sprite of the scene's SpriteLibrary in the 3-D world as a flat picture on its object's
// x–y plane, centred on the object, tinted with its colour; optionally turned to face the camera.
class SpriteRenderer : public Component {
public:
    // The name of the sprite it shows (empty or unknown: a plain tinted rectangle).
    const std::string& sprite() const { return _sprite; }
    // Shows another sprite.
    void SetSprite(std::string sprite) { _sprite = std::move(sprite); }
    // The tint (opacity included).
    const Color& color() const { return _color; }
    // Tints the sprite.
    void SetColor(const Color& color) { _color = color; }
    // Width and height in world units, before the object's scale.
    glm::vec2 size() const { return _size; }
    // Resizes the picture; sizes that are not positive are refused with a warning.
    void SetSize(glm::vec2 size);
    // Whether it always faces the camera.
    bool billboard() const { return _billboard; }
    // Turns it towards the camera every frame, or leaves it on its object's plane.
    void SetBillboard(bool billboard) { _billboard = billboard; }

private:
    std::string _sprite;
    Color _color = Color::White();
    glm::vec2 _size{1.0f};
    bool _billboard = false;
};

}  // namespace KorvEngine
