/*
 * Draws a scene into an off-screen framebuffer and, when presenting, copies the picture to the
 * present framebuffer. DrawFrame runs the sequence: the main camera's world, or just the sky
 * without a camera, then the interface on top, then the caches' clean-up. Meshes are culled,
 * sorted and grouped before drawing, so neighbouring copies with the same mesh and material go out
 * in one instanced call. The passes hand GL state such as blending, culling and depth writes on to
 * each other, so their order matters. ReadPixels has a picture only after a DrawFrame at the
 * present target size.
 */
#include "platform/render/GlRenderer.h"

#include "platform/camera/Camera.h"
#include "platform/core/Log.h"
#include "platform/render/GlShaderSources.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/SoftDisc.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/text/FontAtlas.h"
#include "platform/ui/Canvas.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace KorvEngine {
namespace {

void SetColor(GLint location, const Color& color) { glUniform4f(location, color.r, color.g, color.b, color.a); }
void SetRgb(GLint location, const Color& color) { glUniform3f(location, color.r, color.g, color.b); }

// Blending that keeps the picture opaque: colours mix by the source's opacity, the stored
// opacity only grows.
void BlendOver() {
    glEnable(GL_BLEND);
    // A colour of 0.8 at opacity 0.5 over 0.2 gives 0.5. Opacity has its own factors: 0.5 over a
    // stored 0.4 gives 0.5 + 0.4 * 0.5 = 0.7, and over a stored 1 it stays 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// Keeps the GL driver the context was made with (Mesa's dri/*.so) loaded until the process ends,
// though the window system would unload it when its display closes: a run that opens windows one
// after another (the tests) then loads it once, and what it holds at exit stays traceable to it.
void KeepGlDriverLoaded() {
    // Walks the libraries loaded in the process, so it can find the driver only once a context has
    // loaded it; Create calls it after its version check for that reason.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const std::string_view path = info->dlpi_name ? info->dlpi_name : "";
            // RTLD_NOLOAD loads nothing new and just finds the library already present, while
            // RTLD_NODELETE marks it to stay. The handle is dropped on purpose, as nothing is to
            // be closed.
            if (path.find("/dri/") != std::string_view::npos) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            // Zero tells dl_iterate_phdr to go on to the next library.
            return 0;
        },
        nullptr);
}

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::Create(std::string& error, FontAtlas* font) {
    // epoxy gives the version as major * 10 + minor, so 33 is 3.3. OpenGL ES numbers its versions
    // separately and is turned away by the second test.
    if (epoxy_gl_version() < 33 || epoxy_is_desktop_gl() == 0) {
        error = "the GL context is not OpenGL 3.3 or newer";
        return nullptr;
    }
    KeepGlDriverLoaded();
    std::unique_ptr<GlRenderer> renderer(new GlRenderer(font ? *font : FontAtlas::Default()));
    // A failed build drops the half-made renderer here, so the caller gets either a renderer ready
    // to draw or null with the reason in error.
    if (!renderer->Initialise(error)) return nullptr;
    return renderer;
}

// _worldBatch is built from *_softDisc, so _softDisc must stay declared before it in the class:
// members are initialised in the order of declaration, not in the order of this list.
GlRenderer::GlRenderer(FontAtlas& font)
    : _font(font), _softDisc(MakeSoftDisc(64)), _worldBatch(font, *_softDisc), _uiDrawList(font) {}

GlRenderer::~GlRenderer() {
    FreeTarget();
    glDeleteBuffers(1, &_instanceBuffer);
    glDeleteBuffers(1, &_batchBuffer);
    glDeleteVertexArrays(1, &_batchVertexArray);
    glDeleteVertexArrays(1, &_emptyVertexArray);
}

