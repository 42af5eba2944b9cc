/*
 * Exercises FontAtlas from finding a font to the pixels of its pages. The first tests follow the
 * lookup through fontconfig and the fallback files, counting the log entries each outcome leaves
 * behind. The later ones request glyphs directly or through Layout, then compare metrics, texture
 * coordinates, page contents and the version counter. Rasterising happens on demand, so the order
 * of requests within a test decides what is new and what comes from the cache.
 */
#include "platform/text/FontAtlas.h"

#include "platform/core/Log.h"
#include "platform/text/FontLocator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

using namespace KorvEngine;

namespace {

// Compared as an exact path, so these tests need the font installed at this location.
const std::filesystem::path kDejaVuFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Both the family and the fallback file are absent, so loading fails unless a test replaces the
// fallback list.
FontAtlasOptions Missing() {
    FontAtlasOptions options;
    options.family = "Korv No Such Family";
    options.fallbackFiles = {"/nonexistent/korv/Missing.ttf"};
    return options;
}

// The coverage bytes under a glyph's texture rectangle.
long long CoverageUnder(const FontAtlas& font, const GlyphMetrics& glyph) {
    // Rows are stored top first, so uvMax.y, the top edge of the glyph, gives the first row to
    // read. Adding 0.5 before the cast rounds to the nearest texel; a product of 11.9999 would
    // otherwise truncate to 11 and shift the rectangle.
    const std::vector<uint8_t>& page = font.pixels(glyph.page);
    const int x0 = static_cast<int>(glyph.uvMin.x * static_cast<float>(font.width()) + 0.5f);
    const int y0 = static_cast<int>(glyph.uvMax.y * static_cast<float>(font.height()) + 0.5f);
    long long sum = 0;
    for (int y = y0; y < y0 + static_cast<int>(glyph.size.y); ++y) {
        for (int x = x0; x < x0 + static_cast<int>(glyph.size.x); ++x) sum += page[static_cast<size_t>(y * font.width() + x)];
    }
    return sum;
}

// The 0LL start value makes the sum a long long; a plain 0 would add up in int.
long long CoverageOf(const std::vector<uint8_t>& page) { return std::accumulate(page.begin(), page.end(), 0LL); }

TEST(FontAtlasTest, FindsDejaVuSansThroughFontconfigWithoutComplaint) {
    // Declared before the font because the constructor does the loading, and its messages must
    // fall inside the capture.
    LogCapture log;
    FontAtlas font;
    EXPECT_TRUE(font.loaded());
    EXPECT_EQ(font.family(), "DejaVu Sans");
    EXPECT_TRUE(std::filesystem::exists(font.file()));
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
    EXPECT_EQ(font.pageCount(), 1);
    EXPECT_EQ(static_cast<int>(font.pixels().size()), font.width() * font.height());
}

TEST(FontAtlasTest, FontconfigAnswerOfAnotherFamilyIsNotTaken) {
    std::string whyNot;
    EXPECT_EQ(FontLocator::Find("DejaVu Sans", whyNot), kDejaVuFile);
    // A lookup that fails returns an empty path and names the requested family in whyNot, which
    // gives the caller something to log.
    EXPECT_TRUE(FontLocator::Find("Korv No Such Family", whyNot).empty());
    EXPECT_NE(whyNot.find("Korv No Such Family"), std::string::npos) << whyNot;
}

TEST(FontAtlasTest, UnknownFamilyFallsBackToTheFontFileWithOneWarning) {
    LogCapture log;
    FontAtlasOptions options = Missing();
    // The first entry does not exist, so the list has to be walked on to the second. Skipping a
    // missing file adds no warning beyond the one for the family.
    options.fallbackFiles = {"/nonexistent/korv/Missing.ttf", kDejaVuFile};
    FontAtlas font(options);
    EXPECT_TRUE(font.loaded());
    EXPECT_EQ(font.file(), kDejaVuFile);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_GT(font.Measure("Goal", 32).x, 0.0f);
}

TEST(FontAtlasTest, NoFontAtAllIsOneErrorAndEveryTextEmpty) {
    LogCapture log;
    FontAtlas font(Missing());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "Korv No Such Family"), 1);
    EXPECT_FALSE(font.loaded());

    // With no font loaded, layout still returns a usable empty result and Glyph returns null, so
    // callers of Glyph have to check the pointer.
    const TextLayoutResult result = font.Layout("Score 12\nBest 40", 32, TextAlignment::MiddleCenter, {200, 100});
    EXPECT_TRUE(result.quads.empty());
    EXPECT_EQ(result.lines, 0);
    EXPECT_EQ(result.extents, glm::vec2(0.0f));
    EXPECT_EQ(font.Measure("Score", 32), glm::vec2(0.0f));
    EXPECT_EQ(font.Glyph('A', 32), nullptr);
    EXPECT_TRUE(font.pixels().empty());
    EXPECT_EQ(font.width(), 0);
    EXPECT_EQ(font.pageCount(), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);  // laying out logs nothing more
}

