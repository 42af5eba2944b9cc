#pragma once

#include "platform/render/GlMeshCache.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GlTextureCache.h"
#include "platform/render/Renderer.h"
#include "platform/render/UiDrawList.h"
#include "platform/render/ViewVolume.h"
#include "platform/render/WorldBatch.h"

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace KorvEngine {

class Camera;
class FontAtlas;
class Material;
class Mesh;
class MeshRenderer;
class RenderSettings;
class SkinnedMeshRenderer;
class Texture;

// Draws a scene with OpenGL 3.3 core: the sky gradient, then the 3-D world through the scene's
// main camera (lit meshes with their material's colour or texture, blob shadows, sprites, 3-D
// text, particles with trails, see-through meshes last, far to near, all fading into the fog),
// then the interface over it through the UI camera (images, sliced panels, labels). It draws into
// a picture of its own, then copies that to the framebuffer it presents to (the window's), so
// ReadPixels gives the last frame whatever the window did since. Needs a current GL 3.3 core
// context from Create until it is destroyed.
class GlRenderer : public Renderer {
public:
    // A renderer for the current GL context, drawing text with this font (the game's font when
    // null); null with the reason in error when the context is not GL 3.3 core or a shader fails.
    static std::unique_ptr<GlRenderer> Create(std::string& error, FontAtlas* font = nullptr);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Draws one frame of the scene at this size and presents it.
    void DrawFrame(Scene& scene, int widthPixels, int heightPixels) override;
    // The pixels of the last frame, RGBA, rows from the top; false before the first frame.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
    // Copies each frame to this framebuffer (0, the window's, unless told otherwise).
    void SetPresentFramebuffer(GLuint framebuffer) { _presentFramebuffer = framebuffer; }
    // Whether frames are copied to the present framebuffer at all (off: drawn for screenshots only).
    void SetPresenting(bool presenting) { _presenting = presenting; }
    // What one frame cost the GPU: draw calls, triangles, meshes drawn and meshes left out.
    struct FrameCounts {
        int drawCalls = 0;
        long long triangles = 0;
        int meshesDrawn = 0;  // plain and skinned meshes
        int meshesCulled = 0;  // out of the view or beyond the fog's end
    };
    // How many meshes the last frame drew.
    int meshesDrawn() const { return _counts.meshesDrawn; }
    // The counts of the last frame.
    const FrameCounts& lastFrame() const { return _counts; }

private:
    struct MeshDraw {
        const Mesh* mesh;
        const Material* material;
        glm::mat4 model;
        float distance;
    };
    // What a copy of a mesh drawn with others reads per copy: its model and normal matrices.
    struct Instance {
        glm::mat4 model;
        glm::mat3 normal;
    };
    // Copies of one mesh with one material, drawn in one call: _instances[first, first + count).
    struct DrawGroup {
        const Mesh* mesh;
        const Material* material;
        size_t first;
        GLsizei count;
        float nearest;
    };
    struct WorldView {
        glm::mat4 viewProjection{1.0f};
        CameraFrame frame;
    };

    explicit GlRenderer(FontAtlas& font);
    bool Initialise(std::string& error);
    void EnsureTarget(int width, int height);
    void FreeTarget();
    void DrawSky(const RenderSettings& settings);
    static ViewVolume VolumeOf(const WorldView& view);
    static WorldView ViewOf(const Camera& camera, int width, int height);
    void DrawWorld(Scene& scene, const RenderSettings& settings, const WorldView& view);
    void CollectMeshes(Scene& scene, const WorldView& view);
    void GroupMeshes(const std::vector<MeshDraw>& draws, std::vector<DrawGroup>& groups);
    void UploadInstances();
    void DrawMeshes(const std::vector<DrawGroup>& groups, const RenderSettings& settings, const WorldView& view);
    void DrawGroupOf(const DrawGroup& group, const Material*& surfaceSet);
    void DrawSkinnedMeshes(Scene& scene, const RenderSettings& settings, const WorldView& view, const ViewVolume& volume);
    bool SkinnedInView(const SkinnedMeshRenderer& renderer, const ViewVolume& volume);
    void DrawSkinnedMesh(const SkinnedMeshRenderer& renderer);
    // How much wider than its rest-pose ball a skinned mesh is taken to reach when culled.
    static constexpr float kSkinnedReach = 2.0f;
    static void SetLight(GlProgram& program, const RenderSettings& settings, const WorldView& view);
    static void SetSurface(GlProgram& program, const Material& material);
    void DrawWorldBatch(Scene& scene, const RenderSettings& settings, const WorldView& view);
    void DrawInterface(Scene& scene, int width, int height);
    template <typename VertexType>
    void DrawRuns(const std::vector<VertexType>& vertices, const std::vector<DrawRun>& runs, int positionComponents);
    void SetFog(GlProgram& program, const RenderSettings& settings, const glm::vec3& cameraPosition, bool enabled);
    void Present(int width, int height);
    void CountDraw(long long triangles);

    FontAtlas& _font;
    GlProgram _skyProgram;
    GlProgram _meshProgram;
    GlProgram _batchProgram;
    GlProgram _skinnedProgram;
    GlMeshCache _meshes;
    GlTextureCache _textures;
    std::shared_ptr<Texture> _softDisc;
    WorldBatch _worldBatch;
    UiDrawList _uiDrawList;
    std::vector<MeshRenderer*> _meshRenderers;  // the scene's this frame, kept for its storage
    std::vector<MeshDraw> _opaque;
    std::vector<MeshDraw> _transparent;
    std::vector<DrawGroup> _opaqueGroups;       // nearest first
    std::vector<DrawGroup> _transparentGroups;  // farthest first
    std::vector<Instance> _instances;           // this frame's, in the groups' order
    GLuint _instanceBuffer = 0;
    std::vector<SkinnedMeshRenderer*> _skinnedRenderers;  // the scene's this frame, kept for its storage
    std::vector<glm::mat4> _boneMatrices;                  // one skinned mesh's, kept for its storage
    GLuint _emptyVertexArray = 0;
    GLuint _batchVertexArray = 0;
    GLuint _batchBuffer = 0;
    GLuint _framebuffer = 0;
    GLuint _colorBuffer = 0;
    GLuint _depthBuffer = 0;
    GLuint _presentFramebuffer = 0;
    int _targetWidth = 0;
    int _targetHeight = 0;
    bool _hasFrame = false;
    bool _presenting = true;
    FrameCounts _counts;
};

}  // namespace KorvEngine