// Stops at the first program that fails, with its name in error. The mesh and skinned programs
// share one fragment source and the same corner light piece, and the batch program takes in the
// same fog piece, so a change to a shared piece reaches each program built from it.
bool GlRenderer::Initialise(std::string& error) {
    using namespace GlShaderSources;
    if (!_skyProgram.Build("sky", kSkyVertex, kSkyFragment, error)) return false;
    const std::string meshFragment = std::string(kMeshFragmentHead) + kFog + kMeshFragmentMain;
    const std::string meshVertex = std::string(kMeshVertexHead) + kCornerLight + kMeshVertexMain;
    if (!_meshProgram.Build("mesh", meshVertex.c_str(), meshFragment.c_str(), error)) return false;
    const std::string batchFragment = std::string(kBatchFragmentHead) + kFog + kBatchFragmentMain;
    if (!_batchProgram.Build("batch", kBatchVertex, batchFragment.c_str(), error)) return false;
    const std::string skinnedVertex = std::string(kSkinnedVertexHead) + kCornerLight + kSkinnedVertexMain;
    if (!_skinnedProgram.Build("skinned", skinnedVertex.c_str(), meshFragment.c_str(), error)) return false;
    // A core profile context draws nothing without a vertex array bound, even when the shader
    // reads no attributes. DrawSky binds this empty one.
    glGenVertexArrays(1, &_emptyVertexArray);
    glGenVertexArrays(1, &_batchVertexArray);
    glGenBuffers(1, &_batchBuffer);
    glGenBuffers(1, &_instanceBuffer);
    return true;
}

void GlRenderer::DrawFrame(Scene& scene, int widthPixels, int heightPixels) {
    // A size of zero would leave no target to make and would divide by zero in ViewOf. The last
    // picture and its counts stay as they were.
    if (widthPixels < 1 || heightPixels < 1) return;
    EnsureTarget(widthPixels, heightPixels);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glViewport(0, 0, widthPixels, heightPixels);
    // glClear obeys the depth mask, and a frame without a camera ends with it off after DrawSky.
    // Without this line the old depths would survive the clear.
    glDepthMask(GL_TRUE);
    // Colour needs no clearing, because the sky pass fills the pixels that no solid mesh covered.
    glClear(GL_DEPTH_BUFFER_BIT);
    _counts = {};
    const RenderSettings& settings = scene.GetService<RenderSettings>();
    if (const Camera* camera = Camera::main(scene)) {
        DrawWorld(scene, settings, ViewOf(*camera, widthPixels, heightPixels));
    } else {
        DrawSky(settings);
    }
    DrawInterface(scene, widthPixels, heightPixels);
    // Runs after the last draw, so what this frame used already carries this frame's stamp when
    // the caches look for unused entries.
    _meshes.EndFrame();
    _textures.EndFrame();
    _hasFrame = true;
    if (_presenting) {
        Present(widthPixels, heightPixels);
    } else {
        // Nothing reaches the window, so its buffer swap may not hand the frame to the GL driver:
        // without this the driver would keep every frame's drawing (and the buffers it used).
        glFlush();
    }
    // Leaves no mesh's vertex array bound, so an index buffer bound by other code between frames
    // cannot end up attached to it.
    glBindVertexArray(0);
}

// Returns rows from the top down, four bytes a pixel. When there is no finished frame at the
// present size it returns false and leaves the outputs untouched.
bool GlRenderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (!_hasFrame) return false;
    width = _targetWidth;
    height = _targetHeight;
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    rgba.resize(rowBytes * static_cast<size_t>(height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
    // Rows are packed without padding, to match rowBytes. With an alignment of 8, a picture 3
    // pixels wide would take 16 bytes a row instead of 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    std::vector<uint8_t> row(rowBytes);
    // GL gives the bottom row first, so rows are swapped from the outside in. With a height of 5,
    // rows 0 and 4 change places, then 1 and 3, and row 2 stays.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        uint8_t* upper = rgba.data() + static_cast<size_t>(top) * rowBytes;
        uint8_t* lower = rgba.data() + static_cast<size_t>(bottom) * rowBytes;
        std::memcpy(row.data(), upper, rowBytes);
        std::memcpy(upper, lower, rowBytes);
        std::memcpy(lower, row.data(), rowBytes);
    }
    return true;
}

