/*
 * Wraps one FreeType library instance and one scalable face opened from a file. Open builds both
 * or returns null with a reason. UsePixelSize then sets the size that Render, Kerning and the line
 * metrics work at, so it has to come before them. FreeType's fixed-point distances leave here as
 * float pixels.
 */
#include "platform/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <spdlog/fmt/fmt.h>

namespace KorvEngine {

namespace {

// FreeType counts these distances in 64ths of a pixel: 96 becomes 1.5.
float FromFixed26Dot6(FT_Pos value) { return static_cast<float>(value) / 64.0f; }

}  // namespace

struct FontFace::Handles {
    FT_Library library = nullptr;
    FT_Face face = nullptr;

    // The face goes first, since it belongs to the library. The null checks let Open return early
    // at any step and still release just what was created.
    ~Handles() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

std::unique_ptr<FontFace> FontFace::Open(const std::filesystem::path& file, std::string& error) {
    auto handles = std::make_unique<Handles>();
    if (FT_Init_FreeType(&handles->library) != 0) {
        error = "FreeType could not be started";
        return nullptr;
    }
    if (const FT_Error failure = FT_New_Face(handles->library, file.c_str(), 0, &handles->face); failure != 0) {
        handles->face = nullptr;
        error = fmt::format("FreeType cannot read '{}' (error {})", file.string(), failure);
        return nullptr;
    }
    if (!FT_IS_SCALABLE(handles->face)) {
        error = fmt::format("'{}' holds no scalable font", file.string());
        return nullptr;
    }
    return std::unique_ptr<FontFace>(new FontFace(std::move(handles)));
}

FontFace::FontFace(std::unique_ptr<Handles> handles) : _handles(std::move(handles)) {}

FontFace::~FontFace() = default;

std::string FontFace::family() const {
    return _handles->face->family_name ? std::string(_handles->face->family_name) : std::string();
}

bool FontFace::hasKerning() const { return FT_HAS_KERNING(_handles->face); }

bool FontFace::UsePixelSize(int pixelSize) {
    // Skips the FreeType call when the size is already set. A failed change leaves _pixelSize
    // untouched, so asking again for that size tries again.
    if (pixelSize == _pixelSize) return true;
    // A width of 0 tells FreeType to use the height for both.
    if (FT_Set_Pixel_Sizes(_handles->face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
    _pixelSize = pixelSize;
    return true;
}

float FontFace::ascender() const { return FromFixed26Dot6(_handles->face->size->metrics.ascender); }

float FontFace::descender() const { return FromFixed26Dot6(_handles->face->size->metrics.descender); }

float FontFace::lineSpacing() const { return FromFixed26Dot6(_handles->face->size->metrics.height); }

bool FontFace::Render(uint32_t codepoint, RenderedGlyph& glyph) {
    FT_Face face = _handles->face;
    // FreeType returns index 0 for a code point the face lacks, and loading glyph 0 draws the
    // missing-glyph box.
    const FT_UInt index = FT_Get_Char_Index(face, codepoint);
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0) return false;
    const FT_GlyphSlot slot = face->glyph;
    // Callers read one coverage byte per pixel, so other bitmap formats are refused; an empty
    // bitmap passes whatever its mode.
    if (slot->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && slot->bitmap.width > 0) return false;
    glyph.glyphIndex = index;
    glyph.rowPitch = slot->bitmap.pitch;
    // This points into the face's glyph slot, which the next load overwrites: copy the rows before
    // rendering again.
    glyph.rows = slot->bitmap.buffer;
    // An upward-flowing bitmap keeps its bottom row first in memory: start at its top row.
    if (glyph.rowPitch < 0 && slot->bitmap.rows > 0) glyph.rows -= glyph.rowPitch * static_cast<int>(slot->bitmap.rows - 1);
    glyph.width = static_cast<int>(slot->bitmap.width);
    glyph.height = static_cast<int>(slot->bitmap.rows);
    glyph.bearingX = slot->bitmap_left;
    glyph.bearingY = slot->bitmap_top;
    glyph.advance = FromFixed26Dot6(slot->advance.x);
    return true;
}

float FontFace::Kerning(uint32_t leftGlyphIndex, uint32_t rightGlyphIndex) const {
    // Index 0 is the missing-glyph box, which takes no kerning.
    if (!hasKerning() || leftGlyphIndex == 0 || rightGlyphIndex == 0) return 0.0f;
    FT_Vector delta{0, 0};
    if (FT_Get_Kerning(_handles->face, leftGlyphIndex, rightGlyphIndex, FT_KERNING_DEFAULT, &delta) != 0) return 0.0f;
    // A negative result pulls the pair together: -64 moves the right glyph one pixel left.
    return FromFixed26Dot6(delta.x);
}

}  // namespace KorvEngine
