/*
 * Lays text out in two passes over shared buffers. BreakLines decodes the text, advances a pen and
 * fills _glyphs and _lines; EmitQuads then turns them into aligned rectangles, while Measure stops
 * at Extents. Pen positions are relative to their own line's start, so alignment is applied only
 * when quads are made. Each run of BreakLines replaces the previous text's state.
 */
#include "platform/text/TextLayout.h"

#include "platform/text/FontAtlas.h"
#include "platform/text/Utf8Decoder.h"

#include <algorithm>
#include <cmath>

namespace KorvEngine {

namespace {

// How far across its box an alignment sits: 0 left, 0.5 centre, 1 right.
float AcrossOf(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::UpperLeft:
        case TextAlignment::MiddleLeft:
        case TextAlignment::LowerLeft: return 0.0f;
        case TextAlignment::UpperCenter:
        case TextAlignment::MiddleCenter:
        case TextAlignment::LowerCenter: return 0.5f;
        case TextAlignment::UpperRight:
        case TextAlignment::MiddleRight:
        case TextAlignment::LowerRight: return 1.0f;
    }
    return 0.0f;
}

// How far up its box an alignment sits: 0 bottom, 0.5 middle, 1 top.
float UpOf(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::UpperLeft:
        case TextAlignment::UpperCenter:
        case TextAlignment::UpperRight: return 1.0f;
        case TextAlignment::MiddleLeft:
        case TextAlignment::MiddleCenter:
        case TextAlignment::MiddleRight: return 0.5f;
        case TextAlignment::LowerLeft:
        case TextAlignment::LowerCenter:
        case TextAlignment::LowerRight: return 0.0f;
    }
    return 0.0f;
}

// Other Unicode spaces, such as the no-break space, are not blank here, so no line breaks at them.
bool IsBlank(uint32_t codepoint) { return codepoint == ' ' || codepoint == '\t'; }

// The smallest overshoot of the wrap width that breaks a line (pen positions are whole pixels).
constexpr float kWrapSlack = 0.01f;

}  // namespace

// For a 200 × 100 box, UpperRight gives (200, 100) and MiddleCenter (100, 50).
glm::vec2 TextAnchorPoint(TextAlignment alignment, glm::vec2 boxSize) {
    return {boxSize.x * AcrossOf(alignment), boxSize.y * UpOf(alignment)};
}

void TextLayout::Place(FontAtlas& font, std::string_view utf8, int pixelSize, TextAlignment alignment,
                       glm::vec2 boxSize, TextWrap wrap, TextLayoutResult& out) {
    // A width of 0 means no wrapping from here on, so a box without width keeps its lines whole.
    const float wrapWidth = wrap == TextWrap::Words && boxSize.x > 0.0f ? boxSize.x : 0.0f;
    BreakLines(font, utf8, pixelSize, wrapWidth);
    EmitQuads(alignment, out);
}

glm::vec2 TextLayout::Measure(FontAtlas& font, std::string_view utf8, int pixelSize, float wrapWidth) {
    BreakLines(font, utf8, pixelSize, std::max(wrapWidth, 0.0f));
    return Extents();
}

void TextLayout::BreakLines(FontAtlas& font, std::string_view utf8, int pixelSize, float wrapWidth) {
    _glyphs.clear();
    _lines.clear();
    const LineMetrics metrics = font.Lines(pixelSize);
    _lineSpacing = metrics.lineSpacing;
    _ascender = metrics.ascender;
    // Returning before the first line is pushed is what gives an empty text 0 lines and no
    // extents.
    if (utf8.empty() || _lineSpacing <= 0.0f) return;

    _lines.push_back({});
    // Index 0 stands for "nothing to kern against". It is set again at each line start, so no
    // kerning reaches across a break.
    _previousGlyphIndex = 0;
    float pen = 0.0f;
    for (Utf8Decoder decoder(utf8); !decoder.AtEnd();) {
        const uint32_t codepoint = decoder.Next();
        if (codepoint == '\r') continue;  // "\r\n" breaks once
        if (codepoint == '\n') {
            // At a newline the width includes trailing spaces; a line ended by wrapping between
            // words leaves them out.
            _lines.back().width = pen;
            _lines.push_back({_glyphs.size(), 0, 0.0f});
            _previousGlyphIndex = 0;
            pen = 0.0f;
            continue;
        }
        // A tab takes the metrics of one space. A glyph the atlas cannot give is skipped, leaving
        // the pen and the previous glyph as they were.
        const GlyphMetrics* glyph = font.Glyph(codepoint == '\t' ? ' ' : codepoint, pixelSize);
        if (glyph) pen = AddGlyph(font, *glyph, IsBlank(codepoint), pixelSize, pen, wrapWidth);
    }
    _lines.back().width = pen;
}

