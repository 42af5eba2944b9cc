/*
 * Keeps GL copies of textures and font pages in step with their sources. A bind looks the copy up
 * by id or page number, creates the GL texture while its name is still 0, and uploads only when
 * the stored version differs from the source's. It then stamps the copy with the frame number,
 * which EndFrame advances and compares to find textures to delete.
 */
#include "platform/render/GlTextureCache.h"

#include "platform/render/Texture.h"
#include "platform/text/FontAtlas.h"

#include <vector>

namespace KorvEngine {

GlTextureCache::GlTextureCache() {
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &_white);
    glBindTexture(GL_TEXTURE_2D, _white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps; with this single level the texture would be
    // incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlTextureCache::~GlTextureCache() {
    for (auto& [id, entry] : _textures) glDeleteTextures(1, &entry.name);
    for (auto& [page, entry] : _fontPages) glDeleteTextures(1, &entry.name);
    glDeleteTextures(1, &_white);
}

void GlTextureCache::Bind(const Texture& texture) {
    Entry& entry = _textures[texture.id()];
    if (entry.name == 0) glGenTextures(1, &entry.name);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, entry.name);
    // Upload writes to whichever texture is bound, so the bind above has to come first.
    if (entry.version != texture.version()) Upload(texture, entry);
    entry.lastUsed = _frame;
}

void GlTextureCache::BindFontPage(FontAtlas& font, int page) {
    // Pages are keyed by number alone, so page 0 of another font would otherwise find the old
    // font's copy.
    if (_font != &font) {
        for (auto& [number, entry] : _fontPages) glDeleteTextures(1, &entry.name);
        _fontPages.clear();
        _font = &font;
    }
    Entry& entry = _fontPages[page];
    glActiveTexture(GL_TEXTURE0);
    if (entry.name == 0) {
        glGenTextures(1, &entry.name);
        glBindTexture(GL_TEXTURE_2D, entry.name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glBindTexture(GL_TEXTURE_2D, entry.name);
    if (entry.version != font.version()) {
        const std::vector<uint8_t>& coverage = font.pixels(page);
        if (!coverage.empty()) {
            // Coverage is one byte per pixel, but GL by default expects rows to start on 4-byte
            // boundaries: a 510-wide page would be read as 512 bytes a row.
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.width(), font.height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                         coverage.data());
            glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        }
        entry.version = font.version();
    }
    entry.lastUsed = _frame;
}

void GlTextureCache::BindWhite() {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _white);
}

void GlTextureCache::EndFrame() {
    ++_frame;
    for (auto item = _textures.begin(); item != _textures.end();) {
        // A texture last bound at frame 10 is deleted by the call that makes _frame 131, since 131
        // - 10 exceeds 120.
        if (_frame - item->second.lastUsed <= kFramesKeptUnused) {
            ++item;
            continue;
        }
        glDeleteTextures(1, &item->second.name);
        item = _textures.erase(item);
    }
}

// Sends the pixels (rows from the bottom, as GL wants them) with mipmaps, repeating at the edges.
void GlTextureCache::Upload(const Texture& texture, Entry& entry) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.pixels().data());
    glGenerateMipmap(GL_TEXTURE_2D);
    const bool point = texture.pointFiltered();
    // Both filters read the mipmaps, so each upload regenerates them.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, point ? GL_NEAREST_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    entry.version = texture.version();
}

}  // namespace KorvEngine
