/*
 * Checks how SDL mouse, touch and key events become the engine's gestures and key presses. Tests
 * push events into SDL's own queue, SdlEvents pumps them on to the gesture source, and the scene's
 * tick lets the input service take them from there. The fixture writes each gesture down as a
 * string, and tests compare the whole list, so an extra, missing or misplaced gesture fails. SDL
 * counts points from the top left, while gestures count pixels from the bottom left.
 */
#include "platform/window/SdlGestureSource.h"

#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/window/SdlEvents.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <ostream>
#include <string>
#include <vector>

using namespace KorvEngine;

namespace {

// SDL's event queue alone (no video): what the tests push is what the source gets.
class SdlQueue {
public:
    SdlQueue() {
        started = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
        // The queue belongs to the whole process, so events left by an earlier test would
        // otherwise turn up in this one.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    ~SdlQueue() {
        // SDL counts the starts of a subsystem, so a quit is owed only for a start that succeeded.
        if (started) SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
    bool started = false;
};

SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.which = which;
    event.button.button = button;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// x and y are fractions of the window from its top left, as SDL reports touches. The default
// device only has to differ from SDL_MOUSE_TOUCHID, which marks touches SDL makes from the mouse.
SDL_Event Touch(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 7) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = device;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    event.tfinger.pressure = 1.0f;
    return event;
}

SDL_Event KeyDown(SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.repeat = repeat;
    event.key.keysym.sym = key;
    return event;
}

// A 405 × 720 point window drawn at 810 × 1440 pixels (a HiDPI screen), fed through SDL's queue
// into the input service of a scene; every gesture is written down as text.
class SdlGestureSourceTest : public ::testing::Test {
protected:
    SdlGestureSourceTest() {
        gestures.SetScreen({405, 720}, {810, 1440});
        input.SetSource(&gestures);
        input.onFingerDown.Subscribe([this](const FingerDownGesture& g) { Note("down", g.finger, g.position); });
        input.onDragBegin.Subscribe([this](const DragBeginGesture& g) { Note("begin", g.finger, g.position); });
        input.onDragMove.Subscribe([this](const DragMoveGesture& g) { Note("move", g.finger, g.position); });
        input.onDragEnd.Subscribe([this](const DragEndGesture& g) { Note("end", g.finger, g.position); });
        input.onFingerUp.Subscribe([this](const FingerUpGesture& g) {
            Note(g.wasDrag ? "up-drag" : "up", g.finger, g.position);
        });
    }
    // The input service was given a pointer to a member of this fixture, so it is taken back
    // before the members go.
    ~SdlGestureSourceTest() override { input.SetSource(nullptr); }

    void Note(const char* what, int finger, glm::vec2 at) {
        // Cuts positions to whole pixels: a quarter of the 810 pixel width is 202.5 and is written
        // as 202.
        seen.push_back(std::string(what) + " " + std::to_string(finger) + " " + std::to_string(int(at.x)) + "," +
                       std::to_string(int(at.y)));
    }
    // Pushes the events through SDL's queue and plays one frame.
    void Frame(std::initializer_list<SDL_Event> pushed) {
        for (SDL_Event event : pushed) ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        // Pumping comes before the tick, so the events pushed above are already with the source
        // when the frame runs.
        events.Pump();
        scene.Tick(1.0f / 60.0f);
    }

    // The order of the members matters: the queue starts first and shuts down last, events is
    // built from the device and the gestures above it, and input is taken from the scene.
    SdlQueue queue;
    Device device;
    SdlGestureSource gestures;
    SdlEvents events{device, gestures};
    Scene scene;
    Input& input = scene.GetService<Input>();
    std::vector<std::string> seen;
};

using Strings = std::vector<std::string>;

}  // namespace

