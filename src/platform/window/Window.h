#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace KorvEngine {

// How the game's window opens.
struct WindowOptions {
    int width = 405;   // size in screen points (a portrait phone screen by default)
    int height = 720;
    bool hidden = false;  // never shown (screenshots, tests): renders without a screen when needed
    std::string title = "Korv";
};

// The desktop window the game is played in: resizable, with an OpenGL 3.3 core context that is
// current on the main thread, vsync when the driver offers it, and a fullscreen toggle.
//
// The video driver: SDL_VIDEODRIVER when set (offscreen renders through EGL with no X server,
// as the tests do); otherwise X11 when DISPLAY is set, Wayland when WAYLAND_DISPLAY is, and for a
// hidden window with neither the offscreen driver. A window to be seen with no display to show
// it on does not open: the player gets told instead of an invisible game.
class Window {
public:
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens the window with its GL context made current; null with the reason in error (no
    // display, no OpenGL 3.3 core context, a size below 1) when it cannot.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);

    // Makes the window's GL context the current one of this thread.
    void MakeCurrent();
    // Shows what was drawn this frame (waits for the screen's refresh with vsync).
    void SwapBuffers();
    // Width of what GL draws into, in pixels (more than the window's points on a HiDPI screen).
    int drawableWidth() const;
    // Height of what GL draws into, in pixels.
    int drawableHeight() const;
    // The drawable size in pixels.
    glm::ivec2 drawableSize() const;
    // The window's size in screen points (the units of SDL's mouse positions).
    glm::ivec2 size() const;
    // Resizes the window (in screen points), as the player dragging its border would.
    void Resize(int width, int height);

    // Switches between the window and the whole screen (F11).
    void ToggleFullscreen();
    // Whether the window covers the whole screen.
    bool fullscreen() const { return _fullscreen; }
    // Turns waiting for the screen's refresh on or off; false when the driver refuses.
    bool SetVsync(bool on);
    // Whether the driver agreed to wait for the screen's refresh at each swap (it may still
    // not wait: a virtual display has no refresh to wait for).
    bool vsync() const { return _vsync; }
    // The refresh rate of the screen the window is on, in frames per second; 0 when the
    // screen does not say.
    int refreshRate() const;

    // SDL's id of the window (the windowID of its events).
    uint32_t id() const;
    // The video driver the window is shown by ("x11", "wayland", "offscreen").
    std::string videoDriver() const;
    // The GL version and renderer, for the log ("4.5 (Core Profile) Mesa … | llvmpipe …").
    std::string glDescription() const;

private:
    Window() = default;
    bool Create(const WindowOptions& options, std::string& error);
    bool CreateContext(std::string& error);

    SDL_Window* _window = nullptr;
    void* _context = nullptr;  // SDL_GLContext
    bool _videoStarted = false;
    bool _fullscreen = false;
    bool _vsync = false;
};

}  // namespace KorvEngine
