#pragma once

#include "platform/input/GestureSource.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <utility>

union SDL_Event;

namespace KorvEngine {

// The window's mouse, touch screen and keyboard as the engine's input source: SDL events in,
// pointer samples and keys that went down out (the input service turns the samples into
// gestures, with its drag threshold).
//
// - Mouse button 1 is finger 0: down, moves while it is held, up. Other buttons are ignored.
// - Each touch finger is a finger of its own, numbered from 1 (the lowest number not in use),
//   so a mouse and a touch screen can be used side by side.
// - The mouse events SDL makes up from touches (which == SDL_TOUCH_MOUSEID) are dropped, and so
//   are touches made up from the mouse: one finger never counts twice.
// - Positions become pixels of the drawable with the origin at the bottom left: a mouse point
//   (x, y) of a window of w × h points drawn at W × H pixels is (x·W/w, (h − y)·H/h); a touch at
//   the window fractions (x, y) is (x·W, (1 − y)·H).
// - Keys that went down (repeats are not new presses): arrows, D, Space, P, U, Escape (and a
//   phone's back key) as the back key, Enter, F3 and F11.
class SdlGestureSource : public GestureSource {
public:
    // Tells the source the window's size in points and its drawable size in pixels.
    void SetScreen(glm::ivec2 windowPoints, glm::ivec2 drawablePixels);

    // Takes a mouse, touch or key event (true, also when it drops it on purpose, as a touch's
    // synthesised mouse events); false for every other kind of event.
    bool Handle(const SDL_Event& event);
    // Lifts every finger that is down where it last was (the window lost the focus, so the
    // button or touch that is up by the time it comes back is never reported).
    void LiftAll();

    // Hands over the samples and keys gathered since the previous frame.
    void Poll(InputReport& report) override;

    // The finger number mouse button 1 is reported as.
    static constexpr int kMouseFinger = 0;

private:
    // A touch finger that is down: its number and where it last was.
    struct Touch {
        int finger = 1;
        glm::vec2 position{0.0f};
    };
    using TouchId = std::pair<int64_t, int64_t>;  // SDL's touch device and finger ids

    void HandleMouseButton(const SDL_Event& event);
    void HandleMouseMotion(const SDL_Event& event);
    void HandleTouch(const SDL_Event& event);
    void HandleKey(const SDL_Event& event);
    glm::vec2 MouseToPixels(int x, int y) const;
    glm::vec2 TouchToPixels(float x, float y) const;
    int FreeTouchFinger() const;
    void Add(PointerSample::Phase phase, int finger, glm::vec2 position);

    glm::vec2 _windowPoints{810.0f, 1440.0f};
    glm::vec2 _drawablePixels{810.0f, 1440.0f};
    std::optional<glm::vec2> _mouseAt;  // where the held mouse button last was; empty: not held
    std::map<TouchId, Touch> _touches;
    InputReport _pending;
};

}  // namespace KorvEngine
