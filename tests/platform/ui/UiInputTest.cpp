/*
 * Drives UiInput with fingers and checks what they hit, click, select, hover and drag. Most tests
 * call the finger and drag handlers directly through helpers that take canvas points and turn them
 * into pixels; the last one pushes pointer samples into the scene's Input and lets ticks carry
 * them to the interface. A touch is first matched to the topmost target, then passed up from it to
 * a parent that handles clicks or drags. Widgets answer through events, which the tests count in
 * locals or record in a DragLog.
 */
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/device/Device.h"
#include "platform/ui/DragArea.h"
#include "platform/ui/Image.h"
#include "platform/input/Input.h"
#include "platform/ui/Label.h"
#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TouchBlocker.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiExpectNear.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace KorvEngine;

namespace {

using KorvTest::ExpectNear;

// A scene with an interface on a 405 × 720 screen (two canvas units per pixel), a top panel
// that fills the canvas, and helpers that touch canvas points through the UI input's handlers.
struct UiInputTest : ::testing::Test {
    Device device;
    Scene scene;
    Canvas& canvas = scene.GetService<Canvas>();
    UiInput& ui = scene.GetService<UiInput>();
    // This initialiser calls MakeRoot, which uses the scene, so it has to stay below that member.
    // It runs before the constructor body sets the screen size, which does no harm because the
    // rect is laid out in canvas units.
    RectTransform& root = MakeRoot("Ui");

    UiInputTest() {
        // At half a pixel per unit, a mix-up of pixels and canvas units changes the numbers; at
        // 810 × 1440 both scales would agree.
        device.SetScreenSize(405, 720);
        canvas.UseDevice(device);
    }

    // The object has no parent, so its rect lies on the whole canvas. A root made later is over
    // the earlier ones unless its sort order says otherwise.
    RectTransform& MakeRoot(const std::string& name) {
        auto& rect = scene.CreateObject(name).AddComponent<RectTransform>();
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetSizeDelta({0, 0});
        return rect;
    }
    // An object whose rect covers a part of the canvas, with an image on it, under the top panel
    // or another widget.
    GameObject& Widget(const std::string& name, UiRect onCanvas, GameObject* parent = nullptr) {
        GameObject& above = parent ? *parent : root.gameObject();
        GameObject& object = scene.CreateObject(name, &above);
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetSizeDelta(onCanvas.size());
        // A new rect is anchored and pivoted in the middle, so its anchored position is the
        // distance between the two centres. PauseIcon (320, 620, 60, 60) and its parent Pause
        // (300, 600, 100, 100) share the centre (350, 650), which gives (0, 0).
        rect.SetAnchoredPosition(onCanvas.center() - above.GetComponent<RectTransform>()->WorldRect().center());
        object.AddComponent<Image>();
        return object;
    }
    Button& MakeButton(const std::string& name, UiRect onCanvas, int& clicks) {
        auto& button = Widget(name, onCanvas).AddComponent<Button>();
        // The handler keeps a reference to the caller's counter, so the counter has to live until
        // the last touch of the test.
        button.onClick.Subscribe([&clicks] { ++clicks; });
        return button;
    }

    glm::vec2 Pixel(glm::vec2 canvasPoint) const { return canvas.camera().CanvasToScreen(canvasPoint); }
    void Down(glm::vec2 at, int finger = 0) { ui.HandleFingerDown({finger, Pixel(at)}); }
    void Up(glm::vec2 at, int finger = 0, bool wasDrag = false) { ui.HandleFingerUp({finger, Pixel(at), wasDrag}); }
    void Tap(glm::vec2 at) {
        Down(at);
        Up(at);
    }
    // A whole drag from one canvas point to another in a few equal moves.
    void Drag(glm::vec2 from, glm::vec2 to, int moves = 2) {
        Down(from);
        // The begin notice already carries the first step, hence moves + 1 parts. From x = -100 to
        // 350 with two moves a step is 150 units: the drag begins at 50, then moves to 200 and
        // 350.
        const glm::vec2 step = (Pixel(to) - Pixel(from)) / static_cast<float>(moves + 1);
        glm::vec2 at = Pixel(from) + step;
        ui.HandleDragBegin({0, at, Pixel(from)});
        for (int i = 0; i < moves; ++i) {
            at += step;
            ui.HandleDragMove({0, at, step});
        }
        // The drag ends before the finger lifts, and the lift is marked as a drag's.
        ui.HandleDragEnd({0, at});
        ui.HandleFingerUp({0, at, true});
    }
    // Gives the name of the object hit, or an empty string where there is none.
    std::string HitAt(glm::vec2 at) const {
        const GameObject* hit = ui.Raycast(Pixel(at));
        return hit ? hit->name() : "";
    }
};

// Records the drag notices a drag area passes on.
struct DragLog {
    // The two lists grow together in Add, so kinds[i] tells what events[i] was.
    std::vector<std::string> kinds;
    std::vector<UiDragEvent> events;

