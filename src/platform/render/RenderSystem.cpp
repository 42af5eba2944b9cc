/*
 * Ties a replaceable renderer to the scene's render phase. A frame arrives through Step, or
 * directly through DrawNow, which settles the surface size anew and passes it on with the scene.
 */
#include "platform/render/RenderSystem.h"

#include "platform/core/Log.h"
#include "platform/render/NullRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"

#include <cmath>

namespace KorvEngine {

RenderSystem::RenderSystem(Scene& scene) : _scene(scene), _renderer(std::make_unique<NullRenderer>()) {
    _scene.AddFrameSystem(FramePhase::Render, *this);
}

// Unregisters with the same phase as the constructor, so the scene does not keep calling a
// destroyed object.
RenderSystem::~RenderSystem() { _scene.RemoveFrameSystem(FramePhase::Render, *this); }

void RenderSystem::UseRenderer(std::unique_ptr<Renderer> renderer) {
    // _renderer is never left null, which DrawNow and renderer() rely on when dereferencing it.
    _renderer = renderer ? std::move(renderer) : std::make_unique<NullRenderer>();
}

void RenderSystem::SetSurfaceSize(int widthPixels, int heightPixels) {
    if (widthPixels < 1 || heightPixels < 1) {
        Log::Warning("Cannot draw on a surface of {} x {} pixels; the size stays as it was", widthPixels,
                     heightPixels);
        return;
    }
    _surfaceSize = glm::ivec2(widthPixels, heightPixels);
}

glm::ivec2 RenderSystem::surfaceSize() const {
    if (_surfaceSize) return *_surfaceSize;
    const glm::vec2 screen = _scene.GetService<Canvas>().ScreenSize();
    // Rounds to whole pixels but never below 1: a width of 0.3 rounds to 0 and becomes 1.
    return {std::max(1, static_cast<int>(std::lround(screen.x))), std::max(1, static_cast<int>(std::lround(screen.y)))};
}

void RenderSystem::DrawNow() {
    const glm::ivec2 size = surfaceSize();
    _renderer->DrawFrame(_scene, size.x, size.y);
}

void RenderSystem::Step(Scene&, float) { DrawNow(); }

}  // namespace KorvEngine
