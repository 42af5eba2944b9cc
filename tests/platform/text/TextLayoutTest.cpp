/*
 * Checks the quads and extents that FontAtlas::Layout builds from text: line breaks, alignment,
 * word wrap, UTF-8 input and texture mapping. Quads are positioned relative to an anchor, y grows
 * upwards, and TextAnchorPoint gives the place in the box to add to them. Measure must agree with
 * the extents of Layout, so many expectations are derived from the font instead of fixed pixel
 * values.
 */
#include "platform/text/TextLayout.h"

#include "platform/text/FontAtlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

using namespace KorvEngine;

namespace {

// The ink rectangle of a set of quads.
struct Bounds {
    // The limits start inverted so that the first quad replaces both; an empty set of quads leaves
    // them inverted.
    glm::vec2 min{std::numeric_limits<float>::max()};
    glm::vec2 max{std::numeric_limits<float>::lowest()};
};

// The offset moves anchor-relative quads into box coordinates; without it the bounds stay relative
// to the anchor.
Bounds BoundsOf(const std::vector<GlyphQuad>& quads, glm::vec2 offset = glm::vec2(0.0f)) {
    Bounds bounds;
    for (const GlyphQuad& quad : quads) {
        bounds.min = glm::min(bounds.min, quad.min + offset);
        bounds.max = glm::max(bounds.max, quad.max + offset);
    }
    return bounds;
}

// GoogleTest builds a new fixture for each test, so glyphs cached by one test are not present in
// the next.
struct TextLayoutTest : ::testing::Test {
    FontAtlas font;
};

TEST_F(TextLayoutTest, MeasureGrowsWithTextAndWithSize) {
    struct Case {
        const char* shorter;
        int shorterSize;
        const char* longer;
        int longerSize;
    };
    // Width must grow strictly, while height may stay equal because both texts often have one
    // line. The empty string is the smallest case, with no width at all.
    const std::vector<Case> cases = {
        {"1", 32, "12", 32}, {"Score", 32, "Score 1200", 32}, {"Go", 16, "Go", 32}, {"Go", 32, "Go", 96},
        {"", 32, ".", 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shorter) + "@" + std::to_string(c.shorterSize) + " < " + c.longer + "@" +
                     std::to_string(c.longerSize));
        const glm::vec2 shorter = font.Measure(c.shorter, c.shorterSize);
        const glm::vec2 longer = font.Measure(c.longer, c.longerSize);
        EXPECT_LT(shorter.x, longer.x);
        EXPECT_LE(shorter.y, longer.y);
    }
    // The size triples from 32 to 96; the factor 2.5 allows for rounding in the line metrics.
    EXPECT_GT(font.Measure("Go", 96).y, font.Measure("Go", 32).y * 2.5f);
}

TEST_F(TextLayoutTest, LineBreaksStackLinesOneSpacingApart) {
    struct Case {
        const char* text;
        int lines;
        const char* widestLine;
    };
    // Empty text has no lines, yet a trailing break opens an empty one, so "Kick\n" has two and
    // "\n\n" has three. A carriage return before the newline adds neither a line nor width:
    // "a\r\nb" measures as wide as "a".
    const std::vector<Case> cases = {
        {"", 0, ""},           {"Kick", 1, "Kick"},    {"Kick\nGoal!", 2, "Goal!"}, {"Kick\n", 2, "Kick"},
        {"a\r\nb", 2, "a"},    {"\n\n", 3, ""},        {"1\n22\n333", 3, "333"},
    };
    const float spacing = font.Lines(32).lineSpacing;
    ASSERT_GT(spacing, 0.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TextLayoutResult result = font.Layout(c.text, 32, TextAlignment::UpperLeft, {0, 0});
        EXPECT_EQ(result.lines, c.lines);
        // Height counts whole line spacings, including empty lines: "\n\n" is three spacings high
        // with zero width.
        EXPECT_FLOAT_EQ(result.extents.y, static_cast<float>(c.lines) * spacing);
        EXPECT_FLOAT_EQ(result.extents.x, font.Measure(c.widestLine, 32).x);
        EXPECT_EQ(font.Measure(c.text, 32), result.extents);
        EXPECT_FLOAT_EQ(result.lineSpacing, spacing);
    }
}