// Puts one glyph on the current line (first breaking the line when it would overrun the wrap
// width) and gives the pen position after it.
float TextLayout::AddGlyph(FontAtlas& font, const GlyphMetrics& glyph, bool blank, int pixelSize, float pen,
                           float wrapWidth) {
    if (_previousGlyphIndex != 0) pen += font.Kerning(_previousGlyphIndex, glyph.glyphIndex, pixelSize);
    // Blanks never overrun, so spaces may hang past the edge. At width 100, a letter of advance 8
    // at pen 95 ends at 103 and breaks the line.
    const bool overruns = wrapWidth > 0.0f && !blank && pen + glyph.advance > wrapWidth + kWrapSlack;
    // A line without ink is not broken, so a glyph wider than the whole width is still placed
    // instead of leaving an empty line before it.
    if (overruns && LineHasInk(_lines.back())) pen = BreakBeforeNextGlyph(pen);
    // Only the address of the metrics is kept, so the atlas's entry must stay in place until
    // RightEdge and EmitQuads have read it.
    _glyphs.push_back({&glyph, pen, blank});
    ++_lines.back().count;
    _previousGlyphIndex = glyph.glyphIndex;
    return pen + glyph.advance;
}

// Ends the current line at its last space (carrying the word after it to a new line) or, for a
// word longer than the width, right here; gives the pen position for the next glyph.
float TextLayout::BreakBeforeNextGlyph(float pen) {
    Line& line = _lines.back();
    const size_t end = line.first + line.count;
    // Two walks back find the word's start and the end of the text before its blanks. With "ab cd"
    // placed, advances of 10 and an "e" that overruns at width 50: end is 5, wordStart 3 and
    // keptEnd 2.
    size_t wordStart = end;
    while (wordStart > line.first && !_glyphs[wordStart - 1].blank) --wordStart;
    size_t keptEnd = wordStart;
    while (keptEnd > line.first && _glyphs[keptEnd - 1].blank) --keptEnd;

    // With no blank before the word, or nothing but blanks, breaking there would leave an empty
    // line, so the word itself is split.
    const bool breakAtSpace = wordStart > line.first && keptEnd > line.first;
    if (!breakAtSpace) {
        line.width = RightEdge(end - 1);
        _lines.push_back({end, 0, 0.0f});
        _previousGlyphIndex = 0;
        return 0.0f;
    }
    // The old line is finished before the push, which may move the lines in memory and invalidate
    // this reference. Blanks between keptEnd and wordStart end up in neither line.
    line.count = keptEnd - line.first;
    line.width = RightEdge(keptEnd - 1);
    _lines.push_back({wordStart, end - wordStart, 0.0f});
    // The line ended in a blank, so there is no word to carry; wordStart is then past the last
    // glyph and must not be read below.
    if (wordStart == end) {
        _previousGlyphIndex = 0;
        return 0.0f;
    }
    // Shifting the whole word keeps its inner kerning. In the "ab cd" example the shift is 30: "c"
    // and "d" move to 0 and 10, and the pen goes from 50 to 20.
    const float shift = _glyphs[wordStart].penX;
    for (size_t i = wordStart; i < end; ++i) _glyphs[i].penX -= shift;
    return pen - shift;
}

bool TextLayout::LineHasInk(const Line& line) const {
    for (size_t i = line.first; i < line.first + line.count; ++i) {
        if (!_glyphs[i].blank) return true;
    }
    return false;
}

float TextLayout::RightEdge(size_t glyph) const { return _glyphs[glyph].penX + _glyphs[glyph].glyph->advance; }

void TextLayout::EmitQuads(TextAlignment alignment, TextLayoutResult& out) const {
    out.quads.clear();
    out.quads.reserve(_glyphs.size());
    out.lines = static_cast<int>(_lines.size());
    out.lineSpacing = _lineSpacing;
    out.extents = Extents();
    // Offsets are rounded so that centring does not put glyphs on half pixels. Two lines of
    // spacing 20 and ascender 15, centred vertically, have top 20 and baselines 5 and -15.
    const float top = std::round(out.extents.y * (1.0f - UpOf(alignment)));
    for (size_t lineIndex = 0; lineIndex < _lines.size(); ++lineIndex) {
        const Line& line = _lines[lineIndex];
        const float baseline = top - _ascender - static_cast<float>(lineIndex) * _lineSpacing;
        const float left = std::round(-line.width * AcrossOf(alignment));
        for (size_t i = line.first; i < line.first + line.count; ++i) {
            const GlyphMetrics& glyph = *_glyphs[i].glyph;
            // Glyphs without a bitmap, such as a space, need no quad; their advance already moved
            // the glyphs after them.
            if (glyph.size.x <= 0.0f || glyph.size.y <= 0.0f) continue;
            const glm::vec2 upperLeft{left + _glyphs[i].penX + glyph.bearing.x, baseline + glyph.bearing.y};
            out.quads.push_back({{upperLeft.x, upperLeft.y - glyph.size.y},
                                 {upperLeft.x + glyph.size.x, upperLeft.y},
                                 glyph.uvMin,
                                 glyph.uvMax,
                                 glyph.page});
        }
    }
}

// Lines without glyphs still add their height, so "a\n\nb" is three spacings tall.
glm::vec2 TextLayout::Extents() const {
    float widest = 0.0f;
    for (const Line& line : _lines) widest = std::max(widest, line.width);
    return {widest, static_cast<float>(_lines.size()) * _lineSpacing};
}

}  // namespace KorvEngine
