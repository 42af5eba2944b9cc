#pragma once

#include "platform/core/Color.h"
#include "platform/scene/Component.h"
#include "platform/ui/Label.h"

#include <glm/glm.hpp>

#include <string>

namespace KorvEngine {

// A text standing in the 3-D world (a score popping up over the pitch): its text, the height of
// one line in world units, colour and alignment around its object's position, laid on the
// object's x–y plane and read from its −z side (from a camera behind it looking along +z);
// optionally turned to face the camera.
class TextLabel3D : public Component {
public:
    // The text shown (UTF-8; "\n" breaks lines).
    const std::string& text() const { return _text; }
    // Shows another text.
    void SetText(std::string text) { _text = std::move(text); }
    // The height of one line in world units, before the object's scale.
    float size() const { return _size; }
    // Changes the line height; a size that is not positive is refused with a warning.
    void SetSize(float size);
    // The text's colour (opacity included).
    const Color& color() const { return _color; }
    // Colours the text.
    void SetColor(const Color& color) { _color = color; }
    // Which point of the text block stands at the object's position.
    TextAlignment alignment() const { return _alignment; }
    // Moves the text block around the object's position.
    void SetAlignment(TextAlignment alignment) { _alignment = alignment; }
    // Whether it always faces the camera.
    bool billboard() const { return _billboard; }
    // Turns it towards the camera every frame, or leaves it on its object's plane.
    void SetBillboard(bool billboard) { _billboard = billboard; }

private:
    std::string _text;
    float _size = 1.0f;
    Color _color = Color::White();
    TextAlignment _alignment = TextAlignment::MiddleCenter;
    bool _billboard = false;
};

}  // namespace KorvEngine
