/*
 * Opens real SDL windows with OpenGL contexts and checks what reaches the rest of the engine: the
 * size for the device and the canvas, mouse positions, focus, quitting and F11. The fixture
 * chooses the video driver through the environment, opens a hidden window and joins it to a device
 * through SdlEvents. Tests push or cause SDL events, which take effect when Pump runs. If no
 * window opens, the fixture stops early with the reason in `error`, so its tests assert `window`
 * before they use anything else. The last test calls Window::Open itself with settings that must
 * fail.
 */
#include "platform/window/Window.h"

#include "platform/device/Device.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/window/SdlEvents.h"
#include "platform/window/SdlGestureSource.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

using namespace KorvEngine;

namespace {

// Sets an environment variable (or removes it: null) while it lives, then puts it back.
class EnvironmentOverride {
public:
    EnvironmentOverride(const char* name, const char* value) : _name(name) {
        // The old value is copied, since setenv may invalidate the pointer getenv returned. A
        // variable that was not set leaves _old empty, and the destructor then removes it instead
        // of setting it to an empty string.
        if (const char* old = std::getenv(name)) _old = old;
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~EnvironmentOverride() {
        if (_old) {
            setenv(_name.c_str(), _old->c_str(), 1);
        } else {
            unsetenv(_name.c_str());
        }
    }
    // A copy would put the variable back a second time, when the first of the two objects dies.
    EnvironmentOverride(const EnvironmentOverride&) = delete;
    EnvironmentOverride& operator=(const EnvironmentOverride&) = delete;

private:
    std::string _name;
    std::optional<std::string> _old;
};

// The video driver of these tests: the one asked for, else offscreen (EGL, no X server).
const char* TestVideoDriver() {
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    // A variable that is set but empty counts as no choice.
    return chosen != nullptr && *chosen != '\0' ? chosen : "offscreen";
}

SDL_Event WindowEvent(SDL_WindowEventID what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

SDL_Event KeyDown(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key;
    return event;
}

// A hidden 405 × 720 window, its events routed to a device whose screen a canvas is fitted to.
class WindowTest : public ::testing::Test {
protected:
    WindowTest() {
        window = Window::Open(WindowOptions{405, 720, true, "Korv test"}, error);
        // events stays empty here, so a test that went on without a window would dereference an
        // empty optional.
        if (!window) return;
        // Joining the window to the device hands over the drawable size at once, so the canvas
        // below has a screen to fit before any event is pumped.
        events.emplace(device, gestures, window.get());
        canvas.UseDevice(device);
        // Opening a window queues events of its own; they are dropped so that a test meets only
        // those it causes.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    // Comes before the window, so the driver is chosen when the window opens and put back only
    // after the window is gone.
    EnvironmentOverride driver{"SDL_VIDEODRIVER", TestVideoDriver()};
    std::string error;
    std::unique_ptr<Window> window;
    Device device;
    SdlGestureSource gestures;
    std::optional<SdlEvents> events;
    Scene scene;
    Canvas& canvas = scene.GetService<Canvas>();
};

struct FitCase {
    int width;
    int height;
    UiRect expected;  // where the canvas lies in the window's pixels
};
// Names the case in test listings.
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }

class WindowFitTest : public WindowTest, public ::testing::WithParamInterface<FitCase> {};

}  // namespace

TEST_F(WindowTest, OpensHiddenWithAnOpenGl33CoreContext) {
    ASSERT_TRUE(window) << error;
    EXPECT_EQ(window->size(), glm::ivec2(405, 720));
    EXPECT_GE(window->drawableWidth(), 405);
    // Multiplied crosswise, the 405:720 shape is compared in whole numbers, and a HiDPI drawable
    // of twice the size passes too.
    EXPECT_EQ(window->drawableWidth() * 720, window->drawableHeight() * 405);
    // epoxy gives the version as major × 10 + minor, so 33 means 3.3.
    EXPECT_GE(epoxy_gl_version(), 33);
    GLint profile = 0;
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    EXPECT_NE(profile & GL_CONTEXT_CORE_PROFILE_BIT, 0);
    EXPECT_EQ(device.ScreenWidth(), window->drawableWidth()) << "the device takes the drawable size at once";
}

TEST_P(WindowFitTest, TheCanvasFitFollowsTheWindowSize) {
    ASSERT_TRUE(window) << error;
    window->Resize(GetParam().width, GetParam().height);
    events->Pump();
    // The expected rectangles are in pixels and fit only where one point is one pixel, so the test
    // stops here on a driver that scales.
    ASSERT_EQ(window->drawableSize(), glm::ivec2(GetParam().width, GetParam().height)) << "a HiDPI driver?";
    EXPECT_EQ(device.ScreenWidth(), GetParam().width);
    EXPECT_EQ(device.ScreenHeight(), GetParam().height);
    const UiRect shown = canvas.PixelRect();
    const UiRect& expected = GetParam().expected;
    EXPECT_NEAR(shown.x, expected.x, 0.01f);
    EXPECT_NEAR(shown.y, expected.y, 0.01f);
    EXPECT_NEAR(shown.width, expected.width, 0.01f);
    EXPECT_NEAR(shown.height, expected.height, 0.01f);
}

// The canvas keeps its 9:16 shape and is centred. At 800 × 600 the height limits it: 600 × 9 / 16
// = 337.5 wide, leaving (800 − 337.5) / 2 = 231.25 on each side. At 400 × 1000 the width does: 400
// × 16 / 9 = 711.11 high, leaving 144.44 above and below.
INSTANTIATE_TEST_SUITE_P(
    Sizes, WindowFitTest,
    ::testing::Values(FitCase{405, 720, {0, 0, 405, 720}},            // 9:16: covered exactly
                      FitCase{1080, 1920, {0, 0, 1080, 1920}},        // a phone's screen
                      FitCase{800, 600, {231.25f, 0, 337.5f, 600}},   // wider: bars left and right
                      FitCase{400, 1000, {0, 144.4444f, 400, 711.1111f}}));  // taller: bars above and below

TEST_F(WindowTest, MousePositionsFollowTheWindowSize) {
    ASSERT_TRUE(window) << error;
    window->Resize(800, 600);
    // The new size has to be pumped before the press, since positions are turned over with the
    // height the source knows.
    events->Pump();
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 200;
    press.button.y = 150;
    Push(press);
    events->Pump();
    InputReport report;
    // The source is polled directly, as this fixture does not attach it to the scene's input
    // service.
    gestures.Poll(report);
    ASSERT_EQ(report.pointers.size(), 1u);
    // 600 − 150 = 450 from the bottom; the height before the resize would have given 570.
    EXPECT_EQ(report.pointers[0].position, glm::vec2(200, 450));
}

TEST_F(WindowTest, LosingAndGettingTheFocusBackReachesTheDevice) {
    ASSERT_TRUE(window) << error;
    std::vector<bool> reported;
    device.ApplicationPauseChanged.Subscribe([&reported](bool paused) { reported.push_back(paused); });
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    events->Pump();
    EXPECT_TRUE(device.ApplicationPaused());
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));  // told twice: reported once
    events->Pump();
    EXPECT_FALSE(device.ApplicationPaused());
    EXPECT_EQ(reported, (std::vector<bool>{true, false}));
    EXPECT_FALSE(device.QuitRequested());
}

