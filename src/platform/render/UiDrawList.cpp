#include "platform/render/UiDrawList.h"

#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/text/FontAtlas.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDrawOrder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

namespace KorvEngine {
namespace {

glm::vec4 ToVec4(const Color& color) { return {color.r, color.g, color.b, color.a}; }

// The border of a sliced sprite in the rect's units, shrunk evenly when the rect is too small to
// hold both borders of a side.
glm::vec4 FittedBorder(const SpriteLibrary::Sprite& sprite, glm::vec2 rectSize) {
    glm::vec4 border = sprite.border * sprite.unitsPerPixel;
    const float across = border.x + border.z;
    const float up = border.y + border.w;
    if (across > rectSize.x && across > 0.0f) {
        border.x *= rectSize.x / across;
        border.z *= rectSize.x / across;
    }
    if (up > rectSize.y && up > 0.0f) {
        border.y *= rectSize.y / up;
        border.w *= rectSize.y / up;
    }
    return border;
}

}  // namespace

void UiDrawList::Build(Scene& scene, float pixelsPerUnit) {
    _vertices.clear();
    _runs.clear();
    scene.GetService<Canvas>().LayOut();
    CollectVisibleGraphics(scene);
    SortIntoDrawOrder();
    for (const size_t index : _drawSequence) {
        const UiGraphic* graphic = _graphics[index];
        if (const auto* image = dynamic_cast<const Image*>(graphic)) AddImage(*image);
        if (const auto* label = dynamic_cast<const Label*>(graphic)) AddLabel(*label, pixelsPerUnit);
    }
    AddInterfaceParticles(scene);
    DropEmptyRuns();
}

// The graphics that show anything, in creation order.
void UiDrawList::CollectVisibleGraphics(Scene& scene) {
    scene.FindObjectsOfType(_graphics);
    std::erase_if(_graphics, [](const UiGraphic* graphic) {
        return !graphic->isActiveAndEnabled() || graphic->rectTransform() == nullptr || graphic->color().a <= 0.0f;
    });
}

// The graphics' indices back to front; graphics of equal draw order keep their creation order.
// The draw orders stay in their slots (only ever added to), so their paths keep their storage.
void UiDrawList::SortIntoDrawOrder() {
    if (_orders.size() < _graphics.size()) _orders.resize(_graphics.size());
    _drawSequence.clear();
    for (size_t index = 0; index < _graphics.size(); ++index) {
        _orders[index].Refill(_graphics[index]->gameObject());
        _drawSequence.push_back(index);
    }
    std::sort(_drawSequence.begin(), _drawSequence.end(), [this](size_t left, size_t right) {
        if (_orders[left] < _orders[right]) return true;
        if (_orders[right] < _orders[left]) return false;
        return left < right;
    });
}

void UiDrawList::AddImage(const Image& image) {
    if (image.fillAmount() <= 0.0f) return;
    const RectTransform& rect = *image.rectTransform();
    const UiRect local = rect.rect();
    if (local.width <= 0.0f || local.height <= 0.0f) return;
    const glm::mat4 toCanvas = image.transform().localToWorldMatrix();
    const float fillLimit = local.x + local.width * image.fillAmount();
    const glm::vec4 color = ToVec4(image.color());
    const SpriteLibrary::Sprite* sprite = image.scene().GetService<SpriteLibrary>().Find(image.sprite());
    const Corners whole{local.min(), local.max(), glm::vec2(0.0f), glm::vec2(1.0f)};
    if (sprite == nullptr) {
        Begin(DrawRun::Source::White, nullptr, 0);
        AddQuad(whole, fillLimit, toCanvas, color);
        return;
    }
    Begin(DrawRun::Source::Texture, sprite->texture.get(), 0);
    if (!sprite->sliced()) {
        AddQuad(whole, fillLimit, toCanvas, color);
        return;
    }
    const glm::vec2 texels(sprite->texture->width(), sprite->texture->height());
    const glm::vec4 borderUv = sprite->border / glm::vec4(texels, texels);
    AddSlicedCells(whole, FittedBorder(*sprite, local.size()), borderUv, fillLimit, toCanvas, color);
}

// The particles of systems on interface objects, over the rest of the interface: each a square
// of its size around its canvas position, showing the system's sprite.
void UiDrawList::AddInterfaceParticles(Scene& scene) {
    scene.FindObjectsOfType(_particleSystems);
    const glm::mat4 onCanvas(1.0f);
    for (const ParticleSystem* system : _particleSystems) {
        if (!system->isActiveAndEnabled() || system->gameObject().GetComponent<RectTransform>() == nullptr) continue;
        const SpriteLibrary::Sprite* sprite = scene.GetService<SpriteLibrary>().Find(system->sprite());
        if (sprite == nullptr) Begin(DrawRun::Source::White, nullptr, 0);
        else Begin(DrawRun::Source::Texture, sprite->texture.get(), 0);
        for (const ParticleSystem::Particle& particle : system->particles()) {
            const glm::vec2 centre(particle.position);
            const glm::vec2 half(particle.size * 0.5f);
            AddQuad({centre - half, centre + half, glm::vec2(0.0f), glm::vec2(1.0f)}, std::numeric_limits<float>::max(),
                    onCanvas, ToVec4(particle.color));
        }
    }
}

void UiDrawList::AddLabel(const Label& label, float pixelsPerUnit) {
    if (label.text().empty() || !(pixelsPerUnit > 0.0f)) return;
    const UiRect local = label.rectTransform()->rect();
    const int pixelSize = std::clamp(static_cast<int>(std::lround(static_cast<float>(label.fontSize()) * pixelsPerUnit)),
                                     FontAtlas::kMinPixelSize, FontAtlas::kMaxPixelSize);
    const float unitsPerTextUnit = static_cast<float>(label.fontSize()) / static_cast<float>(pixelSize);
    const glm::vec2 box = local.size() / unitsPerTextUnit;
    _font.Layout(label.text(), pixelSize, label.alignment(), box, TextWrap::Words, _layout);
    const glm::vec2 origin = local.min() + TextAnchorPoint(label.alignment(), local.size());
    const glm::mat4 toCanvas = label.transform().localToWorldMatrix();
    const glm::vec4 color = ToVec4(label.color());
    for (const GlyphQuad& glyph : _layout.quads) {
        Begin(DrawRun::Source::FontPage, nullptr, glyph.page);
        const Corners quad{origin + glyph.min * unitsPerTextUnit, origin + glyph.max * unitsPerTextUnit, glyph.uvMin,
                           glyph.uvMax};
        AddQuad(quad, std::numeric_limits<float>::max(), toCanvas, color);
    }
}

// The nine cells of a sliced sprite: corners at their border size, edges and middle stretched.
void UiDrawList::AddSlicedCells(const Corners& whole, const glm::vec4& borderUnits, const glm::vec4& borderUv,
                                float fillLimit, const glm::mat4& toCanvas, const glm::vec4& color) {
    const float xs[4] = {whole.min.x, whole.min.x + borderUnits.x, whole.max.x - borderUnits.z, whole.max.x};
    const float ys[4] = {whole.min.y, whole.min.y + borderUnits.y, whole.max.y - borderUnits.w, whole.max.y};
    const float us[4] = {0.0f, borderUv.x, 1.0f - borderUv.z, 1.0f};
    const float vs[4] = {0.0f, borderUv.y, 1.0f - borderUv.w, 1.0f};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row]) continue;
            AddQuad({{xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}, {us[column], vs[row]},
                     {us[column + 1], vs[row + 1]}},
                    fillLimit, toCanvas, color);
        }
    }
}