TEST_F(TextLayoutTest, SecondLineSitsOneSpacingBelowTheFirst) {
    const TextLayoutResult result = font.Layout("H\nH", 32, TextAlignment::UpperLeft, {0, 0});
    ASSERT_EQ(result.quads.size(), 2u);
    // The same letter on both lines has the same ink offset, so the difference is the spacing
    // itself. It is positive because y grows upwards.
    EXPECT_FLOAT_EQ(result.quads[0].min.y - result.quads[1].min.y, result.lineSpacing);
    EXPECT_FLOAT_EQ(result.quads[0].min.x, result.quads[1].min.x);
}

TEST_F(TextLayoutTest, AlignmentPlacesTheTextInItsBox) {
    // across: share of the free width left of the text; up: share of the free height below it.
    struct Case {
        TextAlignment alignment;
        float across;
        float up;
    };
    const std::vector<Case> cases = {
        {TextAlignment::UpperLeft, 0.0f, 1.0f},    {TextAlignment::UpperCenter, 0.5f, 1.0f},
        {TextAlignment::UpperRight, 1.0f, 1.0f},   {TextAlignment::MiddleLeft, 0.0f, 0.5f},
        {TextAlignment::MiddleCenter, 0.5f, 0.5f}, {TextAlignment::MiddleRight, 1.0f, 0.5f},
        {TextAlignment::LowerLeft, 0.0f, 0.0f},    {TextAlignment::LowerCenter, 0.5f, 0.0f},
        {TextAlignment::LowerRight, 1.0f, 0.0f},
    };
    const glm::vec2 box{400.0f, 200.0f};
    const int size = 32;
    const float spacing = font.Lines(size).lineSpacing;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        const TextLayoutResult result = font.Layout("Hello", size, c.alignment, box);
        ASSERT_EQ(result.quads.size(), 5u);
        // Layout returns positions relative to the anchor, so the anchor is added before comparing
        // with the box, whose lower left corner is the origin.
        const Bounds ink = BoundsOf(result.quads, TextAnchorPoint(c.alignment, box));
        EXPECT_GE(ink.min.x, 0.0f);
        EXPECT_GE(ink.min.y, 0.0f);
        EXPECT_LE(ink.max.x, box.x);
        EXPECT_LE(ink.max.y, box.y);

        // The shares are applied to the space the ink leaves over. If the ink were 80 wide, 320 of
        // the 400 would be free, and a centred text would start near 160.
        const glm::vec2 free = box - (ink.max - ink.min);
        EXPECT_NEAR(ink.min.x, c.across * free.x, 0.15f * size);  // side bearings only
        EXPECT_NEAR(ink.min.y, c.up * free.y, 0.3f * spacing);     // line gap above and below the ink
    }
}

TEST_F(TextLayoutTest, EachLineIsAlignedOnItsOwn) {
    for (const TextAlignment alignment : {TextAlignment::UpperLeft, TextAlignment::UpperCenter, TextAlignment::UpperRight}) {
        SCOPED_TRACE(static_cast<int>(alignment));
        // The break produces no quad, so quad 0 is the short line and quads 1 to 6 are the long
        // one.
        const TextLayoutResult result = font.Layout("I\nIIIIII", 32, alignment, {0, 0});
        ASSERT_EQ(result.quads.size(), 7u);
        const std::vector<GlyphQuad> shortLine(result.quads.begin(), result.quads.begin() + 1);
        const std::vector<GlyphQuad> longLine(result.quads.begin() + 1, result.quads.end());
        const Bounds a = BoundsOf(shortLine);
        const Bounds b = BoundsOf(longLine);
        switch (alignment) {
            case TextAlignment::UpperLeft: EXPECT_NEAR(a.min.x, b.min.x, 0.5f); break;
            // The sum of both edges is twice the centre, so a tolerance of 2 allows the centres to
            // differ by one unit.
            case TextAlignment::UpperCenter: EXPECT_NEAR(a.min.x + a.max.x, b.min.x + b.max.x, 2.0f); break;
            default: EXPECT_NEAR(a.max.x, b.max.x, 0.5f); break;
        }
        // Confirms that the lines differ clearly in width; with equal widths all three alignments
        // would look the same.
        EXPECT_GT(b.max.x - b.min.x, 4.0f * (a.max.x - a.min.x));
    }
}

