#pragma once

#include <optional>

union SDL_Event;

namespace KorvEngine {

class Device;
class SdlGestureSource;
class Window;

// Once a frame, before the scene's tick, everything SDL reports goes where it belongs:
//   - closing the window (or the desktop asking the program to end) asks the device to quit;
//   - the window losing the focus, or a phone sending the game to the background, tells the
//     device the game is paused (true) and lifts the fingers that were down; getting it back
//     tells it the game runs again (false);
//   - F11 switches the window between fullscreen and a window;
//   - mouse, touch and keys go to the gesture source;
//   - after the events, the device's screen size (and so the canvas fit) and the gesture
//     source's pixel conversion follow the window's drawable size, and the screen saver follows
//     the device's keep-awake wish.
// Without a window (tests that only need the queue) the screen is left as it is.
class SdlEvents {
public:
    // Routes events to this device and gesture source, and window keys to the window (may be null).
    SdlEvents(Device& device, SdlGestureSource& gestures, Window* window = nullptr);

    // Handles every event waiting in SDL's queue, then follows the window's size; how many it handled.
    int Pump();
    // Handles one event.
    void Handle(const SDL_Event& event);
    // Brings the device's screen size and the gesture source's conversion up to the window's size now.
    void FollowWindowSize();

private:
    void HandleWindowEvent(const SDL_Event& event);
    void HandleWindowKey(const SDL_Event& event);
    void SetPaused(bool paused);
    void FollowKeepAwake();

    Device& _device;
    SdlGestureSource& _gestures;
    Window* _window;
    std::optional<bool> _screenSaverOff;  // what SDL was last told
};

}  // namespace KorvEngine
