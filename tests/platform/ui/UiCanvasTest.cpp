/*
 * Checks how the fixed 810 × 1440 canvas, with its origin in the middle, is fitted onto screens of
 * other sizes and how points travel between the two. A table of screens with hand-worked scales
 * and pixel rects drives the conversion tests, each setting the size on the device that the canvas
 * reads. The later tests fit a panel to a safe area, follow a resize through to the rects below
 * that panel, and look objects up by name or path.
 */
#include "platform/ui/Canvas.h"
#include "platform/device/Device.h"
#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiExpectNear.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace KorvEngine;

namespace {

using KorvTest::ExpectNear;

struct UiCanvasTest : ::testing::Test {
    // Declared before the scene so that it is destroyed after it: the canvas, a service of that
    // scene, is pointed at this device.
    Device device;
    Scene scene;
    Canvas& canvas = scene.GetService<Canvas>();

    UiCanvasTest() { canvas.UseDevice(device); }
};

struct ScreenCase {
    int width;
    int height;
    // The smaller of width / 810 and height / 1440, so the whole canvas fits: 1440 × 1440 gives
    // min(1.78, 1) = 1.
    float pixelsPerUnit;
    UiRect pixelRect;  // where the canvas lies on that screen
};

// Where the screen has another shape, the spare pixels are split evenly: 1440 - 810 = 630 leaves
// 315 on each side, and 1800 - 1440 = 360 leaves 180 below and above.
const std::vector<ScreenCase> kScreens = {
    {810, 1440, 1.0f, {0, 0, 810, 1440}},
    {405, 720, 0.5f, {0, 0, 405, 720}},
    {1080, 1920, 1080.0f / 810.0f, {0, 0, 1080, 1920}},
    {1440, 1440, 1.0f, {315, 0, 810, 1440}},    // wider than 9:16: bars left and right
    {810, 1800, 1.0f, {0, 180, 810, 1440}},     // taller: bars above and below
};

}  // namespace

// No device is handed to this canvas, so it shows the size a scene falls back on: one pixel per
// canvas unit.
TEST(UiCanvasHeadlessTest, ABareSceneShowsTheCanvasOnAn810By1440Screen) {
    Scene bare;
    const Canvas& own = bare.GetService<Canvas>();
    EXPECT_EQ(own.ScreenSize(), glm::vec2(810, 1440));
    EXPECT_FLOAT_EQ(own.PixelsPerUnit(), 1.0f);
    EXPECT_EQ(Canvas::CanvasRect(), (UiRect{-405, -720, 810, 1440}));
}

TEST_F(UiCanvasTest, FitsTheCanvasWholeAndCentredOnEveryScreen) {
    for (const ScreenCase& screen : kScreens) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        device.SetScreenSize(screen.width, screen.height);
        EXPECT_NEAR(canvas.PixelsPerUnit(), screen.pixelsPerUnit, 1e-6f);
        ExpectNear(canvas.PixelRect(), screen.pixelRect);

        const UiCamera& camera = canvas.camera();
        const glm::vec2 lowerLeft = screen.pixelRect.min();
        const glm::vec2 upperRight = screen.pixelRect.max();
        // Both spaces have y pointing up, so the lower-left pixel of the canvas area, (315, 0) on
        // the 1440 × 1440 screen, is (-405, -720).
        ExpectNear(camera.ScreenToCanvas(lowerLeft), {-405, -720});
        ExpectNear(camera.ScreenToCanvas(upperRight), {405, 720});
        ExpectNear(camera.ScreenToCanvas(screen.pixelRect.center()), {0, 0});
        // The lower-right corner mixes a maximum with a minimum, so a swapped or flipped axis
        // would show here.
        ExpectNear(camera.CanvasToScreen({405, -720}), {upperRight.x, lowerLeft.y});
    }
}

TEST_F(UiCanvasTest, ScreenAndCanvasPointsGoThereAndBack) {
    // (-30, 2000) lies off every screen in the table and (500, 900) off the canvas: the
    // conversions must not clamp, or these points would not come back.
    const std::vector<glm::vec2> pixels = {{0, 0}, {17.5f, 1203}, {404, 719}, {1079, 1}, {-30, 2000}};
    const std::vector<glm::vec2> canvasPoints = {{0, 0}, {-405, 720}, {123.25f, -611}, {500, 900}};
    for (const ScreenCase& screen : kScreens) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        device.SetScreenSize(screen.width, screen.height);
        const UiCamera& camera = canvas.camera();
        for (glm::vec2 pixel : pixels) ExpectNear(camera.CanvasToScreen(camera.ScreenToCanvas(pixel)), pixel);
        for (glm::vec2 point : canvasPoints) ExpectNear(camera.ScreenToCanvas(camera.CanvasToScreen(point)), point);
        const glm::vec2 moved{12, -30};
        // A movement is only scaled, never shifted by the bars or the centred origin: at 0.5
        // pixels per unit (12, -30) becomes (24, -60).
        ExpectNear(camera.ScreenToCanvasMovement(moved), moved / screen.pixelsPerUnit);
    }
}