TEST_F(TextLayoutTest, AnchorPointIsTheCornerEdgeOrCentreOfTheBox) {
    // The origin is the lower left corner, so the upper alignments have y = 100 and the lower ones
    // y = 0.
    const glm::vec2 box{300.0f, 100.0f};
    EXPECT_EQ(TextAnchorPoint(TextAlignment::UpperLeft, box), glm::vec2(0.0f, 100.0f));
    EXPECT_EQ(TextAnchorPoint(TextAlignment::MiddleCenter, box), glm::vec2(150.0f, 50.0f));
    EXPECT_EQ(TextAnchorPoint(TextAlignment::LowerRight, box), glm::vec2(300.0f, 0.0f));
    EXPECT_EQ(TextAnchorPoint(TextAlignment::MiddleRight, box), glm::vec2(300.0f, 50.0f));
}

TEST_F(TextLayoutTest, WordWrapKeepsLinesWithinTheBoxWidth) {
    const std::string text = "Run past the last defender";
    const float widestLine =
        std::max({font.Measure("Run past", 32).x, font.Measure("the last", 32).x, font.Measure("defender", 32).x});
    // The box is just wider than the widest expected line. The 2 spare units absorb rounding but
    // are too few for another word.
    const float width = widestLine + 2.0f;
    const TextLayoutResult wrapped = font.Layout(text, 32, TextAlignment::UpperLeft, {width, 0}, TextWrap::Words);
    const TextLayoutResult unwrapped = font.Layout(text, 32, TextAlignment::UpperLeft, {width, 0});

    EXPECT_EQ(unwrapped.lines, 1);
    EXPECT_EQ(wrapped.lines, 3);  // "Run past" / "the last" / "defender"
    EXPECT_LE(wrapped.extents.x, width);
    EXPECT_LE(BoundsOf(wrapped.quads).max.x, width);
    EXPECT_FLOAT_EQ(wrapped.extents.x, widestLine);
    EXPECT_EQ(wrapped.quads.size(), unwrapped.quads.size());  // only the breaking spaces go
    // Measure with a wrap width must break the text in the same places as Layout.
    EXPECT_EQ(font.Measure(text, 32, width), wrapped.extents);
    // A carried word starts its line at the left edge: "the" is quad 7, "defender" quad 14.
    ASSERT_EQ(wrapped.quads.size(), 22u);
    const float lineStart = font.Layout("t", 32, TextAlignment::UpperLeft, {0, 0}).quads[0].min.x;
    EXPECT_FLOAT_EQ(wrapped.quads[7].min.x, lineStart);
    EXPECT_FLOAT_EQ(wrapped.quads[14].min.x, font.Layout("d", 32, TextAlignment::UpperLeft, {0, 0}).quads[0].min.x);
    EXPECT_FLOAT_EQ(wrapped.quads[0].min.y - wrapped.quads[14].min.y, 2.0f * wrapped.lineSpacing);  // both on the baseline
}

TEST_F(TextLayoutTest, WordLongerThanTheBoxIsSplit) {
    // Room for exactly three letters splits the eight into 3 + 3 + 2. A line that fills the width
    // exactly must still fit, or there would be more than three lines.
    const float width = font.Measure("WWW", 32).x;
    const TextLayoutResult result = font.Layout("WWWWWWWW", 32, TextAlignment::UpperLeft, {width, 0}, TextWrap::Words);
    EXPECT_EQ(result.lines, 3);
    EXPECT_EQ(result.quads.size(), 8u);
    EXPECT_LE(BoundsOf(result.quads).max.x, width);
}

