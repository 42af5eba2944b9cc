#pragma once

#include "platform/render/DrawRun.h"
#include "platform/text/TextLayout.h"

#include <glm/glm.hpp>

#include <vector>

namespace KorvEngine {

class BlobShadow;
class FontAtlas;
class ParticleSystem;
class Scene;
class SpriteRenderer;
class TextLabel3D;
class Texture;

// One corner of a flat piece of the 3-D world (a sprite, a shadow, a particle, a trail, a glyph):
// its world position, texture coordinate and tint.
struct WorldVertex {
    glm::vec3 position{0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};
};

// Where the camera stands and which way its picture's right and up point in the world (what a
// picture turned to face the camera lines up with).
struct CameraFrame {
    glm::vec3 position{0.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
};

// The flat, see-through pieces of the 3-D world as triangles, in drawing order: blob shadows on
// the ground first, then sprites, 3-D text, particle trails and particles. Shadows and particles
// use a soft disc picture; a trail is a ribbon through its points that thins and fades towards
// its oldest end. Pure arithmetic: no GL, tests read it headless.
class WorldBatch {
public:
    // Uses this font for 3-D text and this soft disc for shadows and particles (neither owned).
    WorldBatch(FontAtlas& font, const Texture& softDisc) : _font(font), _softDisc(softDisc) {}

    // Rebuilds the triangles of the scene's shadows, sprites, texts and particles as seen from the camera.
    void Build(Scene& scene, const CameraFrame& camera);
    // The triangle corners, six a quad.
    const std::vector<WorldVertex>& vertices() const { return _vertices; }
    // The runs of triangles in drawing order.
    const std::vector<DrawRun>& runs() const { return _runs; }

    // The pixel size 3-D text is laid out at before it is scaled to its line height.
    static constexpr int kTextPixelSize = 64;
    // How high above its ground a blob shadow is drawn, so it never fights with the ground.
    static constexpr float kShadowLift = 0.02f;

private:
    void AddShadow(const BlobShadow& shadow);
    void AddSprite(const SpriteRenderer& sprite, const CameraFrame& camera);
    void AddText(const TextLabel3D& label, const CameraFrame& camera);
    void AddTrails(const ParticleSystem& system, const CameraFrame& camera);
    void AddParticles(const ParticleSystem& system, const CameraFrame& camera);
    // A quad from a corner and two edges, with texture coordinates uvMin at the corner.
    void AddQuad(const glm::vec3& corner, const glm::vec3& edgeU, const glm::vec3& edgeV, glm::vec2 uvMin,
                 glm::vec2 uvMax, const glm::vec4& color);
    void AddQuadCorners(const glm::vec3 (&corners)[4], const glm::vec2 (&uvs)[4], const glm::vec4 (&colors)[4]);
    void Begin(DrawRun::Source source, const Texture* texture, int fontPage);

    FontAtlas& _font;
    const Texture& _softDisc;
    std::vector<WorldVertex> _vertices;
    std::vector<DrawRun> _runs;
    TextLayoutResult _layout;
    // The scene's pieces of each kind this frame (kept so their storage is reused).
    std::vector<BlobShadow*> _shadows;
    std::vector<SpriteRenderer*> _sprites;
    std::vector<TextLabel3D*> _texts;
    std::vector<ParticleSystem*> _particleSystems;
};

}  // namespace KorvEngine