// The picture drawn into: colour and depth of the frame's size, made again when the size changes.
void GlRenderer::EnsureTarget(int width, int height) {
    if (_framebuffer != 0 && width == _targetWidth && height == _targetHeight) return;
    FreeTarget();
    glGenFramebuffers(1, &_framebuffer);
    glGenRenderbuffers(1, &_colorBuffer);
    glGenRenderbuffers(1, &_depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, _colorBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, _depthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _colorBuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depthBuffer);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("The GL renderer cannot draw into a picture of {} x {} pixels", width, height);
    }
    _targetWidth = width;
    _targetHeight = height;
    // The new storage has no picture yet; ReadPixels refuses until DrawFrame has filled it.
    _hasFrame = false;
}

void GlRenderer::FreeTarget() {
    if (_framebuffer == 0) return;
    glDeleteFramebuffers(1, &_framebuffer);
    glDeleteRenderbuffers(1, &_colorBuffer);
    glDeleteRenderbuffers(1, &_depthBuffer);
    // The zero in _framebuffer is what makes EnsureTarget build a new target and a second
    // FreeTarget do nothing.
    _framebuffer = _colorBuffer = _depthBuffer = 0;
}

void GlRenderer::DrawSky(const RenderSettings& settings) {
    // At the far end of the depth range: only where nothing solid was drawn.
    glEnable(GL_DEPTH_TEST);
    // The depth buffer is cleared to 1, the far end, where the sky lies too. GL_LESS would reject
    // the sky there; GL_LEQUAL lets it through.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    _skyProgram.Use();
    SetColor(_skyProgram.Uniform("uTop"), settings.skyTopColor());
    SetColor(_skyProgram.Uniform("uBottom"), settings.skyBottomColor());
    glBindVertexArray(_emptyVertexArray);
    // One triangle of three corners, with no vertex buffer: the vertex shader has just the
    // corner's number to work from.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    CountDraw(1);
}

// What the camera sees this frame, up to its far plane. Things past the fog's end are still drawn:
// they show as the fog's colour against the sky.
ViewVolume GlRenderer::VolumeOf(const WorldView& view) { return ViewVolume(view.viewProjection, view.frame.position, 0.0f); }

// The camera's view with a projection fitted to this frame's shape.
GlRenderer::WorldView GlRenderer::ViewOf(const Camera& camera, int width, int height) {
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    // The field of view is the vertical one, and the aspect widens the picture sideways. RH_NO
    // expects a view space that looks along negative z and gives depths from -1 to 1, GL's default
    // range.
    const glm::mat4 projection = glm::perspectiveRH_NO(glm::radians(camera.fieldOfView()), aspect,
                                                       camera.nearClipPlane(), camera.farClipPlane());
    WorldView view;
    view.viewProjection = projection * camera.worldToCameraMatrix();
    const Transform& placement = camera.transform();
    view.frame = {placement.position(), placement.right(), placement.up()};
    return view;
}

// Solid meshes near to far, then the flat pieces, then see-through meshes far to near.
void GlRenderer::DrawWorld(Scene& scene, const RenderSettings& settings, const WorldView& view) {
    // Fills both group lists and the instance buffer, so it must come before either DrawMeshes
    // call.
    CollectMeshes(scene, view);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // the world is left-handed: fronts turn clockwise on the screen
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    DrawMeshes(_opaqueGroups, settings, view);
    DrawSkinnedMeshes(scene, settings, view, VolumeOf(view));
    // Drawn after the solid meshes so that hidden sky is not shaded, and before anything blended,
    // which needs the sky behind it. DrawSky also leaves culling, blending and depth writes off,
    // so the steps below set what they need again.
    DrawSky(settings);
    BlendOver();
    // Blended pieces are still tested against the solid depths but write none of their own, so one
    // see-through piece does not cut out another drawn later.
    glDepthMask(GL_FALSE);
    DrawWorldBatch(scene, settings, view);
    // The flat pieces were drawn with culling off, as DrawSky left it, and so show from both
    // sides. Meshes need it on again.
    glEnable(GL_CULL_FACE);
    DrawMeshes(_transparentGroups, settings, view);
    glDepthMask(GL_TRUE);
}

