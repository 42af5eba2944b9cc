/*
 * Turns code points into cached glyph metrics and coverage pages, and feeds them to the text
 * layout. A request that misses the glyph cache passes from Glyph to Rasterise, which has the face
 * draw the bitmap, and on to StoreBitmap, which gets a slot from the packer and copies the rows
 * there. The face holds one current pixel size shared by its users, so code here selects the size
 * before it renders or reads size-dependent values. Without an open face the lookups return null
 * or zeros.
 */
#include "platform/text/FontAtlas.h"

#include "platform/core/Log.h"
#include "platform/text/AtlasPacker.h"
#include "platform/text/FontFace.h"
#include "platform/text/FontLocator.h"

#include <algorithm>
#include <cstring>
#include <system_error>

namespace KorvEngine {

namespace {

constexpr int kSmallestPage = 16;
constexpr int kLargestPage = 8192;

// The size fills the upper 32 bits and the code point the lower 32, so one character at two sizes
// gets two entries: code point 65 at size 16 gives 16 × 2^32 + 65.
uint64_t GlyphKey(uint32_t codepoint, int pixelSize) {
    return (static_cast<uint64_t>(pixelSize) << 32) | codepoint;
}

}  // namespace

FontAtlas::FontAtlas(FontAtlasOptions options) {
    _pageSize = std::clamp(options.pageSize, kSmallestPage, kLargestPage);
    if (_pageSize != options.pageSize) {
        Log::Warning("Font atlas pages cannot be {} pixels; they are {}", options.pageSize, _pageSize);
    }
    OpenFont(options);
}

// Defined here, where AtlasPacker and FontFace are complete types; the header only declares them,
// and deleting them through unique_ptr needs their definitions.
FontAtlas::~FontAtlas() = default;

FontAtlas& FontAtlas::Default() {
    static FontAtlas font;
    return font;
}

TextLayoutResult FontAtlas::Layout(std::string_view utf8, int pixelSize, TextAlignment align, glm::vec2 boxSize,
                                   TextWrap wrap) {
    TextLayoutResult result;
    Layout(utf8, pixelSize, align, boxSize, wrap, result);
    return result;
}

void FontAtlas::Layout(std::string_view utf8, int pixelSize, TextAlignment align, glm::vec2 boxSize, TextWrap wrap,
                       TextLayoutResult& out) {
    _layout.Place(*this, utf8, pixelSize, align, boxSize, wrap, out);
}

glm::vec2 FontAtlas::Measure(std::string_view utf8, int pixelSize, float wrapWidth) {
    return _layout.Measure(*this, utf8, pixelSize, wrapWidth);
}

bool FontAtlas::loaded() const { return _face != nullptr; }

const std::vector<uint8_t>& FontAtlas::pixels(int page) const {
    // A static empty vector gives the returned reference something lasting to refer to. Without a
    // font _pages is empty, so page 0 ends here too.
    static const std::vector<uint8_t> none;
    if (page < 0 || page >= pageCount()) return none;
    return _pages[static_cast<size_t>(page)];
}

const GlyphMetrics* FontAtlas::Glyph(uint32_t codepoint, int pixelSize) {
    if (!_face || !AcceptSize(pixelSize)) return nullptr;
    const uint64_t key = GlyphKey(codepoint, pixelSize);
    if (const auto found = _glyphs.find(key); found != _glyphs.end()) return &found->second;
    // The result is stored even when rasterising failed, so a glyph that cannot be drawn is not
    // tried again for each text. The returned pointer survives later insertions, because
    // unordered_map does not move its elements when it rehashes.
    return &_glyphs.emplace(key, Rasterise(codepoint, pixelSize)).first->second;
}

float FontAtlas::Kerning(uint32_t leftGlyphIndex, uint32_t rightGlyphIndex, int pixelSize) {
    // The face scales kerning to its current size, which another call may have changed since,
    // hence UsePixelSize right before the lookup.
    if (!_face || !_face->hasKerning() || !AcceptSize(pixelSize) || !_face->UsePixelSize(pixelSize)) return 0.0f;
    return _face->Kerning(leftGlyphIndex, rightGlyphIndex);
}

LineMetrics FontAtlas::Lines(int pixelSize) {
    if (!_face || !AcceptSize(pixelSize)) return {};
    if (const auto found = _lineMetrics.find(pixelSize); found != _lineMetrics.end()) return found->second;
    // A size the face refuses gives zeros that are not cached, so the next call asks the face
    // again.
    if (!_face->UsePixelSize(pixelSize)) return {};
    const LineMetrics metrics{_face->ascender(), _face->descender(), _face->lineSpacing()};
    _lineMetrics.emplace(pixelSize, metrics);
    return metrics;
}

bool FontAtlas::hasKerning() const { return _face && _face->hasKerning(); }

void FontAtlas::OpenFont(const FontAtlasOptions& options) {
    std::string reasons;
    const std::filesystem::path found = FontLocator::Find(options.family, reasons);
    // Success with the family asked for is silent; a fallback file logs a warning that carries the
    // reasons gathered up to then.
    if (!found.empty() && OpenFile(found, reasons)) return;
    for (const std::filesystem::path& fallback : options.fallbackFiles) {
        std::error_code error;
        // The error_code overload reports an unreadable path as false instead of throwing, so the
        // loop goes on to the next file.
        if (!std::filesystem::is_regular_file(fallback, error)) {
            reasons += "; no file " + fallback.string();
            continue;
        }
        std::string whyNot;
        if (OpenFile(fallback, whyNot)) {
            Log::Warning("Text uses the font file {}: {}", fallback.string(), reasons);
            return;
        }
        reasons += "; " + whyNot;
    }
    Log::Error("No font for the game's text ({}); every text stays empty", reasons);
}

bool FontAtlas::OpenFile(const std::filesystem::path& file, std::string& whyNot) {
    std::unique_ptr<FontFace> face = FontFace::Open(file, whyNot);
    if (!face) return false;
    // Members change only once the face is open, so a failed attempt leaves the atlas as it was
    // for the next candidate. The new packer starts on page 0, which matches the single zeroed
    // page created below.
    _face = std::move(face);
    _family = _face->family();
    _file = file;
    _packer = std::make_unique<AtlasPacker>(_pageSize);
    _pages.assign(1, std::vector<uint8_t>(static_cast<size_t>(_pageSize) * static_cast<size_t>(_pageSize), 0));
    return true;
}

bool FontAtlas::AcceptSize(int pixelSize) {
    if (pixelSize >= kMinPixelSize && pixelSize <= kMaxPixelSize) return true;
    // One flag serves all bad sizes: after the first warning, further ones are refused silently.
    if (!_sizeWarned) {
        Log::Warning("Text cannot be drawn {} pixels high (sizes {} to {}); it stays empty", pixelSize, kMinPixelSize,
                     kMaxPixelSize);
        _sizeWarned = true;
    }
    return false;
}

GlyphMetrics FontAtlas::Rasterise(uint32_t codepoint, int pixelSize) {
    GlyphMetrics glyph;
    RenderedGlyph rendered;
    if (!_face->UsePixelSize(pixelSize) || !_face->Render(codepoint, rendered)) return glyph;
    glyph.glyphIndex = rendered.glyphIndex;
    glyph.advance = rendered.advance;
    glyph.bearing = {static_cast<float>(rendered.bearingX), static_cast<float>(rendered.bearingY)};
    // Blanks such as a space skip the atlas but keep their advance. When StoreBitmap fails, the
    // size likewise stays 0 while the pen still moves past the glyph.
    if (rendered.width > 0 && rendered.height > 0 && StoreBitmap(rendered, glyph)) {
        glyph.size = {static_cast<float>(rendered.width), static_cast<float>(rendered.height)};
    }
    return glyph;
}

bool FontAtlas::StoreBitmap(const RenderedGlyph& rendered, GlyphMetrics& glyph) {
    AtlasSlot slot;
    if (!_packer->Reserve(rendered.width, rendered.height, slot)) {
        if (!_oversizeWarned) {
            Log::Warning("A glyph of {} × {} pixels does not fit the font atlas pages of {}; it is left out",
                         rendered.width, rendered.height, _pageSize);
            _oversizeWarned = true;
        }
        return false;
    }
    // The packer may just have opened a page; the pixel storage catches up here before it is
    // indexed.
    while (static_cast<int>(_pages.size()) <= slot.page) {
        _pages.emplace_back(static_cast<size_t>(_pageSize) * static_cast<size_t>(_pageSize), 0);
    }
    std::vector<uint8_t>& page = _pages[static_cast<size_t>(slot.page)];
    for (int row = 0; row < rendered.height; ++row) {
        // Source rows are rowPitch bytes apart, which can exceed the width or be negative, so each
        // row is copied on its own; the signed offset keeps a negative pitch working.
        const uint8_t* source = rendered.rows + static_cast<ptrdiff_t>(row) * rendered.rowPitch;
        std::memcpy(&page[static_cast<size_t>(slot.y + row) * static_cast<size_t>(_pageSize) + static_cast<size_t>(slot.x)],
                    source, static_cast<size_t>(rendered.width));
    }
    const float size = static_cast<float>(_pageSize);
    glyph.page = slot.page;
    // Rows are stored top first, so v grows downwards and the lower edge has the larger v. An 8 ×
    // 16 glyph at (1, 1) on a 1024 page gets uvMin (1/1024, 17/1024) and uvMax (9/1024, 1/1024).
    glyph.uvMin = {static_cast<float>(slot.x) / size, static_cast<float>(slot.y + rendered.height) / size};
    glyph.uvMax = {static_cast<float>(slot.x + rendered.width) / size, static_cast<float>(slot.y) / size};
    ++_version;
    return true;
}

}  // namespace KorvEngine