TEST_F(UiCanvasTest, ScreenPointsBecomeWorldPointsInCanvasUnitsAndBack) {
    for (const ScreenCase& screen : kScreens) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        device.SetScreenSize(screen.width, screen.height);
        const UiCamera& camera = canvas.camera();
        const glm::vec2 lowerLeft = screen.pixelRect.min();
        const glm::vec2 upperRight = screen.pixelRect.max();
        // The canvas corners and centre, at the depth the screen point carries.
        const glm::vec3 topRight = camera.ScreenToWorldPoint({upperRight, 12.5f});
        ExpectNear(glm::vec2(topRight), {405, 720});
        EXPECT_FLOAT_EQ(topRight.z, 12.5f);
        ExpectNear(glm::vec2(camera.ScreenToWorldPoint({lowerLeft, 0})), {-405, -720});
        ExpectNear(glm::vec2(camera.ScreenToWorldPoint({screen.pixelRect.center(), -3})), {0, 0});

        // The depths differ from point to point because z has to pass through unscaled in both
        // directions, while x and y convert just as CanvasToScreen does.
        const std::vector<glm::vec3> worldPoints = {{0, 0, 0}, {-405, 720, 1}, {123.25f, -611, 40}, {500, 900, -2}};
        for (const glm::vec3& point : worldPoints) {
            const glm::vec3 onScreen = camera.WorldToScreenPoint(point);
            ExpectNear(glm::vec2(onScreen), camera.CanvasToScreen(glm::vec2(point)));
            EXPECT_FLOAT_EQ(onScreen.z, point.z);
            const glm::vec3 back = camera.ScreenToWorldPoint(onScreen);
            ExpectNear(glm::vec2(back), glm::vec2(point));
            EXPECT_FLOAT_EQ(back.z, point.z);
        }
    }
}

TEST_F(UiCanvasTest, APanelFittedToTheSafeAreaCoversItOnTheCanvas) {
    struct SafeCase {
        int width;
        int height;
        Device::Rect safeArea;
        glm::vec2 anchorMin;
        glm::vec2 anchorMax;
        UiRect onCanvas;
    };
    // The anchors are the safe area's edges as fractions of the canvas's pixel rect. A 30 pixel
    // inset on 720 and a 60 pixel one on 1440 are the same fraction, so both give the canvas rect
    // that starts at -660. On 1080 × 1920 there are 4/3 pixels per unit, so 40 pixels move the
    // left edge by 30, to -375.
    const std::vector<SafeCase> cases = {
        {810, 1440, {0, 0, 810, 1440}, {0, 0}, {1, 1}, {-405, -720, 810, 1440}},
        {810, 1440, {0, 60, 810, 1320}, {0, 60.0f / 1440}, {1, 1380.0f / 1440}, {-405, -660, 810, 1320}},
        {405, 720, {0, 30, 405, 660}, {0, 30.0f / 720}, {1, 690.0f / 720}, {-405, -660, 810, 1320}},
        {1080, 1920, {40, 0, 1000, 1920}, {40.0f / 1080, 0}, {1040.0f / 1080, 1}, {-375, -720, 750, 1440}},
        // Beside the canvas there is no interface: the part of the area in the bars is left out.
        {1440, 1440, {0, 0, 1440, 1400}, {0, 0}, {1, 1400.0f / 1440}, {-405, -720, 810, 1400}},
    };
    for (const SafeCase& safe : cases) {
        SCOPED_TRACE(std::to_string(safe.width) + "x" + std::to_string(safe.height));
        device.SetScreenSize(safe.width, safe.height);
        device.SetSafeAreaOverride(safe.safeArea);
        auto& panel = scene.CreateObject("SafeArea").AddComponent<RectTransform>();
        // A size of its own gives the panel offsets that are not zero, so the zeros expected below
        // show that the fit clears them.
        panel.SetSizeDelta({50, 50});
        canvas.FitToSafeArea(panel);
        ExpectNear(panel.anchorMin(), safe.anchorMin, 1e-6f);
        ExpectNear(panel.anchorMax(), safe.anchorMax, 1e-6f);
        ExpectNear(panel.offsetMin(), {0, 0});
        ExpectNear(panel.offsetMax(), {0, 0});
        ExpectNear(panel.WorldRect(), safe.onCanvas);
    }
}