// Turns the scene's mesh renderers into sorted draw lists. Disabled renderers and those without a
// mesh are skipped without being counted; those outside the view are counted as culled. The draws
// hold plain pointers to meshes and materials, so these must stay alive until the frame is drawn.
void GlRenderer::CollectMeshes(Scene& scene, const WorldView& view) {
    // Static because the draws keep its address after this function returns.
    static const Material kPlainWhite("Default");
    _opaque.clear();
    _transparent.clear();
    const ViewVolume volume = VolumeOf(view);
    scene.FindObjectsOfType(_meshRenderers);
    for (const MeshRenderer* renderer : _meshRenderers) {
        if (!renderer->isActiveAndEnabled()) continue;
        const MeshFilter* filter = renderer->meshFilter();
        if (filter == nullptr || filter->sharedMesh() == nullptr) continue;
        const Mesh& mesh = *filter->sharedMesh();
        const glm::mat4 model = renderer->transform().localToWorldMatrix();
        const GlMeshCache::Sphere& bounds = _meshes.BoundsOf(mesh);
        // The columns' lengths are the scales along the three axes, and the largest keeps the ball
        // big enough: scales of 1, 3 and 2 turn a radius of 0.5 into 1.5.
        const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                      glm::length(glm::vec3(model[2]))});
        if (!volume.Sees(glm::vec3(model * glm::vec4(bounds.centre, 1.0f)), bounds.radius * scale)) {
            ++_counts.meshesCulled;
            continue;
        }
        // Measured to the object's origin, not to its nearest corner; the sorting of both lists
        // rests on this one distance.
        const float distance = glm::length(glm::vec3(model[3]) - view.frame.position);
        const Material* material = renderer->sharedMaterial() ? renderer->sharedMaterial().get() : &kPlainWhite;
        (material->transparent() ? _transparent : _opaque).push_back({&mesh, material, model, distance});
    }
    // Solid meshes by material and shape, so copies of one are drawn together; see-through ones
    // far to near, as they must blend.
    std::sort(_opaque.begin(), _opaque.end(), [](const MeshDraw& a, const MeshDraw& b) {
        if (a.material != b.material) return a.material < b.material;
        if (a.mesh->id() != b.mesh->id()) return a.mesh->id() < b.mesh->id();
        return a.distance < b.distance;
    });
    std::sort(_transparent.begin(), _transparent.end(),
              [](const MeshDraw& a, const MeshDraw& b) { return a.distance > b.distance; });
    // Cleared once for both lists: the solid copies go in first and the see-through ones follow,
    // each group remembering where its own begin.
    _instances.clear();
    GroupMeshes(_opaque, _opaqueGroups);
    GroupMeshes(_transparent, _transparentGroups);
    // The solid groups nearest first, so nearer shapes hide farther ones before they are shaded.
    std::sort(_opaqueGroups.begin(), _opaqueGroups.end(),
              [](const DrawGroup& a, const DrawGroup& b) { return a.nearest < b.nearest; });
    // The sort above moved groups, not instances, so the start indices stored in the groups still
    // fit the array sent here.
    UploadInstances();
}

// Runs of draws of one mesh with one material, in the order given, each run one group.
void GlRenderer::GroupMeshes(const std::vector<MeshDraw>& draws, std::vector<DrawGroup>& groups) {
    groups.clear();
    for (const MeshDraw& draw : draws) {
        // Looks at the last group alone, so the given order is kept. See-through draws A, A, B, A
        // become groups of 2, 1 and 1; joining the last A to the first two would break far to
        // near.
        if (groups.empty() || groups.back().mesh != draw.mesh || groups.back().material != draw.material) {
            groups.push_back({draw.mesh, draw.material, _instances.size(), 0, draw.distance});
        }
        ++groups.back().count;
        groups.back().nearest = std::min(groups.back().nearest, draw.distance);
        // The inverse transpose keeps normals upright on stretched surfaces: a scale of 2 along x
        // multiplies a normal's x by 0.5. The result is not of unit length.
        _instances.push_back({draw.model, glm::transpose(glm::inverse(glm::mat3(draw.model)))});
    }
}

