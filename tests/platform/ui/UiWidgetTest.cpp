/*
 * These tests exercise toggles, toggle groups, images, sliders and labels through their public
 * setters and through taps sent to the scene's input service. A tap is a finger going down and up
 * at one point, given in canvas units and turned into pixels by the fixture. Most checks follow
 * the call directly without a tick, because the widgets update their state, their visuals and
 * their listeners at once.
 */
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SpriteTable.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiInput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace KorvEngine;

namespace {

struct UiWidgetTest : ::testing::Test {
    Scene scene;
    // The service belongs to the scene, so this reference must be declared after it.
    UiInput& ui = scene.GetService<UiInput>();

    // A toggle with an image over a canvas rect (810 × 1440 screen: pixels = canvas + (405, 720)).
    Toggle& MakeToggle(const std::string& name, UiRect onCanvas) {
        GameObject& object = scene.CreateObject(name);
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetSizeDelta(onCanvas.size());
        rect.SetAnchoredPosition(onCanvas.center());
        object.AddComponent<Image>();
        return object.AddComponent<Toggle>();
    }
    void Tap(glm::vec2 canvasPoint) {
        // The canvas origin is the middle of the screen, half of 810 by 1440 away from the pixel
        // origin.
        const glm::vec2 pixel = canvasPoint + glm::vec2(405, 720);
        ui.HandleFingerDown({0, pixel});
        ui.HandleFingerUp({0, pixel, false});
    }
};

}  // namespace

TEST_F(UiWidgetTest, AClickFlipsAToggleAndReportsEachNewState) {
    Toggle& music = MakeToggle("Music", {-100, -50, 200, 100});
    GameObject& mark = scene.CreateObject("Checkmark", &music.gameObject());
    music.SetCheckmark(&mark);
    std::vector<bool> states;
    music.onValueChanged.Subscribe([&states](bool on) { states.push_back(on); });
    // Attaching the mark already brings it in line with the toggle, which is off, before there has
    // been a tap.
    EXPECT_FALSE(mark.activeSelf());

    Tap({0, 0});
    EXPECT_TRUE(music.isOn());
    EXPECT_TRUE(mark.activeSelf());
    Tap({0, 0});
    music.SetIsOnWithoutNotify(true);  // a screen showing the saved setting
    music.SetInteractable(false);
    // This tap must change nothing: otherwise the toggle would go off and a third state would be
    // reported.
    Tap({0, 0});

    // The two working taps are reported; the silent set and the tap on the disabled toggle are
    // not.
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
    EXPECT_TRUE(music.isOn());
    EXPECT_EQ(ui.SelectedObjectName(), "Music");
}

TEST_F(UiWidgetTest, InAGroupOneToggleIsOnAtATime) {
    auto& group = scene.CreateObject("Choices").AddComponent<ToggleGroup>();
    Toggle& left = MakeToggle("Left", {-300, 0, 200, 100});
    Toggle& right = MakeToggle("Right", {100, 0, 200, 100});
    left.SetGroup(&group);
    right.SetGroup(&group);
    // Left goes on before the listeners are added, so this change is not part of the recorded
    // list.
    left.SetIsOn(true);
    std::vector<std::string> changes;
    for (Toggle* toggle : {&left, &right}) {
        toggle->onValueChanged.Subscribe(
            [&changes, toggle](bool on) { changes.push_back(toggle->name() + (on ? " on" : " off")); });
    }

    Tap({200, 50});  // Right goes on, Left off
    EXPECT_EQ(group.ActiveToggle(), &right);
    Tap({200, 50});  // the toggle that is on stays on
    EXPECT_TRUE(right.isOn());
    // With switching off allowed, the same tap that did nothing before turns Right off and leaves
    // the group with no active toggle.
    group.SetAllowSwitchOff(true);
    Tap({200, 50});

    // Left is reported off before Right is reported on, and the second tap appears nowhere because
    // it changed no state.
    EXPECT_EQ(changes, (std::vector<std::string>{"Left off", "Right on", "Right off"}));
    EXPECT_EQ(group.ActiveToggle(), nullptr);
}

TEST_F(UiWidgetTest, AToggleThatIsDestroyedLeavesItsGroup) {
    auto& group = scene.CreateObject("Choices").AddComponent<ToggleGroup>();
    Toggle& kept = MakeToggle("Kept", {-300, 0, 200, 100});
    Toggle& gone = MakeToggle("Gone", {100, 0, 200, 100});
    kept.SetGroup(&group);
    gone.SetGroup(&group);
    scene.Destroy(gone.gameObject());
    scene.Tick(0.1f);
    // The group holds plain pointers, so a destroyed toggle that stayed in the list would be left
    // dangling.
    EXPECT_EQ(group.Toggles(), (std::vector<Toggle*>{&kept}));
}

