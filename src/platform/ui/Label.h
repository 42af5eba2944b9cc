#pragma once

#include "platform/ui/UiGraphic.h"

#include <string>

namespace KorvEngine {

// Where a label's text sits in its rect.
enum class TextAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// A text of the interface (a score, a count-down, a button caption): its text, colour, font size
// and alignment. Touches pass through a label unless its raycast target flag is turned on, so a
// pop-up text over the pitch never stops a swipe.
class Label : public UiGraphic {
public:
    Label() : UiGraphic(false) {}

    // The text shown.
    const std::string& text() const { return _text; }
    // Shows another text.
    void SetText(std::string text) { _text = std::move(text); }
    // The font size in canvas units.
    int fontSize() const { return _fontSize; }
    // Changes the font size; sizes below 1 are refused with a warning.
    void SetFontSize(int size);
    // Where the text sits in the rect.
    TextAlignment alignment() const { return _alignment; }
    // Moves the text within the rect.
    void SetAlignment(TextAlignment alignment) { _alignment = alignment; }

private:
    std::string _text;
    int _fontSize = 32;
    TextAlignment _alignment = TextAlignment::MiddleCenter;
};

}  // namespace KorvEngine