// One quad in the rect's own space, cut off right of fillLimit, placed on the canvas.
void UiDrawList::AddQuad(Corners quad, float fillLimit, const glm::mat4& toCanvas, const glm::vec4& color) {
    if (quad.min.x >= fillLimit) return;
    if (quad.max.x > fillLimit) {
        const float kept = (fillLimit - quad.min.x) / (quad.max.x - quad.min.x);
        quad.uvMax.x = quad.uvMin.x + (quad.uvMax.x - quad.uvMin.x) * kept;
        quad.max.x = fillLimit;
    }
    const auto place = [&](float x, float y, float u, float v) {
        const glm::vec4 onCanvas = toCanvas * glm::vec4(x, y, 0.0f, 1.0f);
        _vertices.push_back({glm::vec2(onCanvas), {u, v}, color});
    };
    place(quad.min.x, quad.min.y, quad.uvMin.x, quad.uvMin.y);
    place(quad.max.x, quad.min.y, quad.uvMax.x, quad.uvMin.y);
    place(quad.max.x, quad.max.y, quad.uvMax.x, quad.uvMax.y);
    place(quad.min.x, quad.min.y, quad.uvMin.x, quad.uvMin.y);
    place(quad.max.x, quad.max.y, quad.uvMax.x, quad.uvMax.y);
    place(quad.min.x, quad.max.y, quad.uvMin.x, quad.uvMax.y);
    _runs.back().vertexCount += 6;
}

// Starts a run of triangles with this source, or goes on with the last run when it is the same.
void UiDrawList::Begin(DrawRun::Source source, const Texture* texture, int fontPage) {
    DrawRun::BeginOrContinue(_runs, source, texture, fontPage, _vertices.size());
}

// A run whose quads were all cut away by a fill amount is left out.
void UiDrawList::DropEmptyRuns() {
    std::erase_if(_runs, [](const DrawRun& run) { return run.vertexCount == 0; });
}

}  // namespace KorvEngine