TEST_F(UiWidgetTest, AnImageTakesTheNativeSizeOfAKnownSprite) {
    LogCapture log;
    scene.GetService<SpriteTable>().Register("CupGold", {120, 140});
    GameObject& object = scene.CreateObject("spIconCup");
    auto& rect = object.AddComponent<RectTransform>();
    // With the pivot in the lower corner, the new size extends up and to the right and the minimum
    // stays at (0, 0).
    rect.SetPivot({0, 0});
    auto& image = object.AddComponent<Image>();

    image.SetSprite("CupGold");
    EXPECT_TRUE(image.SetNativeSize());
    EXPECT_EQ(rect.size(), glm::vec2(120, 140));
    EXPECT_EQ(rect.WorldRect().min(), glm::vec2(0, 0));  // it grows from its pivot

    image.SetSprite("CupUnknown");
    EXPECT_FALSE(image.SetNativeSize());
    // An unknown sprite has no size to take, so the rect keeps the one from the last known sprite.
    EXPECT_EQ(rect.size(), glm::vec2(120, 140));
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "CupUnknown"), 1);
    // A size with a zero side is refused, even though the other side is usable.
    EXPECT_FALSE(scene.GetService<SpriteTable>().Register("Broken", {0, 10}));
}

TEST_F(UiWidgetTest, FillAmountStaysWithinZeroAndOne) {
    auto& image = scene.CreateObject("spIconCupNew").AddComponent<Image>();
    // One image goes through the cases in order, so the order matters: NaN is ignored and leaves
    // the 0.3 of the case before it, while 1.5 and -0.2 are clamped to the nearest end.
    const std::vector<std::pair<float, float>> cases = {
        {0.3f, 0.3f}, {std::numeric_limits<float>::quiet_NaN(), 0.3f}, {1.5f, 1.0f}, {-0.2f, 0.0f}, {1.0f, 1.0f}};
    for (const auto& [given, kept] : cases) {
        image.SetFillAmount(given);
        EXPECT_FLOAT_EQ(image.fillAmount(), kept) << given;
    }
}

TEST_F(UiWidgetTest, ASliderKeepsItsValueInRangeAndItsFillOnTheValue) {
    GameObject& object = scene.CreateObject("TimeBar");
    object.AddComponent<RectTransform>();
    auto& slider = object.AddComponent<Slider>();
    auto& fill = scene.CreateObject("Fill", &object).AddComponent<RectTransform>();
    slider.SetFillRect(&fill);
    std::vector<float> values;
    slider.onValueChanged.Subscribe([&values](float value) { values.push_back(value); });

    slider.SetValue(1.0f);
    slider.SetValue(0.25f);
    slider.SetValue(-3.0f);
    slider.SetValue(-1.0f);  // still the minimum: no change to report
    // Listeners get the clamped value, not the one passed in: -3 arrives as 0. The -1 after it
    // clamps to 0 again and so is no change.
    EXPECT_EQ(values, (std::vector<float>{1.0f, 0.25f, 0.0f}));

    // Leaving out the report does not leave out the fill, which must still follow the value.
    slider.SetValueWithoutNotify(0.25f);
    EXPECT_EQ(fill.anchorMin(), glm::vec2(0, 0.5f));
    EXPECT_EQ(fill.anchorMax(), glm::vec2(0.25f, 0.5f));
    slider.SetDirection(SliderDirection::RightToLeft);
    // Reversed, the fill is measured from the right edge: a value of 0.25 covers 0.75 to 1. It is
    // laid out again at once, without a new value.
    EXPECT_EQ(fill.anchorMin(), glm::vec2(0.75f, 0.5f));
    EXPECT_EQ(fill.anchorMax(), glm::vec2(1, 0.5f));

    // The capture starts here, so the count below covers just the range calls.
    LogCapture log;
    // A minimum above the maximum is refused with a warning.
    slider.SetRange(5.0f, 1.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    slider.SetRange(10.0f, 20.0f);  // the value follows into the new range
    EXPECT_FLOAT_EQ(slider.value(), 10.0f);
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.0f);
    // The old value 0.25 lies below the new minimum and is clamped to 10, which is reported like
    // any other change.
    EXPECT_EQ(values.back(), 10.0f);
}

TEST_F(UiWidgetTest, ALabelKeepsAUsableFontSize) {
    LogCapture log;
    auto& label = scene.CreateObject("lbBest").AddComponent<Label>();
    label.SetText("1250");
    label.SetFontSize(48);
    label.SetFontSize(0);
    // Zero is refused and the last usable size stays; the warning names the object so that it can
    // be found.
    EXPECT_EQ(label.fontSize(), 48);
    EXPECT_EQ(label.text(), "1250");
    // A label is not a raycast target unless it is made one, so it does not catch taps meant for a
    // widget beneath it.
    EXPECT_FALSE(label.raycastTarget());
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "lbBest"), 1);
}
