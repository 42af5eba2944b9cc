/*
 * Sets up a hidden window, then a GL renderer for it.
 */
#include "GlBenchWindow.h"

#include <cstdlib>

namespace KorvBench {

GlBenchWindow::GlBenchWindow(int width, int height) {
    // The 0 keeps a driver the environment already names.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    KorvEngine::WindowOptions options;
    options.width = width;
    options.height = height;
    options.hidden = true;
    _window = KorvEngine::Window::Open(options, _error);
    // Skipped without a window, so _error keeps Open's reason.
    if (_window) _renderer = KorvEngine::GlRenderer::Create(_error);
}

}  // namespace KorvBench