    // The handlers hold this log's address, so it must stay where it is for as long as the area
    // can still send notices.
    void Listen(DragArea& area) {
        area.onBeginDrag.Subscribe([this](const UiDragEvent& e) { Add("begin", e); });
        area.onDrag.Subscribe([this](const UiDragEvent& e) { Add("drag", e); });
        area.onEndDrag.Subscribe([this](const UiDragEvent& e) { Add("end", e); });
    }
    void Add(const std::string& kind, const UiDragEvent& event) {
        kinds.push_back(kind);
        events.push_back(event);
    }
};

}  // namespace

TEST_F(UiInputTest, ATouchLandsOnTheTopmostActiveRaycastTarget) {
    GameObject& back = Widget("Back", {-300, -300, 600, 600});
    Widget("Front", {0, 0, 200, 200});                         // a later sibling: over Back
    Widget("Child", {-200, -200, 100, 100}, &back);            // a child: over its parent
    // Lies over Front at (60, 60) but takes no touches, so that point must still give Front.
    Widget("PassThrough", {50, 50, 20, 20}).GetComponent<Image>()->SetRaycastTarget(false);
    GameObject& caption = Widget("Caption", {0, 100, 200, 100});
    caption.GetComponent<Image>()->SetEnabled(false);
    caption.AddComponent<Label>().SetText("Play");            // labels let touches through
    Widget("Hidden", {-200, -200, 100, 100}, &back).SetActive(false);
    // A scale of zero leaves the rect with no area, so (-250, 250) inside its unscaled bounds
    // falls through to Back.
    Widget("Shrunk", {-300, 200, 100, 100}).transform().SetLocalScale({0, 0, 1});

    RectTransform& overlay = MakeRoot("Overlay");              // a later top rect: over Ui
    Widget("Popup", {-100, -600, 200, 100}, &overlay.gameObject());
    RectTransform& backdrop = MakeRoot("Backdrop");            // later still, but sorted below
    // Popup and Shade overlap at (0, -550), where Popup wins although Shade was made later. At
    // (150, -550) only Shade is left to hit.
    backdrop.SetSortOrder(-1);
    Widget("Shade", {-100, -600, 300, 100}, &backdrop.gameObject());

    // (300, 300) is the very corner of Back and still counts as inside, while (301, 0) is one unit
    // past its right edge and hits nothing.
    const std::vector<std::pair<glm::vec2, std::string>> cases = {
        {{100, 100}, "Front"},  {{-100, 100}, "Back"}, {{-150, -150}, "Child"}, {{60, 60}, "Front"},
        {{100, 150}, "Front"},  {{-250, 250}, "Back"}, {{0, -550}, "Popup"},    {{150, -550}, "Shade"},
        {{-400, 700}, ""},      {{300, 300}, "Back"},  {{301, 0}, ""},
    };
    for (const auto& [point, expected] : cases) {
        SCOPED_TRACE(std::to_string(point.x) + ", " + std::to_string(point.y));
        EXPECT_EQ(HitAt(point), expected);
    }
}

