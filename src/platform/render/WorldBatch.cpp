/*
 * Turns the shadows, sprites, texts, trails and particles of a scene into one list of triangle
 * corners and a list of runs, each run a stretch of corners drawn with one source. Build empties
 * both lists, then hands the active components, kind by kind, to the Add methods. These work out
 * corners in world space, call Begin to open or continue a run, and send their quads through
 * AddQuadCorners, which appends the corners and lengthens the last run. Begin must therefore come
 * before a quad. The lists are members, so the next Build replaces what the accessors return.
 */
#include "platform/render/WorldBatch.h"

#include "platform/render/BlobShadow.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel3D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/text/FontAtlas.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace KorvEngine {
namespace {

glm::vec4 ToVec4(const Color& color) { return {color.r, color.g, color.b, color.a}; }

// A unit direction across a trail segment, facing the camera as much as it can.
glm::vec3 AcrossSegment(const glm::vec3& from, const glm::vec3& to, const CameraFrame& camera) {
    // The cross product is at right angles to both the segment and the line to the camera. A
    // segment along +x with the camera 5 units away along +z gives (0, -5, 0), so (0, -1, 0) once
    // divided by its length.
    const glm::vec3 along = to - from;
    const glm::vec3 across = glm::cross(along, camera.position - from);
    const float length = glm::length(across);
    // The cross product vanishes when the segment has no length or points straight at the camera;
    // dividing by it would give NaN corners, so the camera's right stands in.
    return length > 1e-6f ? across / length : camera.right;
}

}  // namespace

void WorldBatch::Build(Scene& scene, const CameraFrame& camera) {
    // Runs are measured in corners of _vertices, so the two lists are emptied together.
    _vertices.clear();
    _runs.clear();
    scene.FindObjectsOfType(_shadows);
    for (const BlobShadow* shadow : _shadows) {
        if (shadow->isActiveAndEnabled()) AddShadow(*shadow);
    }
    scene.FindObjectsOfType(_sprites);
    for (const SpriteRenderer* sprite : _sprites) {
        if (sprite->isActiveAndEnabled()) AddSprite(*sprite, camera);
    }
    scene.FindObjectsOfType(_texts);
    for (const TextLabel3D* label : _texts) {
        if (label->isActiveAndEnabled()) AddText(*label, camera);
    }
    scene.FindObjectsOfType(_particleSystems);
    for (const ParticleSystem* system : _particleSystems) {
        // Particles on an interface object are drawn with the interface, in canvas units.
        if (!system->isActiveAndEnabled() || system->gameObject().GetComponent<RectTransform>() != nullptr) continue;
        // Trails go in ahead of the particles of the same system, so that the particles are drawn
        // over their own ribbons.
        AddTrails(*system, camera);
        AddParticles(*system, camera);
    }
    // AddTrails and AddParticles call Begin before they know whether anything will be drawn, so a
    // system without particles can leave an empty run. Erasing keeps the order of the others.
    std::erase_if(_runs, [](const DrawRun& run) { return run.vertexCount == 0; });
}

// A soft disc on the ground under the object, fading as the object rises.
void WorldBatch::AddShadow(const BlobShadow& shadow) {
    const float darkness = shadow.DarknessNow();
    if (darkness <= 0.0f) return;
    const glm::vec3 above = shadow.transform().position();
    const float radius = shadow.radius();
    // Only x and z come from the object; the height comes from its ground. With radius 0.5, an
    // object at x 3, z 4 over ground 0 gets a square from (2.5, 0.02, 3.5) to (3.5, 0.02, 4.5).
    const glm::vec3 corner{above.x - radius, shadow.groundHeight() + kShadowLift, above.z - radius};
    Begin(DrawRun::Source::Texture, &_softDisc, 0);
    // The z edge comes first and the x edge second because z cross x is +y: the triangles wind
    // counter-clockwise seen from above.
    AddQuad(corner, {0.0f, 0.0f, 2.0f * radius}, {2.0f * radius, 0.0f, 0.0f}, glm::vec2(0.0f), glm::vec2(1.0f),
            {0.0f, 0.0f, 0.0f, darkness});
}

void WorldBatch::AddSprite(const SpriteRenderer& sprite, const CameraFrame& camera) {
    const Transform& placement = sprite.transform();
    const glm::vec3 scale = placement.lossyScale();
    const glm::vec2 size = sprite.size() * glm::vec2(scale.x, scale.y);
    // A billboard takes its axes from the camera and ignores the object's rotation, yet keeps its
    // position and scale.
    const glm::vec3 right = sprite.billboard() ? camera.right : placement.right();
    const glm::vec3 up = sprite.billboard() ? camera.up : placement.up();
    const SpriteLibrary::Sprite* picture = sprite.scene().GetService<SpriteLibrary>().Find(sprite.sprite());
    if (picture != nullptr) {
        Begin(DrawRun::Source::Texture, picture->texture.get(), 0);
    } else {
        // A sprite whose picture isn't found is still drawn, as a plain rectangle in its own
        // colour.
        Begin(DrawRun::Source::White, nullptr, 0);
    }
    // The object's position is the middle of the picture, while AddQuad wants a corner, so step
    // back half of each edge.
    const glm::vec3 corner = placement.position() - right * (size.x * 0.5f) - up * (size.y * 0.5f);
    AddQuad(corner, right * size.x, up * size.y, glm::vec2(0.0f), glm::vec2(1.0f), ToVec4(sprite.color()));
}