TEST_F(SdlGestureSourceTest, MouseButtonOneDragsInPixelsFromTheBottomLeft) {
    ASSERT_TRUE(queue.started) << SDL_GetError();
    // Point (100, 620) is pixel (200, 1240) from the top left, and 1440 − 1240 leaves 200 from the
    // bottom.
    Frame({MouseButton(SDL_MOUSEBUTTONDOWN, 100, 620)});
    Frame({MouseMotion(103, 620)});  // 6 pixels: under the drag threshold
    // The first motion passes the threshold and begins the drag where the mouse is now, at
    // 220,240, not where it was pressed. The second is still a move of its own, though both come
    // in one frame.
    Frame({MouseMotion(110, 600), MouseMotion(120, 580)});
    // The release is at a new place, so a move to 260,320 is reported before the end and the up.
    Frame({MouseButton(SDL_MOUSEBUTTONUP, 130, 560)});
    EXPECT_EQ(seen, (Strings{"down 0 200,200", "begin 0 220,240", "move 0 240,280", "move 0 260,320", "end 0 260,320",
                             "up-drag 0 260,320"}));
    EXPECT_FALSE(input.IsFingerDown(SdlGestureSource::kMouseFinger));
}

TEST_F(SdlGestureSourceTest, OtherButtonsAndMovesWithoutTheButtonAreNotTouches) {
    ASSERT_TRUE(queue.started) << SDL_GetError();
    // The list ends with a left release that no left press came before; it must leave no trace
    // either.
    Frame({MouseMotion(10, 10), MouseButton(SDL_MOUSEBUTTONDOWN, 50, 50, SDL_BUTTON_RIGHT), MouseMotion(90, 90),
           MouseButton(SDL_MOUSEBUTTONUP, 90, 90, SDL_BUTTON_RIGHT), MouseButton(SDL_MOUSEBUTTONUP, 90, 90)});
    EXPECT_TRUE(seen.empty()) << seen.front();
}

TEST_F(SdlGestureSourceTest, TouchFingersAreFingersOfTheirOwnInWindowFractions) {
    ASSERT_TRUE(queue.started) << SDL_GetError();
    // Touches are numbered from 1 whatever SDL calls them, and 0 stays with the mouse. A y of 0.75
    // from the top is (1 − 0.75) × 1440 = 360 pixels from the bottom.
    Frame({Touch(SDL_FINGERDOWN, 11, 0.25f, 0.75f), Touch(SDL_FINGERDOWN, 12, 0.5f, 0.5f),
           MouseButton(SDL_MOUSEBUTTONDOWN, 0, 720)});
    // Lifting SDL's finger 11 frees number 1, while finger 12 goes on holding number 2.
    Frame({Touch(SDL_FINGERUP, 11, 0.25f, 0.75f)});
    Frame({Touch(SDL_FINGERDOWN, 13, 1.0f, 0.0f)});  // the lowest free number again
    EXPECT_EQ(seen, (Strings{"down 1 202,360", "down 2 405,720", "down 0 0,0", "up 1 202,360", "down 1 810,1440"}));
    EXPECT_TRUE(input.IsFingerDown(2));
}

TEST_F(SdlGestureSourceTest, ATouchCountsOnceThoughSdlAlsoMakesMouseEventsOfIt) {
    ASSERT_TRUE(queue.started) << SDL_GetError();
    // What SDL sends for one finger on a touch screen: the touch, and a mouse copy of it.
    Frame({Touch(SDL_FINGERDOWN, 1, 0.5f, 0.5f), MouseButton(SDL_MOUSEBUTTONDOWN, 202, 360, 1, SDL_TOUCH_MOUSEID)});
    // A y of 0.25 from the top is 0.75 × 1440 = 1080 pixels up. The mouse copy names the same
    // place, so if it were let through it would show as finger 0.
    Frame({Touch(SDL_FINGERMOTION, 1, 0.5f, 0.25f), MouseMotion(202, 180, SDL_TOUCH_MOUSEID)});
    Frame({Touch(SDL_FINGERUP, 1, 0.5f, 0.25f), MouseButton(SDL_MOUSEBUTTONUP, 202, 180, 1, SDL_TOUCH_MOUSEID)});
    // There is no move before the end, because the finger is lifted where it was last reported.
    EXPECT_EQ(seen, (Strings{"down 1 405,720", "begin 1 405,1080", "end 1 405,1080", "up-drag 1 405,1080"}));
}