TEST_F(UiInputTest, AClickOnAButtonOrItsChildRunsItsHandlerOnceAndSelectsIt) {
    int clicks = 0;
    Button& play = MakeButton("Play", {-100, -50, 200, 100}, clicks);
    Widget("Icon", {-90, -40, 40, 40}, &play.gameObject());
    EXPECT_EQ(ui.SelectedObject(), nullptr);
    EXPECT_EQ(ui.SelectedObjectName(), "");

    // The icon is what the touch hits, but it has no Button, so the click goes up to Play, and
    // Play is what becomes selected.
    Tap({-70, -20});  // on the icon

    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ui.SelectedObject(), &play.gameObject());
    EXPECT_EQ(ui.SelectedObjectName(), "Play");
    Tap({50, 0});
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiInputTest, TheSelectedObjectIsSetBeforeTheHandlerRuns) {
    std::vector<std::string> seen;
    for (const char* name : {"Revive", "Exit"}) {
        auto& button = Widget(name, {name[0] == 'R' ? -300.0f : 100.0f, 0, 200, 100}).AddComponent<Button>();
        // Reads the selection from inside the click. If it were set only afterwards, the first
        // handler would see no name and the second would see Revive.
        button.onClick.Subscribe([&] { seen.push_back(ui.SelectedObjectName()); });
    }
    Tap({-200, 50});
    Tap({200, 50});
    EXPECT_EQ(seen, (std::vector<std::string>{"Revive", "Exit"}));
}

TEST_F(UiInputTest, OnlyADownAndUpOverTheSameInteractableButtonIsAClick) {
    int playClicks = 0;
    int exitClicks = 0;
    MakeButton("Play", {-300, 0, 200, 100}, playClicks);
    Button& exit = MakeButton("Exit", {100, 0, 200, 100}, exitClicks);

    Down({-200, 50});
    Up({200, 50});       // pressed Play, released over Exit
    Down({0, -400});
    Up({200, 50});       // pressed nothing
    // A button that is not interactable neither runs its handler nor becomes selected, even when
    // down and up both land on it.
    exit.SetInteractable(false);
    Tap({200, 50});
    EXPECT_EQ(playClicks, 0);
    EXPECT_EQ(exitClicks, 0);
    EXPECT_EQ(ui.SelectedObject(), nullptr);

    exit.SetInteractable(true);
    Tap({200, 50});
    EXPECT_EQ(exitClicks, 1);
}

TEST_F(UiInputTest, AFailingClickHandlerIsLoggedAndTheOthersStillRun) {
    LogCapture log;
    int clicks = 0;
    Button& play = MakeButton("Play", {-100, -50, 200, 100}, clicks);
    play.onClick.Subscribe([] { throw std::runtime_error("no game manager"); });
    play.onClick.Subscribe([&clicks] { ++clicks; });
    Tap({0, 0});
    // MakeButton's own handler counts one and the handler added after the throwing one counts the
    // other, so the exception stops neither.
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "no game manager"), 1);
}