void GlRenderer::UploadInstances() {
    if (_instances.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instances.size() * sizeof(Instance)), _instances.data(),
                 GL_STREAM_DRAW);
}

void GlRenderer::DrawMeshes(const std::vector<DrawGroup>& groups, const RenderSettings& settings, const WorldView& view) {
    if (groups.empty()) return;
    _meshProgram.Use();
    SetLight(_meshProgram, settings, view);
    SetFog(_meshProgram, settings, view.frame.position, settings.fogEnabled());
    // Null at the start of each pass, so the first group sets its material whatever was drawn
    // before.
    const Material* surfaceSet = nullptr;
    for (const DrawGroup& group : groups) DrawGroupOf(group, surfaceSet);
}

// One group's copies in one call, each placed by its matrices from the instance buffer; the
// material's uniforms only when they differ from the group's before.
void GlRenderer::DrawGroupOf(const DrawGroup& group, const Material*& surfaceSet) {
    const Material& material = *group.material;
    if (surfaceSet != &material) {
        SetSurface(_meshProgram, material);
        if (material.mainTexture()) {
            _textures.Bind(*material.mainTexture());
        } else {
            _textures.BindWhite();
        }
        // Remembered by address, which is enough here because materials shared between renderers
        // are the same object.
        surfaceSet = &material;
    }
    // Binds the mesh's own vertex array, and the instance attributes below are written into it.
    // They are set for each group, since the same mesh may be drawn again from another place in
    // the buffer.
    const GLsizei indexCount = _meshes.Bind(*group.mesh);
    if (indexCount <= 0) return;
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    // The group's start goes into the attribute pointers because OpenGL 3.3 has no draw call that
    // takes a first instance. A group starting at copy 3 reads from 3 * sizeof(Instance).
    const size_t base = group.first * sizeof(Instance);
    // Attribute locations 6-9: the model matrix's columns; 10-12: the normal matrix's.
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(6 + column);
        glVertexAttribPointer(6 + column, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + offsetof(Instance, model) + column * sizeof(glm::vec4)));
        // A divisor of 1 moves on once a copy instead of once a corner, so all corners of a copy
        // get the same matrix.
        glVertexAttribDivisor(6 + column, 1);
    }
    for (GLuint column = 0; column < 3; ++column) {
        glEnableVertexAttribArray(10 + column);
        glVertexAttribPointer(10 + column, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + offsetof(Instance, normal) + column * sizeof(glm::vec3)));
        glVertexAttribDivisor(10 + column, 1);
    }
    glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr, group.count);
    CountDraw(static_cast<long long>(indexCount / 3) * group.count);
    _counts.meshesDrawn += group.count;
}

// Skinned meshes are solid: drawn after the solid meshes, each with its bones' matrices.
void GlRenderer::DrawSkinnedMeshes(Scene& scene, const RenderSettings& settings, const WorldView& view,
                                   const ViewVolume& volume) {
    scene.FindObjectsOfType(_skinnedRenderers);
    // The program and its light and fog are set when the first visible skinned mesh turns up, so a
    // scene without one pays nothing for them.
    bool programReady = false;
    for (const SkinnedMeshRenderer* renderer : _skinnedRenderers) {
        if (!renderer->isActiveAndEnabled() || renderer->sharedMesh() == nullptr) continue;
        if (!SkinnedInView(*renderer, volume)) {
            ++_counts.meshesCulled;
            continue;
        }
        if (!programReady) {
            _skinnedProgram.Use();
            SetLight(_skinnedProgram, settings, view);
            SetFog(_skinnedProgram, settings, view.frame.position, settings.fogEnabled());
            programReady = true;
        }
        DrawSkinnedMesh(*renderer);
    }
}