TEST_F(SdlGestureSourceTest, TouchesMadeUpFromTheMouseAndStrayTouchesAreDropped) {
    ASSERT_TRUE(queue.started) << SDL_GetError();
    // The first touch carries the id of SDL's mouse-made touches; finger 5 moves and lifts without
    // ever having gone down.
    Frame({Touch(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID), Touch(SDL_FINGERMOTION, 5, 0.1f, 0.1f),
           Touch(SDL_FINGERUP, 5, 0.1f, 0.1f)});
    EXPECT_TRUE(seen.empty()) << seen.front();
}

TEST_F(SdlGestureSourceTest, LosingTheFocusLiftsTheFingersThatAreDown) {
    ASSERT_TRUE(queue.started) << SDL_GetError();
    Frame({MouseButton(SDL_MOUSEBUTTONDOWN, 100, 620), Touch(SDL_FINGERDOWN, 3, 0.5f, 0.5f)});
    SDL_Event focusLost{};
    focusLost.type = SDL_WINDOWEVENT;
    focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // Both fingers are lifted where they were last seen, without waiting for releases that may
    // never reach a window out of focus. The mouse release in the next frame then finds nothing to
    // lift and adds no second up.
    Frame({focusLost});
    Frame({MouseButton(SDL_MOUSEBUTTONUP, 100, 620)});  // comes back with the button already up
    EXPECT_EQ(seen, (Strings{"down 0 200,200", "down 1 405,720", "up 0 200,200", "up 1 405,720"}));
    EXPECT_TRUE(device.ApplicationPaused());
}

struct KeyCase {
    SDL_Keycode sdl;
    Key key;
};
// Names the case in test listings.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << SDL_GetKeyName(c.sdl); }

// Takes its parameter through WithParamInterface, because the fixture already derives from
// ::testing::Test and TestWithParam would bring in a second copy of that base.
class SdlKeyTest : public SdlGestureSourceTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(SdlKeyTest, AKeyIsDownOnTheFrameItWentDownOnly) {
    ASSERT_TRUE(queue.started) << SDL_GetError();
    Frame({KeyDown(GetParam().sdl)});
    EXPECT_TRUE(input.GetKeyDown(GetParam().key));
    // Goes through every other key, so an SDL key that set two engine keys at once would fail.
    // Count marks the end of the enum and is not a key.
    for (int other = 0; other < static_cast<int>(Key::Count); ++other) {
        if (static_cast<Key>(other) != GetParam().key) {
            EXPECT_FALSE(input.GetKeyDown(static_cast<Key>(other))) << KeyName(static_cast<Key>(other));
        }
    }
    Frame({KeyDown(GetParam().sdl, 1)});  // held: the keyboard repeats it
    EXPECT_FALSE(input.GetKeyDown(GetParam().key));
}

// Escape and the Android back button both arrive as Key::Back, so each has its own row.
INSTANTIATE_TEST_SUITE_P(
    Keys, SdlKeyTest,
    ::testing::Values(KeyCase{SDLK_LEFT, Key::Left}, KeyCase{SDLK_RIGHT, Key::Right}, KeyCase{SDLK_UP, Key::Up},
                      KeyCase{SDLK_DOWN, Key::Down}, KeyCase{SDLK_d, Key::D}, KeyCase{SDLK_SPACE, Key::Space},
                      KeyCase{SDLK_p, Key::P}, KeyCase{SDLK_u, Key::U}, KeyCase{SDLK_ESCAPE, Key::Back},
                      KeyCase{SDLK_AC_BACK, Key::Back}, KeyCase{SDLK_RETURN, Key::Enter},
                      KeyCase{SDLK_F3, Key::F3}, KeyCase{SDLK_F11, Key::F11}));

TEST_F(SdlGestureSourceTest, KeysTheGameDoesNotReadAreNotReported) {
    ASSERT_TRUE(queue.started) << SDL_GetError();
    Frame({KeyDown(SDLK_q), KeyDown(SDLK_F1), KeyDown(SDLK_LSHIFT)});
    for (int key = 0; key < static_cast<int>(Key::Count); ++key) EXPECT_FALSE(input.GetKeyDown(static_cast<Key>(key)));
}