TEST_F(UiInputTest, AnActiveTouchBlockerSwallowsEveryTouch) {
    int clicks = 0;
    MakeButton("Buy", {-100, -50, 200, 100}, clicks);
    DragLog drags;
    auto& list = Widget("List", {-400, -700, 800, 400}).AddComponent<DragArea>();
    drags.Listen(list);
    GameObject& blocker = scene.CreateObject("BlockTouchUi", &root.gameObject());
    // The blocker is given no rect or size here, yet it has to be hit at the button and at (300,
    // 600), far from any other widget.
    blocker.AddComponent<TouchBlocker>();

    Down({0, 0});
    EXPECT_EQ(ui.HoveredObject(), &blocker);
    EXPECT_EQ(ui.Raycast(Pixel({300, 600})), &blocker);
    Up({0, 0});
    Drag({0, -600}, {200, -600});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(drags.kinds.empty());
    EXPECT_EQ(ui.SelectedObject(), nullptr);

    blocker.SetActive(false);
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiInputTest, ABlockerThatComesUpWhileTheFingerIsDownStopsTheClick) {
    int clicks = 0;
    MakeButton("Play", {-100, -50, 200, 100}, clicks);
    // Stands at the top of the scene rather than under Ui, so it has to block from there too.
    GameObject& blocker = scene.CreateObject("BlockTouchUi");
    blocker.SetActive(false);
    blocker.AddComponent<TouchBlocker>();

    Down({0, 0});
    EXPECT_EQ(ui.HoveredObject()->name(), "Play");
    blocker.SetActive(true);
    // No tick or finger event comes between: the hovered object is worked out afresh when asked,
    // not remembered from the press.
    EXPECT_EQ(ui.HoveredObject(), &blocker);
    // The release now lands on the blocker and not on the button that was pressed, so it is no
    // click.
    Up({0, 0});
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiInputTest, TheHoveredObjectIsSetOnlyWhileAFingerIsDownOverATarget) {
    int clicks = 0;
    Button& pause = MakeButton("Pause", {300, 600, 100, 100}, clicks);
    GameObject& icon = Widget("PauseIcon", {320, 620, 60, 60}, &pause.gameObject());

    EXPECT_EQ(ui.HoveredObject(), nullptr);
    Down({350, 650});
    // Hover names the object actually hit, here the icon, while a click selects the button above
    // it.
    EXPECT_EQ(ui.HoveredObject(), &icon);
    Up({350, 650});
    EXPECT_EQ(ui.HoveredObject(), nullptr);

    Down({0, 0});  // on the pitch: a swipe
    EXPECT_EQ(ui.HoveredObject(), nullptr);
    // (305, 605) is on the button's face but outside the icon, which starts at (320, 620).
    Down({305, 605}, 1);  // a second finger on the button
    EXPECT_EQ(ui.HoveredObject(), &pause.gameObject());
    Up({0, 0}, 0);
    // Lifting the first finger must not clear the hover, as the second is still down on the
    // button.
    EXPECT_EQ(ui.HoveredObject(), &pause.gameObject());
    pause.gameObject().SetActive(false);
    EXPECT_EQ(ui.HoveredObject(), nullptr);
}

TEST_F(UiInputTest, ADragBegunOnAWidgetReachesItWithItsMovementInPixelsAndCanvasUnits) {
    auto& list = Widget("ShopList", {-400, -400, 800, 800}).AddComponent<DragArea>();
    DragLog drags;
    drags.Listen(list);

    Down({0, 0});                                      // pixel (202.5, 360)
    ui.HandleDragBegin({0, {202.5f, 372}, {202.5f, 360}});
    ui.HandleDragMove({0, {207.5f, 369}, {5, -3}});
    ui.HandleDragMove({0, {207.5f, 449}, {0, 80}});    // beyond the area: still its drag
    ui.HandleDragEnd({0, {207.5f, 449}});
    ui.HandleFingerUp({0, {207.5f, 449}, true});

    ASSERT_EQ(drags.kinds, (std::vector<std::string>{"begin", "drag", "drag", "end"}));
    ExpectNear(drags.events[0].delta, {0, 12});
    // Two canvas units per pixel: the 12 pixels moved before the drag was recognised are 24 units,
    // and they arrive with the begin notice.
    ExpectNear(drags.events[0].canvasDelta, {0, 24});
    ExpectNear(drags.events[1].delta, {5, -3});
    ExpectNear(drags.events[1].canvasDelta, {10, -6});
    ExpectNear(drags.events[1].position, {207.5f, 369});
    // Measured from the canvas centre at pixel (202.5, 360): (5, 9) pixels away is (10, 18) units.
    ExpectNear(drags.events[1].canvasPosition, {10, 18});
    ExpectNear(drags.events[2].canvasDelta, {0, 160});
    // The drag ends where the last move left it, so the end notice adds no movement.
    ExpectNear(drags.events[3].canvasDelta, {0, 0});
}

TEST_F(UiInputTest, ADragTakenByAWidgetIsNoClickOfTheButtonItBeganOn) {
    GameObject& listObject = Widget("ShopList", {-400, -400, 800, 800});
    auto& list = listObject.AddComponent<DragArea>();
    DragLog drags;
    drags.Listen(list);
    auto& buy = Widget("Buy", {-100, -50, 200, 100}, &listObject).AddComponent<Button>();
    int clicks = 0;
    buy.onClick.Subscribe([&clicks] { ++clicks; });

    // Both ends lie on Buy, which spans -100 to 100, so down and up over the same button would
    // otherwise make a click. The drag goes to the list, the button's parent.
    Drag({-50, 0}, {50, 0});

    // One begin, two moves and one end.
    EXPECT_EQ(drags.kinds.size(), 4u);
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiInputTest, ADisabledDragAreaIsToldNothing) {
    auto& box = Widget("BoxDetectDrag", {-400, -400, 800, 800}).AddComponent<DragArea>();
    DragLog drags;
    drags.Listen(box);
    box.SetEnabled(false);
    Drag({-100, 0}, {100, 0});
    EXPECT_TRUE(drags.kinds.empty());

    box.SetEnabled(true);
    Drag({-100, 0}, {100, 0});
    EXPECT_EQ(drags.kinds.size(), 4u);
}

