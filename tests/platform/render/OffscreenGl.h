#pragma once

#include "platform/render/GlRenderer.h"
#include "platform/window/Window.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace KorvTest {

// A hidden window with a GL 3.3 core context and a GL renderer for it, on SDL's offscreen video
// driver unless SDL_VIDEODRIVER says otherwise (Mesa's software renderer through EGL: no X
// server, no graphics card). When no context can be had, why says so and the test skips.
struct OffscreenGl {
    std::unique_ptr<KorvEngine::Window> window;
    std::unique_ptr<KorvEngine::GlRenderer> renderer;
    std::string why;

    OffscreenGl(int width, int height) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        KorvEngine::WindowOptions options;
        options.width = width;
        options.height = height;
        options.hidden = true;
        window = KorvEngine::Window::Open(options, why);
        if (!window) return;
        renderer = KorvEngine::GlRenderer::Create(why);
    }
    ~OffscreenGl() {
        if (window) window->MakeCurrent();
        renderer.reset();
    }
    bool ready() const { return renderer != nullptr; }
};

}  // namespace KorvTest
