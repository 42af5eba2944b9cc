#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace KorvEngine {

// A glyph FreeType has just rendered: its 8-bit coverage rows (valid until the next render) and
// its metrics in pixels (y up).
struct RenderedGlyph {
    uint32_t glyphIndex = 0;
    const uint8_t* rows = nullptr;  // first row on top; rowPitch bytes from one row to the next
    int rowPitch = 0;
    int width = 0;
    int height = 0;
    int bearingX = 0;  // pen to the bitmap's left edge
    int bearingY = 0;  // baseline to the bitmap's top edge
    float advance = 0.0f;
};

// One FreeType face opened from a font file, set to one pixel size at a time.
class FontFace {
public:
    // Opens the font file; null with the reason in error when FreeType cannot read it.
    static std::unique_ptr<FontFace> Open(const std::filesystem::path& file, std::string& error);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // The face's family name ("DejaVu Sans").
    std::string family() const;
    // Whether the face has kerning pairs.
    bool hasKerning() const;
    // Sets the pixel size later calls measure and render at; false when the face refuses it.
    bool UsePixelSize(int pixelSize);
    // Baseline to the top of the tallest glyphs at the current size, pixels.
    float ascender() const;
    // Baseline to the bottom of the lowest glyphs at the current size, pixels (negative).
    float descender() const;
    // Baseline to baseline at the current size, pixels.
    float lineSpacing() const;
    // Renders a code point at the current size (glyph 0, the missing-glyph box, when the face lacks
    // it); false when FreeType fails.
    bool Render(uint32_t codepoint, RenderedGlyph& glyph);
    // Extra pen movement between two glyphs at the current size, pixels.
    float Kerning(uint32_t leftGlyphIndex, uint32_t rightGlyphIndex) const;

private:
    struct Handles;
    explicit FontFace(std::unique_ptr<Handles> handles);

    std::unique_ptr<Handles> _handles;
    int _pixelSize = 0;
};

}  // namespace KorvEngine