// The glyphs laid out at a fixed pixel size, scaled so one line is the label's height.
void WorldBatch::AddText(const TextLabel3D& label, const CameraFrame& camera) {
    if (label.text().empty()) return;
    _font.Layout(label.text(), kTextPixelSize, label.alignment(), glm::vec2(0.0f), TextWrap::None, _layout);
    // Line spacing is the divisor below, so a layout without a positive one is dropped.
    if (_layout.quads.empty() || _layout.lineSpacing <= 0.0f) return;
    const Transform& placement = label.transform();
    const glm::vec3 scale = placement.lossyScale();
    // A label of size 0.5 with a line spacing of 80 gives 0.00625, so a glyph 40 units wide
    // becomes 0.25 wide in the world before the object's scale.
    const float unitsPerTextUnit = label.size() / _layout.lineSpacing;
    const glm::vec3 right = (label.billboard() ? camera.right : placement.right()) * (unitsPerTextUnit * scale.x);
    const glm::vec3 up = (label.billboard() ? camera.up : placement.up()) * (unitsPerTextUnit * scale.y);
    const glm::vec3 origin = placement.position();
    const glm::vec4 color = ToVec4(label.color());
    for (const GlyphQuad& glyph : _layout.quads) {
        // Glyphs of one label may lie on different font pages, so the run is checked for each
        // glyph; neighbours on the same page share one.
        Begin(DrawRun::Source::FontPage, nullptr, glyph.page);
        const glm::vec2 extent = glyph.max - glyph.min;
        AddQuad(origin + right * glyph.min.x + up * glyph.min.y, right * extent.x, up * extent.y, glyph.uvMin,
                glyph.uvMax, color);
    }
}

// A ribbon through each particle's trail, thin and clear at its oldest end, as wide as the
// particle and as opaque as its colour where the particle is now.
void WorldBatch::AddTrails(const ParticleSystem& system, const CameraFrame& camera) {
    if (system.trailTime() <= 0.0f) return;
    Begin(DrawRun::Source::Texture, &_softDisc, 0);
    for (const ParticleSystem::Particle& particle : system.particles()) {
        const auto& trail = particle.trail;
        if (trail.size() < 2) continue;
        const float oldest = trail.front().age;
        // The floor avoids a division by zero when the first and last points have the same age.
        const float span = std::max(trail.back().age - oldest, 1e-6f);
        for (size_t i = 0; i + 1 < trail.size(); ++i) {
            const glm::vec3& from = trail[i].position;
            const glm::vec3& to = trail[i + 1].position;
            const glm::vec3 across = AcrossSegment(from, to, camera) * (particle.size * 0.5f);
            // Freshness runs from 0 at the front of the trail to 1 at its back and scales both
            // width and opacity. Ages 0.2, 0.5 and 0.8 give 0, 0.5 and 1; a particle of size 0.4
            // then has a ribbon 0, 0.2 and 0.4 wide.
            const float freshFrom = (trail[i].age - oldest) / span;
            const float freshTo = (trail[i + 1].age - oldest) / span;
            // The corners go round the outline, as AddQuadCorners needs. At the oldest point the
            // first two coincide, so the ribbon starts as a single triangle tip.
            const glm::vec3 corners[4] = {from - across * freshFrom, from + across * freshFrom, to + across * freshTo,
                                          to - across * freshTo};
            // U stays at the middle of the disc and only v changes, across the ribbon. The sides
            // are soft, but the segments don't each show a round blob along the trail.
            const glm::vec2 uvs[4] = {{0.5f, 0.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 0.0f}};
            const glm::vec4 base = ToVec4(particle.color);
            const glm::vec4 colorFrom{glm::vec3(base), base.a * freshFrom};
            const glm::vec4 colorTo{glm::vec3(base), base.a * freshTo};
            const glm::vec4 colors[4] = {colorFrom, colorFrom, colorTo, colorTo};
            AddQuadCorners(corners, uvs, colors);
        }
    }
}

void WorldBatch::AddParticles(const ParticleSystem& system, const CameraFrame& camera) {
    Begin(DrawRun::Source::Texture, &_softDisc, 0);
    for (const ParticleSystem::Particle& particle : system.particles()) {
        const float half = particle.size * 0.5f;
        const glm::vec3 corner = particle.position - camera.right * half - camera.up * half;
        AddQuad(corner, camera.right * particle.size, camera.up * particle.size, glm::vec2(0.0f), glm::vec2(1.0f),
                ToVec4(particle.color));
    }
}

void WorldBatch::AddQuad(const glm::vec3& corner, const glm::vec3& edgeU, const glm::vec3& edgeV, glm::vec2 uvMin,
                         glm::vec2 uvMax, const glm::vec4& color) {
    const glm::vec3 corners[4] = {corner, corner + edgeU, corner + edgeU + edgeV, corner + edgeV};
    const glm::vec2 uvs[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
    const glm::vec4 colors[4] = {color, color, color, color};
    AddQuadCorners(corners, uvs, colors);
}

void WorldBatch::AddQuadCorners(const glm::vec3 (&corners)[4], const glm::vec2 (&uvs)[4],
                                const glm::vec4 (&colors)[4]) {
    // The two triangles share the diagonal from corner 0 to corner 2 and wind the same way,
    // provided the corners are given in order around the quad.
    for (const int corner : {0, 1, 2, 0, 2, 3}) _vertices.push_back({corners[corner], uvs[corner], colors[corner]});
    // The corners are credited to the run opened last; without one, back() on the empty list would
    // be undefined.
    _runs.back().vertexCount += 6;
}

// Starts a run of triangles with this source, or goes on with the last run when it is the same.
void WorldBatch::Begin(DrawRun::Source source, const Texture* texture, int fontPage) {
    DrawRun::BeginOrContinue(_runs, source, texture, fontPage, _vertices.size());
}

}  // namespace KorvEngine