TEST_F(UiInputTest, DraggingOnASliderPutsItsValueUnderTheFinger) {
    GameObject& object = Widget("Volume", {-200, -20, 400, 40});
    auto& slider = object.AddComponent<Slider>();
    slider.SetRange(0, 10);
    std::vector<float> values;
    slider.onValueChanged.Subscribe([&values](float value) { values.push_back(value); });

    // The finger is at x = 50 when the drag begins, then at 200 (the slider's end), then at 350.
    Drag({-100, 0}, {350, 0}, 2);

    // The slider runs from x = -200 to 200, so its value is (x + 200) / 400 × 10: 6.25 at 50 and
    // 10 at 200. The press at -100 adds no entry, since only the drag sets the value.
    ASSERT_EQ(values.size(), 2u);  // past the end the value stays at the maximum: no change
    EXPECT_NEAR(values[0], 6.25f, 1e-4f);
    EXPECT_NEAR(values[1], 10.0f, 1e-4f);
    EXPECT_FLOAT_EQ(slider.value(), 10.0f);
    Drag({-150, 0}, {-170, 0}, 1);  // at x = -160 when it begins, then at -170
    // The drag begins at -160, which is 1, and its one move to -170 gives 30 / 400 × 10 = 0.75.
    EXPECT_NEAR(values.back(), 0.75f, 1e-4f);
    EXPECT_NEAR(slider.value(), 0.75f, 1e-4f);

    slider.SetInteractable(false);
    Drag({-100, 0}, {100, 0});
    EXPECT_NEAR(slider.value(), 0.75f, 1e-4f);
}

TEST_F(UiInputTest, TouchesThroughTheScenesInputReachButtonsAndDragAreas) {
    Input& input = scene.GetService<Input>();
    int clicks = 0;
    MakeButton("Play", {-100, -50, 200, 100}, clicks);
    auto& list = Widget("ShopList", {-400, 200, 800, 400}).AddComponent<DragArea>();
    DragLog drags;
    drags.Listen(list);
    constexpr float kFrame = 1.0f / 60.0f;

    input.PushPointer({PointerSample::Phase::Down, 0, Pixel({0, 0})});
    // Down and up wait in the same queue, and a single tick has to deliver both, in order, as one
    // click.
    input.PushPointer({PointerSample::Phase::Up, 0, Pixel({0, 0})});
    scene.Tick(kFrame);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ui.SelectedObjectName(), "Play");

    input.PushPointer({PointerSample::Phase::Down, 0, Pixel({0, 300})});
    scene.Tick(kFrame);
    EXPECT_EQ(ui.HoveredObject(), &list.gameObject());
    // Each move is 40 units, or 20 pixels, and gets a frame of its own, so the drag spreads over
    // several ticks.
    for (float x : {40.0f, 80.0f, 120.0f}) {
        input.PushPointer({PointerSample::Phase::Move, 0, Pixel({x, 300})});
        scene.Tick(kFrame);
    }
    input.PushPointer({PointerSample::Phase::Up, 0, Pixel({120, 300})});
    scene.Tick(kFrame);

    ASSERT_FALSE(drags.kinds.empty());
    EXPECT_EQ(drags.kinds.front(), "begin");
    EXPECT_EQ(drags.kinds.back(), "end");
    glm::vec2 moved{0.0f};
    // Adds up every notice, the begin included, so the total must be the whole way from press to
    // release, 120 units, however many notices it came in.
    for (const UiDragEvent& event : drags.events) moved += event.canvasDelta;
    ExpectNear(moved, {120, 0});
    EXPECT_EQ(ui.HoveredObject(), nullptr);
}