// Whether a skinned mesh may show: its ball in the rest pose, twice as wide, for the bones may
// carry its corners away from their rest places (a slide, a dive).
bool GlRenderer::SkinnedInView(const SkinnedMeshRenderer& renderer, const ViewVolume& volume) {
    const glm::mat4 rest = renderer.transform().localToWorldMatrix();
    const GlMeshCache::Sphere& bounds = _meshes.BoundsOf(*renderer.sharedMesh());
    const float scale = std::max({glm::length(glm::vec3(rest[0])), glm::length(glm::vec3(rest[1])),
                                  glm::length(glm::vec3(rest[2]))});
    return volume.Sees(glm::vec3(rest * glm::vec4(bounds.centre, 1.0f)), kSkinnedReach * bounds.radius * scale);
}

void GlRenderer::DrawSkinnedMesh(const SkinnedMeshRenderer& renderer) {
    static const Material kPlainWhite("Default");
    const Material& material = renderer.sharedMaterial() ? *renderer.sharedMaterial() : kPlainWhite;
    renderer.BoneMatrices(_boneMatrices);
    const glm::mat4 rest = renderer.transform().localToWorldMatrix();
    glUniformMatrix4fv(_skinnedProgram.Uniform("uRest"), 1, GL_FALSE, glm::value_ptr(rest));
    // The list is cut to Mesh::kMaxBones, so no more matrices are sent than that limit.
    const auto boneCount = static_cast<GLsizei>(std::min(_boneMatrices.size(), Mesh::kMaxBones));
    glUniform1i(_skinnedProgram.Uniform("uBoneCount"), boneCount);
    // front() may not be called on an empty list, so without bones just the zero count is sent.
    if (boneCount > 0) {
        glUniformMatrix4fv(_skinnedProgram.Uniform("uBones"), boneCount, GL_FALSE, glm::value_ptr(_boneMatrices.front()));
    }
    SetSurface(_skinnedProgram, material);
    if (material.mainTexture()) {
        _textures.Bind(*material.mainTexture());
    } else {
        _textures.BindWhite();
    }
    // Draws through the cache without instancing; the mesh's placement came from uRest and the
    // bone matrices instead.
    CountDraw(_meshes.Draw(*renderer.sharedMesh()));
    ++_counts.meshesDrawn;
}

// Sets what stays the same for a whole pass. The program must already be in use, as for SetSurface
// and SetFog, because glUniform writes to the current program.
void GlRenderer::SetLight(GlProgram& program, const RenderSettings& settings, const WorldView& view) {
    glUniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform3fv(program.Uniform("uLightDirection"), 1, glm::value_ptr(settings.lightDirection()));
    SetRgb(program.Uniform("uLightColor"), settings.lightColor());
    SetRgb(program.Uniform("uAmbient"), settings.ambientColor());
    // Texture unit 0 is the one the shader samples, so the texture cache's bindings must land
    // there.
    glUniform1i(program.Uniform("uTexture"), 0);
}

void GlRenderer::SetSurface(GlProgram& program, const Material& material) {
    SetColor(program.Uniform("uColor"), material.color());
    glUniform1i(program.Uniform("uLit"), material.lit() ? 1 : 0);
    glUniform2fv(program.Uniform("uUvOffset"), 1, glm::value_ptr(material.mainTextureOffset()));
    glUniform2fv(program.Uniform("uUvScale"), 1, glm::value_ptr(material.mainTextureScale()));
}