TEST(FontAtlasTest, RasterisedLetterHasCoverageInItsAtlasRectangle) {
    FontAtlas font;
    // The page exists as soon as the font is loaded but stays blank until a glyph is requested.
    EXPECT_EQ(CoverageOf(font.pixels()), 0);
    const GlyphMetrics* a = font.Glyph('A', 32);
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a->glyphIndex, 0u);
    EXPECT_GT(a->size.x, 0.0f);
    EXPECT_GT(a->size.y, 0.0f);
    EXPECT_GT(a->advance, 0.0f);
    EXPECT_GT(a->uvMin.y, a->uvMax.y);  // rows top first: the bottom edge lies further down
    EXPECT_NEAR((a->uvMax.x - a->uvMin.x) * static_cast<float>(font.width()), a->size.x, 1e-3f);
    EXPECT_NEAR((a->uvMin.y - a->uvMax.y) * static_cast<float>(font.height()), a->size.y, 1e-3f);
    const long long under = CoverageUnder(font, *a);
    EXPECT_GT(under, 0);
    EXPECT_EQ(under, CoverageOf(font.pixels()));  // nothing written outside the glyph's rectangle
}

TEST(FontAtlasTest, SizesAreGlyphsOfTheirOwn) {
    FontAtlas font;
    const GlyphMetrics* small = font.Glyph('A', 16);
    const GlyphMetrics* large = font.Glyph('A', 64);
    ASSERT_NE(small, nullptr);
    ASSERT_NE(large, nullptr);
    // The size grows by 64 / 16 = 4; asking for more than 3 leaves room for rounding to whole
    // pixels.
    EXPECT_GT(large->size.y, small->size.y * 3.0f);
    EXPECT_GT(large->advance, small->advance * 3.0f);
    EXPECT_GT(font.Lines(64).lineSpacing, font.Lines(16).lineSpacing * 3.0f);
    // The same address also shows that adding the larger glyph did not move the earlier cache
    // entry.
    EXPECT_EQ(font.Glyph('A', 16), small);  // cached, not rasterised again
}

TEST(FontAtlasTest, VersionChangesOnlyWhenNewGlyphsAreRasterised) {
    struct Step {
        const char* text;
        int pixelSize;
        bool changes;
    };
    // The steps share one font, so their order matters. "BA" reuses both glyphs of "AB", spaces
    // have no pixels to add, "ABC" brings in only C, and size 20 needs its own A and B.
    const std::vector<Step> steps = {
        {"AB", 32, true},   {"AB", 32, false}, {"BA", 32, false}, {"  ", 32, false},
        {"ABC", 32, true},  {"AB", 20, true},  {"AB", 20, false},
    };
    FontAtlas font;
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.text) + " at " + std::to_string(step.pixelSize));
        const uint64_t before = font.version();
        font.Layout(step.text, step.pixelSize, TextAlignment::UpperLeft, {0, 0});
        EXPECT_EQ(font.version() != before, step.changes);
    }
}

