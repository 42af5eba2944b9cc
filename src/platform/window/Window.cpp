#include "platform/window/Window.h"

#include "platform/core/Log.h"

#include <SDL.h>
#include <dlfcn.h>
#include <epoxy/gl.h>
#include <link.h>

#include <array>
#include <cstdlib>
#include <string_view>

namespace KorvEngine {
namespace {

// The smallest window the player can drag it down to, in screen points (a 9:16 stamp).
constexpr int kMinimumWidth = 90;
constexpr int kMinimumHeight = 160;

bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// The video driver to ask SDL for, or empty to leave SDL_VIDEODRIVER's choice; false with the
// reason when a window to be seen has no display. Choosing the driver ourselves also keeps SDL
// from probing Wayland (and printing its complaints) on machines that have none.
bool ChooseVideoDriver(bool hidden, std::string& driver, std::string& error) {
    driver.clear();
    if (IsSet("SDL_VIDEODRIVER")) return true;
    if (IsSet("DISPLAY")) {
        driver = "x11";
    } else if (IsSet("WAYLAND_DISPLAY")) {
        driver = "wayland";
    } else if (hidden) {
        driver = "offscreen";
    } else {
        error = "there is no display to show a window on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                "--headless plays without one";
        return false;
    }
    return true;
}

void RequestCoreContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

// Whether a loaded library is part of the GL driver (the EGL/GLX loaders, Mesa's drivers).
bool IsGlDriverLibrary(std::string_view path) {
    constexpr std::array<std::string_view, 6> kParts{"libEGL", "libGLX", "libGL.", "_dri.so", "libgallium", "libLLVM"};
    for (std::string_view part : kParts) {
        if (path.find(part) != std::string_view::npos) return true;
    }
    return false;
}

int KeepLoaded(dl_phdr_info* info, size_t, void*) {
    if (info->dlpi_name == nullptr || !IsGlDriverLibrary(info->dlpi_name)) return 0;
    // Promotes the library that is already loaded to one that is never unloaded.
    if (void* handle = dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE)) dlclose(handle);
    return 0;
}

// Keeps the GL driver's libraries loaded until the program ends. Closing a window closes SDL's
// video system, which unloads them, and the driver's process-wide state (its shader compiler)
// was never meant to be unloaded and loaded again: a second window in the same run (the tests
// open many) would pay for it, and leak checkers could no longer tell what the driver kept.
void KeepGlDriverLoaded() { dl_iterate_phdr(KeepLoaded, nullptr); }

std::string GlString(GLenum name) {
    const GLubyte* text = glGetString(name);
    return text != nullptr ? reinterpret_cast<const char*>(text) : "?";
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    error.clear();
    if (options.width < 1 || options.height < 1) {
        error = "a window of " + std::to_string(options.width) + " x " + std::to_string(options.height) +
                " cannot be opened";
        return nullptr;
    }
    std::unique_ptr<Window> window(new Window());
    if (!window->Create(options, error)) return nullptr;
    Log::Info("Window {} x {} ({} x {} pixels) on {}: OpenGL {}", options.width, options.height,
              window->drawableWidth(), window->drawableHeight(), window->videoDriver(), window->glDescription());
    return window;
}

Window::~Window() {
    if (_context != nullptr) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    if (_window != nullptr) SDL_DestroyWindow(_window);
    if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (_videoStarted && SDL_WasInit(0) == 0) SDL_Quit();
}

bool Window::Create(const WindowOptions& options, std::string& error) {
    std::string driver;
    if (!ChooseVideoDriver(options.hidden, driver, error)) return false;
    if (!driver.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, driver.c_str());
    // A mouse is a mouse: SDL is not to invent touches from it (touches do make mouse events,
    // which the gesture source drops).
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("the video system did not start: ") + SDL_GetError();
        return false;
    }
    _videoStarted = true;
    RequestCoreContext();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    _window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, flags);
    if (_window == nullptr) {
        error = std::string("no window with an OpenGL 3.3 core context could be opened: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(_window, kMinimumWidth, kMinimumHeight);
    if (!CreateContext(error)) return false;
    // A hidden window renders as fast as it can; a shown one waits for the screen.
    if (options.hidden) {
        SetVsync(false);
    } else if (!SetVsync(true)) {
        Log::Info("No vsync: frames are not tied to the screen's refresh");
    }
    return true;
}

bool Window::CreateContext(std::string& error) {
    _context = SDL_GL_CreateContext(_window);
    if (_context == nullptr) {
        error = std::string("no OpenGL 3.3 core context could be had: ") + SDL_GetError();
        return false;
    }
    KeepGlDriverLoaded();
    if (!epoxy_is_desktop_gl() || epoxy_gl_version() < 33) {
        error = "no OpenGL 3.3 core context could be had: the driver gives OpenGL " + GlString(GL_VERSION);
        return false;
    }
    return true;
}

void Window::MakeCurrent() { SDL_GL_MakeCurrent(_window, static_cast<SDL_GLContext>(_context)); }

void Window::SwapBuffers() { SDL_GL_SwapWindow(_window); }

int Window::drawableWidth() const { return drawableSize().x; }

int Window::drawableHeight() const { return drawableSize().y; }

glm::ivec2 Window::drawableSize() const {
    glm::ivec2 pixels{0};
    SDL_GL_GetDrawableSize(_window, &pixels.x, &pixels.y);
    return pixels;
}

glm::ivec2 Window::size() const {
    glm::ivec2 points{0};
    SDL_GetWindowSize(_window, &points.x, &points.y);
    return points;
}

void Window::Resize(int width, int height) { SDL_SetWindowSize(_window, width, height); }

void Window::ToggleFullscreen() {
    const bool wanted = !_fullscreen;
    if (SDL_SetWindowFullscreen(_window, wanted ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning("The window cannot switch to {}: {}", wanted ? "fullscreen" : "a window", SDL_GetError());
        return;
    }
    _fullscreen = wanted;
}

bool Window::SetVsync(bool on) {
    if (!on) {
        const bool off = SDL_GL_SetSwapInterval(0) == 0;
        if (off) _vsync = false;
        return off;
    }
    // Adaptive vsync first (a late frame is shown at once instead of waiting a whole refresh).
    _vsync = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    return _vsync;
}

int Window::refreshRate() const {
    const int display = SDL_GetWindowDisplayIndex(_window);
    SDL_DisplayMode mode{};
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate > 0 ? mode.refresh_rate : 0;
}

uint32_t Window::id() const { return SDL_GetWindowID(_window); }

std::string Window::videoDriver() const {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr ? driver : "?";
}

std::string Window::glDescription() const { return GlString(GL_VERSION) + " | " + GlString(GL_RENDERER); }

}  // namespace KorvEngine