void GlRenderer::DrawWorldBatch(Scene& scene, const RenderSettings& settings, const WorldView& view) {
    // Built anew for this view, since it is given the camera's position and its right and up
    // directions.
    _worldBatch.Build(scene, view.frame);
    if (_worldBatch.runs().empty()) return;
    _batchProgram.Use();
    glUniformMatrix4fv(_batchProgram.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform1i(_batchProgram.Uniform("uTexture"), 0);
    SetFog(_batchProgram, settings, view.frame.position, settings.fogEnabled());
    DrawRuns(_worldBatch.vertices(), _worldBatch.runs(), 3);
}

// The interface over everything: canvas units to the screen, the canvas fitted whole and centred.
void GlRenderer::DrawInterface(Scene& scene, int width, int height) {
    // The smaller ratio lets the whole canvas fit. A canvas of, say, 400 x 800 units on 1200 x
    // 1600 pixels gets min(3, 2) = 2 pixels a unit; half the screen is then 300 x 400 units,
    // leaving 100 spare on the left and right.
    const float pixelsPerUnit = std::min(static_cast<float>(width) / Canvas::kWidth,
                                         static_cast<float>(height) / Canvas::kHeight);
    _uiDrawList.Build(scene, pixelsPerUnit);
    if (_uiDrawList.runs().empty()) return;
    const glm::vec2 halfScreenUnits = glm::vec2(width, height) * 0.5f / pixelsPerUnit;
    const glm::mat4 projection = glm::ortho(-halfScreenUnits.x, halfScreenUnits.x, -halfScreenUnits.y,
                                            halfScreenUnits.y, -1.0f, 1.0f);
    // The interface lies over the world whatever depths the world left behind.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    BlendOver();
    _batchProgram.Use();
    glUniformMatrix4fv(_batchProgram.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(projection));
    glUniform1i(_batchProgram.Uniform("uTexture"), 0);
    // The world batch uses this same program and may have left fog on, and uniforms keep their
    // values between draws.
    glUniform1i(_batchProgram.Uniform("uFog"), 0);
    DrawRuns(_uiDrawList.vertices(), _uiDrawList.runs(), 2);
}

// Uploads the corners once, then draws each run with its picture bound.
template <typename VertexType>
void GlRenderer::DrawRuns(const std::vector<VertexType>& vertices, const std::vector<DrawRun>& runs,
                          int positionComponents) {
    // World and interface corners share this vertex array and buffer but differ in type and
    // position size, so the pointers are set again on each call. With 2 position components GL
    // fills in z as 0, which lies inside the interface's depth range of -1 to 1. The caller must
    // have put _batchProgram in use.
    glBindVertexArray(_batchVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _batchBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(VertexType)), vertices.data(),
                 GL_STREAM_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(VertexType));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, positionComponents, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(VertexType, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(VertexType, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(VertexType, color)));
    const GLint coverage = _batchProgram.Uniform("uCoverage");
    for (const DrawRun& run : runs) {
        switch (run.source) {
            case DrawRun::Source::White: _textures.BindWhite(); break;
            case DrawRun::Source::Texture: _textures.Bind(*run.texture); break;
            case DrawRun::Source::FontPage: _textures.BindFontPage(_font, run.fontPage); break;
        }
        // Tells the shader whether the bound picture is a font page, whose single channel is
        // coverage and not a colour.
        glUniform1i(coverage, run.source == DrawRun::Source::FontPage ? 1 : 0);
        // Runs are drawn in list order and not sorted by picture, as later pieces blend over
        // earlier ones.
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.firstVertex), static_cast<GLsizei>(run.vertexCount));
        CountDraw(static_cast<long long>(run.vertexCount / 3));
    }
}

void GlRenderer::SetFog(GlProgram& program, const RenderSettings& settings, const glm::vec3& cameraPosition,
                        bool enabled) {
    glUniform1i(program.Uniform("uFog"), enabled ? 1 : 0);
    SetRgb(program.Uniform("uFogColor"), settings.fogColor());
    glUniform2f(program.Uniform("uFogRange"), settings.fogStart(), settings.fogEnd());
    glUniform3fv(program.Uniform("uCameraPosition"), 1, glm::value_ptr(cameraPosition));
}

// Counts one GL draw call, however many copies it drew. A group of 5 copies of a 12-triangle mesh
// adds 1 call and 60 triangles.
void GlRenderer::CountDraw(long long triangles) {
    ++_counts.drawCalls;
    _counts.triangles += triangles;
}

void GlRenderer::Present(int width, int height) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _presentFramebuffer);
    // Both rectangles have the same size, so pixels are copied one to one and no scaling takes
    // place.
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Leaves the present framebuffer bound for reading and drawing; DrawFrame binds its own again
    // at the start of the next frame.
    glBindFramebuffer(GL_FRAMEBUFFER, _presentFramebuffer);
}

}  // namespace KorvEngine
