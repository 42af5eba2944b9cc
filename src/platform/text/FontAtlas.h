#pragma once

#include "platform/text/TextLayout.h"
#include "platform/ui/Label.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace KorvEngine {

class AtlasPacker;
class FontFace;
struct RenderedGlyph;

// Which font a FontAtlas opens and how large its atlas pages are.
struct FontAtlasOptions {
    std::string family = "DejaVu Sans";  // asked of fontconfig; its answer must be this family
    // Files tried, in order, when fontconfig has no such family (or is not there at all).
    std::vector<std::filesystem::path> fallbackFiles{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
    int pageSize = 1024;                 // width and height of each atlas page, pixels
};

// How one glyph of the font looks at one pixel size (text units = pixels, y up).
struct GlyphMetrics {
    uint32_t glyphIndex = 0;  // the face's glyph number (0: the missing-glyph box)
    float advance = 0.0f;     // how far the pen moves after the glyph
    glm::vec2 bearing{0.0f};  // from the pen on the baseline to the bitmap's upper-left corner
    glm::vec2 size{0.0f};     // bitmap width and height (0 for blanks such as a space)
    glm::vec2 uvMin{0.0f};    // texture coordinate of the bitmap's lower-left corner
    glm::vec2 uvMax{0.0f};    // texture coordinate of the bitmap's upper-right corner
    int page = 0;             // the atlas page holding the bitmap
};

// Distances of one pixel size that lines are stacked by (text units).
struct LineMetrics {
    float ascender = 0.0f;     // baseline to the top of the tallest glyphs
    float descender = 0.0f;    // baseline to the bottom of the lowest glyphs (negative)
    float lineSpacing = 0.0f;  // baseline to baseline
};

// One font face and an 8-bit coverage atlas of its glyphs, rasterised on demand at any pixel size
// the game asks for. The renderer uploads pixels() as a one-channel texture whenever version()
// changed and colours the coverage itself. Without a usable font (one error is logged) every text
// measures as empty and lays out to no quads. Main thread only.
class FontAtlas {
public:
    // Opens the font the options name (fontconfig first, then the fallback files).
    explicit FontAtlas(FontAtlasOptions options = {});
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // The game's font (DejaVu Sans found through fontconfig), opened on first use.
    static FontAtlas& Default();

    // Lays out a UTF-8 text at a pixel size, aligned at its anchor point of a box of this size
    // (text units; the width wraps lines only when wrap is Words and the width is above 0).
    TextLayoutResult Layout(std::string_view utf8, int pixelSize, TextAlignment align, glm::vec2 boxSize,
                            TextWrap wrap = TextWrap::None);
    // The same into an existing result, reusing its storage (a HUD label every frame).
    void Layout(std::string_view utf8, int pixelSize, TextAlignment align, glm::vec2 boxSize, TextWrap wrap,
                TextLayoutResult& out);
    // The size of a text's block: widest line × (lines × line spacing); wraps above wrapWidth > 0.
    glm::vec2 Measure(std::string_view utf8, int pixelSize, float wrapWidth = 0.0f);

    // Whether a font was opened (false: every text is empty).
    bool loaded() const;
    // The family of the opened font ("" when none).
    const std::string& family() const { return _family; }
    // The file the font was opened from (empty when none).
    const std::filesystem::path& file() const { return _file; }

    // The coverage of page 0, one byte per pixel, rows top first (width() × height()).
    const std::vector<uint8_t>& pixels() const { return pixels(0); }
    // The coverage of one page (an empty vector for a page that does not exist).
    const std::vector<uint8_t>& pixels(int page) const;
    // Width of every page, pixels (0 without a font).
    int width() const { return loaded() ? _pageSize : 0; }
    // Height of every page, pixels (0 without a font).
    int height() const { return loaded() ? _pageSize : 0; }
    // How many pages hold glyphs (at least 1 once a font is open).
    int pageCount() const { return static_cast<int>(_pages.size()); }
    // Changes whenever glyphs were added to any page (the renderer re-uploads then).
    uint64_t version() const { return _version; }

    // The glyph of a code point at a pixel size, rasterised into the atlas on first use; a code
    // point the face lacks gives the missing-glyph box. Null without a font or for a bad size.
    const GlyphMetrics* Glyph(uint32_t codepoint, int pixelSize);
    // Extra pen movement between two glyphs (by glyph index) at a pixel size; 0 without kerning.
    float Kerning(uint32_t leftGlyphIndex, uint32_t rightGlyphIndex, int pixelSize);
    // Ascender, descender and line spacing at a pixel size (all 0 without a font).
    LineMetrics Lines(int pixelSize);
    // Whether the face has kerning pairs.
    bool hasKerning() const;

    // Smallest and largest pixel sizes laid out; other sizes give empty text and one warning.
    static constexpr int kMinPixelSize = 1;
    static constexpr int kMaxPixelSize = 512;

private:
    void OpenFont(const FontAtlasOptions& options);
    bool OpenFile(const std::filesystem::path& file, std::string& whyNot);
    bool AcceptSize(int pixelSize);
    GlyphMetrics Rasterise(uint32_t codepoint, int pixelSize);
    bool StoreBitmap(const RenderedGlyph& rendered, GlyphMetrics& glyph);

    std::unique_ptr<FontFace> _face;
    std::string _family;
    std::filesystem::path _file;
    int _pageSize = 1024;
    std::vector<std::vector<uint8_t>> _pages;
    std::unique_ptr<AtlasPacker> _packer;
    std::unordered_map<uint64_t, GlyphMetrics> _glyphs;
    std::unordered_map<int, LineMetrics> _lineMetrics;
    TextLayout _layout;
    uint64_t _version = 1;
    bool _sizeWarned = false;
    bool _oversizeWarned = false;
};

}  // namespace KorvEngine