TEST_F(TextLayoutTest, Utf8TextBecomesOneGlyphPerCodePoint) {
    struct Case {
        const char* name;
        std::string text;
        size_t quads;
    };
    // Each malformed byte gets its own quad, so "a", two bad bytes and "b" make 4. The literals
    // are split before "e" and "b" because a hex escape would otherwise absorb those letters as
    // further digits.
    const std::vector<Case> cases = {
        {"e acute", "\xC3\xA9", 1},
        {"u umlaut", "\xC3\xBC", 1},
        {"sharp s", "\xC3\x9F", 1},
        {"German word", "Stra\xC3\x9F" "e", 6},
        {"emoji", "\xF0\x9F\x98\x80", 1},
        {"invalid bytes", "a\xFF\xC0" "b", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TextLayoutResult result = font.Layout(c.text, 32, TextAlignment::UpperLeft, {0, 0});
        EXPECT_EQ(result.quads.size(), c.quads);
        EXPECT_EQ(result.lines, 1);
    }
    // Quad counts alone would also pass with the missing-glyph box, so the font must really have
    // these characters, including the replacement character U+FFFD.
    for (const uint32_t codepoint : {0xE9u, 0xFCu, 0xDFu, 0xFFFDu}) {
        ASSERT_NE(font.Glyph(codepoint, 32), nullptr);
        EXPECT_NE(font.Glyph(codepoint, 32)->glyphIndex, 0u) << codepoint;
    }
}

TEST_F(TextLayoutTest, InvalidBytesShowTheReplacementCharacter) {
    const TextLayoutResult invalid = font.Layout("\xFF", 32, TextAlignment::UpperLeft, {0, 0});
    const TextLayoutResult replacement = font.Layout("\xEF\xBF\xBD", 32, TextAlignment::UpperLeft, {0, 0});
    ASSERT_EQ(invalid.quads.size(), 1u);
    ASSERT_EQ(replacement.quads.size(), 1u);
    // Equal texture coordinates show that both texts use the same atlas entry, not just glyphs of
    // similar shape.
    EXPECT_EQ(invalid.quads[0].uvMin, replacement.quads[0].uvMin);
    EXPECT_EQ(invalid.quads[0].max - invalid.quads[0].min, replacement.quads[0].max - replacement.quads[0].min);
}

TEST_F(TextLayoutTest, CodePointTheFontLacksShowsTheMissingGlyphBox) {
    const GlyphMetrics* missing = font.Glyph(0x10FFFD, 32);  // private use: no glyph in the face
    ASSERT_NE(missing, nullptr);
    // Glyph index 0 is the face's missing-glyph entry. It comes back as a normal glyph with a
    // size, so null is not the sign of an absent character.
    EXPECT_EQ(missing->glyphIndex, 0u);
    EXPECT_GT(missing->size.x, 0.0f);
    // These four bytes are the UTF-8 form of U+10FFFD, so the same box is reached through decoding
    // as well.
    EXPECT_EQ(font.Layout("\xF4\x8F\xBF\xBD", 32, TextAlignment::UpperLeft, {0, 0}).quads.size(), 1u);
}

TEST_F(TextLayoutTest, QuadsMapOneTexelPerTextUnit) {
    const TextLayoutResult result = font.Layout("Korv 9", 40, TextAlignment::MiddleCenter, {0, 0});
    // Six characters give five quads, as the space has no ink.
    ASSERT_EQ(result.quads.size(), 5u);
    for (const GlyphQuad& quad : result.quads) {
        EXPECT_NEAR((quad.uvMax.x - quad.uvMin.x) * static_cast<float>(font.width()), quad.max.x - quad.min.x, 1e-3f);
        // The vertical subtraction is reversed because texture rows run downwards while text y
        // runs upwards.
        EXPECT_NEAR((quad.uvMin.y - quad.uvMax.y) * static_cast<float>(font.height()), quad.max.y - quad.min.y, 1e-3f);
    }
}

TEST_F(TextLayoutTest, LayingOutIntoAResultReplacesWhatItHeld) {
    TextLayoutResult result;
    // The same result object is passed twice. Quads, line count and extents of the longer text
    // must not survive into the second layout.
    font.Layout("Long text here\nand more", 32, TextAlignment::UpperLeft, {0, 0}, TextWrap::None, result);
    font.Layout("Go", 32, TextAlignment::UpperLeft, {0, 0}, TextWrap::None, result);
    EXPECT_EQ(result.quads.size(), 2u);
    EXPECT_EQ(result.lines, 1);
    EXPECT_EQ(result.extents, font.Measure("Go", 32));
}

}  // namespace