TEST_F(WindowTest, ClosingTheWindowOrEndingTheProgramQuits) {
    ASSERT_TRUE(window) << error;
    for (const bool closeWindow : {true, false}) {
        // Each way of quitting gets a device of its own, so the request from the first pass cannot
        // satisfy the second.
        Device other;
        SdlEvents otherEvents(other, gestures, window.get());
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        Push(closeWindow ? WindowEvent(SDL_WINDOWEVENT_CLOSE) : quit);
        otherEvents.Pump();
        EXPECT_TRUE(other.QuitRequested()) << (closeWindow ? "close" : "quit");
    }
}

TEST_F(WindowTest, F11SwitchesToFullscreenAndBack) {
    ASSERT_TRUE(window) << error;
    Push(KeyDown(SDLK_F11));
    // F11 is acted on while pumping, through the window SdlEvents was given; no scene tick is
    // needed.
    events->Pump();
    EXPECT_TRUE(window->fullscreen());
    Push(KeyDown(SDLK_F11));
    events->Pump();
    EXPECT_FALSE(window->fullscreen());
}

TEST(WindowOpenTest, SaysWhyItCannotOpen) {
    std::string error;
    EXPECT_FALSE(Window::Open(WindowOptions{0, 720, true, "Korv"}, error));
    // The message has to name the size that was refused.
    EXPECT_NE(error.find("0 x 720"), std::string::npos) << error;
    {
        // The override lasts to the end of its block, so the next case does not inherit this
        // driver.
        EnvironmentOverride driver("SDL_VIDEODRIVER", "dummy");  // SDL's driver without any GL
        EXPECT_FALSE(Window::Open(WindowOptions{}, error));
        EXPECT_NE(error.find("OpenGL 3.3 core"), std::string::npos) << error;
    }
    {
        // All three variables are removed, since any of them could still lead SDL to a driver or a
        // display.
        EnvironmentOverride driver("SDL_VIDEODRIVER", nullptr);
        EnvironmentOverride x11("DISPLAY", nullptr);
        EnvironmentOverride wayland("WAYLAND_DISPLAY", nullptr);
        EXPECT_FALSE(Window::Open(WindowOptions{}, error)) << "a window to be seen needs a display";
        EXPECT_NE(error.find("--headless"), std::string::npos) << error;
    }
}
