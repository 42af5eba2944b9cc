#pragma once

#include "platform/core/Color.h"
#include "platform/render/DrawRun.h"
#include "platform/text/TextLayout.h"
#include "platform/ui/UiDrawOrder.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <vector>

namespace KorvEngine {

class FontAtlas;
class Image;
class Label;
class ParticleSystem;
class Scene;
class Texture;
class UiGraphic;
struct UiRect;

// One corner of an interface triangle: its place on the canvas (canvas units), its texture
// coordinate and its tint.
struct UiVertex {
    glm::vec2 position{0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};
};

// The interface of a scene as triangles to draw, back to front, in canvas units: every active,
// enabled image and label on a rect, in the order touches see them (top rects by sort order, a
// child over its parent, a later sibling over an earlier one). An image shows its sprite from the
// scene's SpriteLibrary (nine-sliced when the sprite has a border; a plain rect without a sprite),
// tinted, cut at its fill amount from the left. Particles of systems on interface objects come
// last, over everything. A label's text is laid out by the font atlas at the
// screen's pixel size so it stays sharp. Pure arithmetic: no GL, tests read it headless.
class UiDrawList {
public:
    // Uses this font for labels (not owned).
    explicit UiDrawList(FontAtlas& font) : _font(font) {}

    // Rebuilds the triangles of the scene's interface for a screen showing pixelsPerUnit
    // pixels per canvas unit.
    void Build(Scene& scene, float pixelsPerUnit);
    // The triangle corners, six a quad.
    const std::vector<UiVertex>& vertices() const { return _vertices; }
    // The runs of triangles in drawing order.
    const std::vector<DrawRun>& runs() const { return _runs; }

private:
    struct Corners {
        glm::vec2 min;
        glm::vec2 max;
        glm::vec2 uvMin;
        glm::vec2 uvMax;
    };

    void CollectVisibleGraphics(Scene& scene);
    void SortIntoDrawOrder();
    void AddImage(const Image& image);
    void AddLabel(const Label& label, float pixelsPerUnit);
    void AddInterfaceParticles(Scene& scene);
    void AddSlicedCells(const Corners& whole, const glm::vec4& borderUnits, const glm::vec4& borderUv, float fillLimit,
                        const glm::mat4& toCanvas, const glm::vec4& color);
    void AddQuad(Corners quad, float fillLimit, const glm::mat4& toCanvas, const glm::vec4& color);
    void Begin(DrawRun::Source source, const Texture* texture, int fontPage);
    void DropEmptyRuns();

    FontAtlas& _font;
    std::vector<UiVertex> _vertices;
    std::vector<DrawRun> _runs;
    std::vector<ParticleSystem*> _particleSystems;  // this frame's particle systems, for the interface's
    std::vector<UiGraphic*> _graphics;   // this frame's visible graphics, creation order
    std::vector<UiDrawOrder> _orders;    // _orders[i] is the draw order of _graphics[i]
    std::vector<size_t> _drawSequence;   // indices into _graphics, back to front
    TextLayoutResult _layout;
};

}  // namespace KorvEngine
