#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>

namespace KorvEngine {

class FontAtlas;
class Texture;

// The GL copies of the textures and font atlas pages a frame draws with: uploaded on first use,
// again when their version changes, and freed once no frame has used them for a while. Needs a
// current GL context for its whole life.
class GlTextureCache {
public:
    GlTextureCache();
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // Binds a texture (uploading it first when needed) to texture unit 0.
    void Bind(const Texture& texture);
    // Binds a page of the font atlas (one channel of coverage) to texture unit 0.
    void BindFontPage(FontAtlas& font, int page);
    // Binds a plain white picture to texture unit 0.
    void BindWhite();
    // Frees the copies no frame has used for a while (call once a frame).
    void EndFrame();

    // How many frames a copy may go unused before it is freed.
    static constexpr uint64_t kFramesKeptUnused = 120;

private:
    struct Entry {
        GLuint name = 0;
        uint64_t version = 0;
        uint64_t lastUsed = 0;
    };

    static void Upload(const Texture& texture, Entry& entry);

    std::unordered_map<uint64_t, Entry> _textures;  // by texture id
    std::unordered_map<int, Entry> _fontPages;      // by page
    const FontAtlas* _font = nullptr;
    GLuint _white = 0;
    uint64_t _frame = 0;
};

}  // namespace KorvEngine
