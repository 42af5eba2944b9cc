#pragma once

#include <cstddef>
#include <vector>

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

    // Starts a run with this picture at the vertex firstVertex, or goes on with the last run
    // when it samples the same picture.
    static void BeginOrContinue(std::vector<DrawRun>& runs, Source source, const Texture* texture, int fontPage,
                                size_t firstVertex) {
        if (!runs.empty()) {
            const DrawRun& last = runs.back();
            if (last.source == source && last.texture == texture && last.fontPage == fontPage) return;
        }
        runs.push_back(DrawRun{source, texture, fontPage, firstVertex, 0});
    }
};

}  // namespace KorvEngine
