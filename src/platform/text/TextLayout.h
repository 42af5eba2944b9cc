#pragma once

#include "platform/ui/Label.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace KorvEngine {

class FontAtlas;
struct GlyphMetrics;

// Where a text is anchored: the nine alignments of a label (upper left … lower right).
using TextAnchor = TextAlignment;

// Whether long lines of a text wrap at the box width.
enum class TextWrap {
    None,   // lines break only at '\n'
    Words,  // lines also break between words so they fit the box width (a longer word is split)
};

// One glyph to draw: a rectangle in text units (pixels at the requested size, y up, origin at the
// anchor point of the layout box, see TextAnchorPoint) and where its coverage lies in the atlas.
// uvMin is the texture coordinate at min (the lower-left corner), uvMax at max (upper right); v
// counts from the first row of FontAtlas::pixels() as uploaded unchanged, so uvMin.y > uvMax.y.
struct GlyphQuad {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
    int page = 0;  // the atlas page holding the glyph (0 unless the first page filled up)
};

// A laid-out text: the quads to draw, the size of the text block and its number of lines.
struct TextLayoutResult {
    std::vector<GlyphQuad> quads;
    glm::vec2 extents{0.0f};  // widest line's advance × (lines × line spacing), text units
    int lines = 0;            // 0 for an empty text; "a\nb" and "a\n" have 2
    float lineSpacing = 0.0f; // distance between two baselines, text units
};

// The point of a box (lower-left corner at 0,0, this size) that the quads' origin belongs at:
// a corner, an edge's middle or the centre, as the alignment says. A label's renderer places
// quad corners at rect.min() + TextAnchorPoint(alignment, size) + corner.
glm::vec2 TextAnchorPoint(TextAlignment alignment, glm::vec2 boxSize);

// Breaks a text into lines (at '\n' and, when asked, between words at a width) and places its
// glyphs on them with a font atlas's metrics. Kept by a FontAtlas; reuses its buffers, so laying
// out the same HUD text every frame allocates nothing once warmed up.
class TextLayout {
public:
    // Places the glyphs of a UTF-8 text aligned at the anchor point, replacing out's contents.
    void Place(FontAtlas& font, std::string_view utf8, int pixelSize, TextAlignment alignment, glm::vec2 boxSize,
               TextWrap wrap, TextLayoutResult& out);
    // The size of the text block (widest line × lines × line spacing) without making quads.
    glm::vec2 Measure(FontAtlas& font, std::string_view utf8, int pixelSize, float wrapWidth);

private:
    struct PlacedGlyph {
        const GlyphMetrics* glyph = nullptr;
        float penX = 0.0f;   // pen position on its line where the glyph starts
        bool blank = false;  // a space: lines may break there
    };
    struct Line {
        size_t first = 0;    // first glyph in _glyphs
        size_t count = 0;
        float width = 0.0f;  // pen advance of the whole line
    };

    void BreakLines(FontAtlas& font, std::string_view utf8, int pixelSize, float wrapWidth);
    float AddGlyph(FontAtlas& font, const GlyphMetrics& glyph, bool blank, int pixelSize, float pen, float wrapWidth);
    float BreakBeforeNextGlyph(float pen);
    bool LineHasInk(const Line& line) const;
    float RightEdge(size_t glyph) const;
    void EmitQuads(TextAlignment alignment, TextLayoutResult& out) const;
    glm::vec2 Extents() const;

    std::vector<PlacedGlyph> _glyphs;
    std::vector<Line> _lines;
    float _lineSpacing = 0.0f;
    float _ascender = 0.0f;
    uint32_t _previousGlyphIndex = 0;
};

}  // namespace KorvEngine
