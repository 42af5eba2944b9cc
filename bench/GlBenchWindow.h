#pragma once

#include "platform/render/GlRenderer.h"
#include "platform/window/Window.h"

#include <memory>
#include <string>

namespace KorvBench {

// A hidden window on SDL's offscreen driver (Mesa's software renderer here) with a GL renderer
// for it: what every GL bench draws into. The window outlives the renderer a scene takes.
class GlBenchWindow {
public:
    // Opens it at this size in screen points; renderer() is null and error() says why when GL
    // cannot start.
    explicit GlBenchWindow(int width = 405, int height = 720);
    // The renderer, until a scene takes it (null when GL could not start).
    std::unique_ptr<KorvEngine::GlRenderer>& renderer() { return _renderer; }
    // Why there is no renderer.
    const std::string& error() const { return _error; }
    // The size of the picture drawn, in pixels.
    int width() const { return _window ? _window->drawableWidth() : 0; }
    int height() const { return _window ? _window->drawableHeight() : 0; }

private:
    std::unique_ptr<KorvEngine::Window> _window;
    std::unique_ptr<KorvEngine::GlRenderer> _renderer;
    std::string _error;
};

}  // namespace KorvBench
