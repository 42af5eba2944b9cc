#pragma once

#include <cstddef>

namespace KorvEngine {

class Texture;

// A run of triangles that sample one picture: plain white, a texture, or a page of the font
// atlas (whose one channel is the glyph coverage). The vertices live in the list that holds the run.
struct DrawRun {
    enum class Source { White, Texture, FontPage };
    Source source = Source::White;
    const Texture* texture = nullptr;  // for Source::Texture
    int fontPage = 0;                  // for Source::FontPage
    size_t firstVertex = 0;
    size_t vertexCount = 0;            // six a quad
};

}  // namespace KorvEngine