TEST_F(UiCanvasTest, AnEmptyScreenAreaLeavesThePanelAsItWasWithAWarning) {
    LogCapture log;
    auto& panel = scene.CreateObject("SafeArea").AddComponent<RectTransform>();
    panel.SetAnchors({0.1f, 0.2f}, {0.9f, 0.8f});
    // An area with no width has no usable fractions, so the anchors must stay as they were and the
    // warning must name the panel's object.
    canvas.FitToArea(panel, {0, 0, 0, 1440});
    EXPECT_EQ(panel.anchorMin(), glm::vec2(0.1f, 0.2f));
    EXPECT_EQ(panel.anchorMax(), glm::vec2(0.9f, 0.8f));
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "SafeArea"), 1);
}

// A new screen (the window resized, a phone turned): the interface keeps its layout in canvas
// units and only its screen points move, until the safe-area panel is fitted to the new screen;
// then every rect below that panel is laid out on it.
TEST_F(UiCanvasTest, ANewScreenMovesScreenPointsAndARefittedPanelReLaysTheRectsBelowIt) {
    auto& safeArea = scene.CreateObject("SafeArea").AddComponent<RectTransform>();
    canvas.FitToSafeArea(safeArea);
    auto& screen = scene.CreateObject("Screen", &safeArea.gameObject()).AddComponent<RectTransform>();
    screen.SetAnchors({0, 0}, {1, 1});
    screen.SetSizeDelta({0, 0});
    auto& footer = scene.CreateObject("Footer", &screen.gameObject()).AddComponent<RectTransform>();
    footer.SetAnchors({0, 0}, {1, 0});
    footer.SetPivot({0.5f, 0});
    footer.SetSizeDelta({0, 60});
    scene.Tick(1.0f / 60.0f);
    // The footer is 60 high on the canvas's bottom edge, so its centre is (0, -690), which is
    // pixel (405, 30) at one pixel per unit.
    ExpectNear(*canvas.ScreenCentreOf("Footer"), {405, 30});

    device.SetScreenSize(405, 720);
    scene.Tick(1.0f / 60.0f);
    ExpectNear(footer.WorldRect(), {-405, -720, 810, 60});
    // The canvas rect is unchanged, but each unit is now half a pixel, so both coordinates halve.
    ExpectNear(*canvas.ScreenCentreOf("Footer"), {202.5f, 15});

    // 30 pixels are 60 units on this screen, which lifts the footer's bottom edge from -720 to
    // -660. Its centre then stands 90 units above the canvas's lower edge, or 45 pixels.
    device.SetSafeAreaOverride(Device::Rect{0, 30, 405, 660});
    canvas.FitToSafeArea(safeArea);
    scene.Tick(1.0f / 60.0f);
    ExpectNear(glm::vec2(footer.transform().position()), {0, -660});
    ExpectNear(footer.WorldRect(), {-405, -660, 810, 60});
    ExpectNear(*canvas.ScreenCentreOf("Footer"), {202.5f, 45});
}

// A name with slashes finds the object by its parents' names too: two rows each with a button of
// the same name are told apart by the row ("Second/Use"), and a wrong parent finds nothing.
TEST_F(UiCanvasTest, APathNamesAnObjectByItsParents) {
    auto& screen = scene.CreateObject("Screen").AddComponent<RectTransform>();
    screen.SetAnchors({0, 0}, {1, 1});
    screen.SetSizeDelta({0, 0});
    for (const char* row : {"First", "Second"}) {
        auto& rowRect = scene.CreateObject(row, &screen.gameObject()).AddComponent<RectTransform>();
        rowRect.SetSizeDelta({200, 100});
        // The std::string makes this a comparison of text; two char pointers would be compared by
        // address.
        rowRect.SetAnchoredPosition({0, row == std::string("First") ? 300.0f : -300.0f});
        scene.CreateObject("Use", &rowRect.gameObject()).AddComponent<RectTransform>().SetSizeDelta({50, 50});
    }
    scene.Tick(1.0f / 60.0f);
    // The bare name fits both buttons, and the one in the row created first is returned: 720 + 300
    // = 1020. The second row's button is at 720 - 300 = 420.
    ExpectNear(*canvas.ScreenCentreOf("Use"), {405, 1020});
    ExpectNear(*canvas.ScreenCentreOf("Second/Use"), {405, 420});
    ExpectNear(*canvas.ScreenCentreOf("Screen/Second/Use"), {405, 420});
    // Each step of a path has to be the direct parent: Use hangs under a row, not under Screen, so
    // leaving the row out finds nothing.
    EXPECT_FALSE(canvas.ScreenCentreOf("Screen/Use"));
    EXPECT_FALSE(canvas.ScreenCentreOf("Third/Use"));
    EXPECT_FALSE(canvas.ScreenCentreOf("Second/"));
}
