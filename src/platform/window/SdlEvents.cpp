/*
 * Drains SDL's queue on each Pump, routing events to the device, the window or the gesture source.
 * Sizes and the screen saver are read from their owners after the loop, so resize events need no
 * handler of their own and a burst of them costs one update.
 */
#include "platform/window/SdlEvents.h"

#include "platform/device/Device.h"
#include "platform/window/SdlGestureSource.h"
#include "platform/window/Window.h"

#include <SDL.h>

namespace KorvEngine {

SdlEvents::SdlEvents(Device& device, SdlGestureSource& gestures, Window* window)
    : _device(device), _gestures(gestures), _window(window) {
    FollowWindowSize();
}

int SdlEvents::Pump() {
    int handled = 0;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        Handle(event);
        ++handled;
    }
    FollowWindowSize();
    FollowKeepAwake();
    return handled;
}

void SdlEvents::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            _device.Quit();
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(event);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            SetPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(false);
            break;
        case SDL_KEYDOWN:
            HandleWindowKey(event);
            // F11 toggles fullscreen above and still reaches the gesture source, which has a
            // binding for it too.
            _gestures.Handle(event);
            break;
        default:
            _gestures.Handle(event);
            break;
    }
}

void SdlEvents::FollowWindowSize() {
    if (_window == nullptr) return;
    const glm::ivec2 pixels = _window->drawableSize();
    if (pixels.x < 1 || pixels.y < 1) return;  // minimised: the last size stays
    if (pixels.x != _device.ScreenWidth() || pixels.y != _device.ScreenHeight()) {
        _device.SetScreenSize(pixels.x, pixels.y);
    }
    // Set even when the pixel size is unchanged, because the window's size in points also enters
    // the mouse conversion.
    _gestures.SetScreen(_window->size(), pixels);
}

void SdlEvents::HandleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            _device.Quit();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            SetPaused(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            SetPaused(false);
            break;
        default:
            break;
    }
}

void SdlEvents::HandleWindowKey(const SDL_Event& event) {
    if (event.key.repeat != 0 || event.key.keysym.sym != SDLK_F11 || _window == nullptr) return;
    _window->ToggleFullscreen();
}

void SdlEvents::SetPaused(bool paused) {
    // The fingers are lifted before the device hears of the pause, so their Up samples are already
    // queued by then.
    if (paused) _gestures.LiftAll();
    _device.SetApplicationPaused(paused);
}

void SdlEvents::FollowKeepAwake() {
    const bool off = _device.KeepScreenAwake();
    // An empty _screenSaverOff equals neither true nor false, so the first call with a window
    // always tells SDL; later calls do so only on a change.
    if (_window == nullptr || _screenSaverOff == off) return;
    if (off) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
    _screenSaverOff = off;
}

}  // namespace KorvEngine