TEST(FontAtlasTest, FullPageStartsAnotherAndEarlierGlyphsKeepTheirPlace) {
    FontAtlasOptions options;
    options.pageSize = 64;
    FontAtlas font(options);
    // Copied by value so that the later comparison is against the original coordinates and not
    // against the cache entry itself.
    const GlyphMetrics first = *font.Glyph('A', 24);
    const TextLayoutResult result =
        font.Layout("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 24, TextAlignment::UpperLeft, {0, 0});

    EXPECT_GT(font.pageCount(), 1);
    EXPECT_EQ(font.Glyph('A', 24)->uvMin, first.uvMin);
    bool laterPageUsed = false;
    for (const GlyphQuad& quad : result.quads) {
        laterPageUsed = laterPageUsed || quad.page > 0;
        EXPECT_LT(quad.page, font.pageCount());
        for (const glm::vec2 uv : {quad.uvMin, quad.uvMax}) {
            EXPECT_GE(uv.x, 0.0f);
            EXPECT_LE(uv.x, 1.0f);
            EXPECT_GE(uv.y, 0.0f);
            EXPECT_LE(uv.y, 1.0f);
        }
    }
    EXPECT_TRUE(laterPageUsed);
    EXPECT_GT(CoverageOf(font.pixels(font.pageCount() - 1)), 0);
    // An index one past the last page yields an empty buffer rather than an out-of-range access.
    EXPECT_TRUE(font.pixels(font.pageCount()).empty());
}

TEST(FontAtlasTest, GlyphLargerThanAPageKeepsItsAdvanceWithOneWarning) {
    LogCapture log;
    FontAtlasOptions options;
    options.pageSize = 32;
    FontAtlas font(options);
    // At 100 pixels a W cannot fit a 32-texel page. Its quad is dropped but the pen still
    // advances, which keeps the extents wide. The second W adds no second warning.
    const TextLayoutResult result = font.Layout("WW", 100, TextAlignment::UpperLeft, {0, 0});
    EXPECT_TRUE(result.quads.empty());
    EXPECT_GT(result.extents.x, 100.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST(FontAtlasTest, SizeOutsideTheRangeIsEmptyTextWithOneWarning) {
    LogCapture log;
    FontAtlas font;
    // Zero, a negative size and the first value above the limit are each laid out and measured:
    // six calls that share a single warning.
    for (const int size : {0, -4, FontAtlas::kMaxPixelSize + 1}) {
        SCOPED_TRACE(size);
        const TextLayoutResult result = font.Layout("Go", size, TextAlignment::UpperLeft, {0, 0});
        EXPECT_TRUE(result.quads.empty());
        EXPECT_EQ(result.lines, 0);
        EXPECT_EQ(font.Measure("Go", size), glm::vec2(0.0f));
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST(FontAtlasTest, KerningPairsMovePenCloser) {
    FontAtlas font;
    ASSERT_TRUE(font.hasKerning());
    // Measured alone, neither letter has a neighbour to kern with, so the sum is the unkerned
    // width of the pair.
    const float apart = font.Measure("A", 32).x + font.Measure("V", 32).x;
    EXPECT_LT(font.Measure("AV", 32).x, apart);
    // Kerning takes glyph indices, not code points, and returns a signed offset: the pair's width
    // is the plain sum plus this negative value.
    const float pair = font.Kerning(font.Glyph('A', 32)->glyphIndex, font.Glyph('V', 32)->glyphIndex, 32);
    EXPECT_LT(pair, 0.0f);
    EXPECT_FLOAT_EQ(font.Measure("AV", 32).x, apart + pair);
}

TEST(FontAtlasTest, DefaultIsOneSharedFont) {
    EXPECT_EQ(&FontAtlas::Default(), &FontAtlas::Default());
    EXPECT_TRUE(FontAtlas::Default().loaded());
}

}  // namespace
