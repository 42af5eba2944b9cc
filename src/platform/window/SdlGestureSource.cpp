/*
 * Turns SDL events into pointer samples and key presses that pile up in _pending until Poll moves
 * them into the frame's report. The held mouse position and the touch map decide which moves and
 * releases count: without a recorded press they add nothing. LiftAll ends the held pointers
 * through the same queue, so its Up samples come after whatever was gathered before. SetScreen
 * should be kept current, since each position is converted when its event arrives and not when it
 * is polled.
 */
#include "platform/window/SdlGestureSource.h"

#include <SDL.h>

#include <algorithm>
#include <array>

namespace KorvEngine {
namespace {

struct KeyBinding {
    SDL_Keycode sdl;
    Key key;
};

// The keys of the keyboard (by the symbol on them, so D is D on any layout) the game reads.
constexpr std::array kKeyBindings{
    KeyBinding{SDLK_LEFT, Key::Left},   KeyBinding{SDLK_RIGHT, Key::Right}, KeyBinding{SDLK_UP, Key::Up},
    KeyBinding{SDLK_DOWN, Key::Down},   KeyBinding{SDLK_SPACE, Key::Space}, KeyBinding{SDLK_d, Key::D},
    KeyBinding{SDLK_p, Key::P},         KeyBinding{SDLK_u, Key::U},         KeyBinding{SDLK_ESCAPE, Key::Back},
    KeyBinding{SDLK_AC_BACK, Key::Back}, KeyBinding{SDLK_RETURN, Key::Enter},
    KeyBinding{SDLK_KP_ENTER, Key::Enter}, KeyBinding{SDLK_F3, Key::F3},   KeyBinding{SDLK_F11, Key::F11},
};

}  // namespace

void SdlGestureSource::SetScreen(glm::ivec2 windowPoints, glm::ivec2 drawablePixels) {
    // At least 1 on each axis, because MouseToPixels divides by the window size.
    _windowPoints = glm::vec2(glm::max(windowPoints, glm::ivec2(1)));
    _drawablePixels = glm::vec2(glm::max(drawablePixels, glm::ivec2(1)));
}

bool SdlGestureSource::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            HandleMouseButton(event);
            return true;
        case SDL_MOUSEMOTION:
            HandleMouseMotion(event);
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleTouch(event);
            return true;
        case SDL_KEYDOWN:
            HandleKey(event);
            return true;
        case SDL_KEYUP:
            return true;
        default:
            return false;
    }
}

void SdlGestureSource::LiftAll() {
    if (_mouseAt) Add(PointerSample::Phase::Up, kMouseFinger, *_mouseAt);
    // With nothing held any more, a late release or move adds no sample, so a finger is not lifted
    // twice.
    _mouseAt.reset();
    for (const auto& [id, touch] : _touches) Add(PointerSample::Phase::Up, touch.finger, touch.position);
    _touches.clear();
}

void SdlGestureSource::Poll(InputReport& report) {
    // Appends, so what the report already holds stays in front; clearing _pending then keeps a
    // sample from being reported in two frames.
    report.pointers.insert(report.pointers.end(), _pending.pointers.begin(), _pending.pointers.end());
    report.keysDown.insert(report.keysDown.end(), _pending.keysDown.begin(), _pending.keysDown.end());
    _pending.pointers.clear();
    _pending.keysDown.clear();
}

void SdlGestureSource::HandleMouseButton(const SDL_Event& event) {
    const SDL_MouseButtonEvent& button = event.button;
    // Other buttons are left out for presses and releases alike, so releasing one cannot end a
    // drag held by the left button.
    if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) return;
    const glm::vec2 position = MouseToPixels(button.x, button.y);
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        _mouseAt = position;
        Add(PointerSample::Phase::Down, kMouseFinger, position);
    } else if (_mouseAt) {
        _mouseAt.reset();
        Add(PointerSample::Phase::Up, kMouseFinger, position);
    }
}

void SdlGestureSource::HandleMouseMotion(const SDL_Event& event) {
    // The held state is our own: pushed events leave SDL's button state alone.
    const SDL_MouseMotionEvent& motion = event.motion;
    if (motion.which == SDL_TOUCH_MOUSEID || !_mouseAt) return;
    // Remembered so that LiftAll can lift the mouse where it last was.
    _mouseAt = MouseToPixels(motion.x, motion.y);
    Add(PointerSample::Phase::Move, kMouseFinger, *_mouseAt);
}

void SdlGestureSource::HandleTouch(const SDL_Event& event) {
    const SDL_TouchFingerEvent& touch = event.tfinger;
    if (touch.touchId == SDL_MOUSE_TOUCHID) return;
    const TouchId id{touch.touchId, touch.fingerId};
    const glm::vec2 position = TouchToPixels(touch.x, touch.y);
    auto held = _touches.find(id);
    if (event.type == SDL_FINGERDOWN) {
        // A second down for a touch still held keeps its number instead of taking a new one.
        const int finger = held != _touches.end() ? held->second.finger : FreeTouchFinger();
        _touches[id] = Touch{finger, position};
        Add(PointerSample::Phase::Down, finger, position);
        return;
    }
    if (held == _touches.end()) return;  // a touch that began before the window had it
    // Copied out because the erase below invalidates held. Erasing also frees the number for the
    // next touch.
    const int finger = held->second.finger;
    if (event.type == SDL_FINGERMOTION) {
        held->second.position = position;
        Add(PointerSample::Phase::Move, finger, position);
    } else {
        _touches.erase(held);
        Add(PointerSample::Phase::Up, finger, position);
    }
}

void SdlGestureSource::HandleKey(const SDL_Event& event) {
    if (event.key.repeat != 0) return;
    const auto bound = std::find_if(kKeyBindings.begin(), kKeyBindings.end(),
                                    [&](const KeyBinding& binding) { return binding.sdl == event.key.keysym.sym; });
    // A key without a binding adds nothing, though Handle still reports the event as taken.
    if (bound != kKeyBindings.end()) _pending.keysDown.push_back(bound->key);
}

glm::vec2 SdlGestureSource::MouseToPixels(int x, int y) const {
    const glm::vec2 scale = _drawablePixels / _windowPoints;
    // In a window of 405 x 720 points drawn at 810 x 1440 pixels the scale is 2, so a mouse at
    // (100, 20) becomes (200, 1400).
    return {static_cast<float>(x) * scale.x, (_windowPoints.y - static_cast<float>(y)) * scale.y};
}

glm::vec2 SdlGestureSource::TouchToPixels(float x, float y) const {
    // Touches come as fractions of the window, so its size in points is not needed: (0.5, 0.25) on
    // 810 x 1440 pixels becomes (405, 1080).
    return {x * _drawablePixels.x, (1.0f - y) * _drawablePixels.y};
}

int SdlGestureSource::FreeTouchFinger() const {
    // Starts just above the mouse's number and rises until no held touch has it: with 1 and 3 in
    // use the result is 2. inUse captures finger by reference, so each search tests the raised
    // number.
    int finger = kMouseFinger + 1;
    const auto inUse = [&](const auto& held) { return held.second.finger == finger; };
    while (std::any_of(_touches.begin(), _touches.end(), inUse)) ++finger;
    return finger;
}

void SdlGestureSource::Add(PointerSample::Phase phase, int finger, glm::vec2 position) {
    _pending.pointers.push_back(PointerSample{phase, finger, position});
}

}  // namespace KorvEngine
