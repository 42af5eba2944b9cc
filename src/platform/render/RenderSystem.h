#pragma once

#include "platform/render/Renderer.h"
#include "platform/scene/FrameSystem.h"
#include "platform/scene/SceneService.h"

#include <glm/glm.hpp>

#include <memory>
#include <optional>

namespace KorvEngine {

class Scene;

// Draws the scene at the end of every frame (FramePhase::Render) with its renderer: a
// NullRenderer until a window hands it a GL one. Reached through scene.GetService<RenderSystem>().
// The surface is the size given to SetSurfaceSize (the window's drawable size), else the
// screen size of the scene's canvas (810 × 1440 headless).
class RenderSystem : public SceneService, public FrameSystem {
public:
    // Made by scene.GetService<RenderSystem>(): draws every frame from now on.
    explicit RenderSystem(Scene& scene);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // Draws with this renderer from now on (null: back to a NullRenderer).
    void UseRenderer(std::unique_ptr<Renderer> renderer);
    // The renderer drawing the frames.
    Renderer& renderer() { return *_renderer; }
    // Draws on a surface of this many pixels from now on (a window's drawable size); sizes
    // below 1 are refused with a warning.
    void SetSurfaceSize(int widthPixels, int heightPixels);
    // The size of the surface drawn on, in pixels.
    glm::ivec2 surfaceSize() const;
    // Draws one frame now (the scene's Tick does this at its render phase).
    void DrawNow();
    // Draws the frame (called by the scene).
    void Step(Scene& scene, float dt) override;

private:
    Scene& _scene;
    std::unique_ptr<Renderer> _renderer;
    std::optional<glm::ivec2> _surfaceSize;
};

}  // namespace KorvEngine
