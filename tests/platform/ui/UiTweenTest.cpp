/*
 * These tests step position, alpha, scale and colour tweens through a scene in quarter-second
 * frames and compare the values they write to their targets. A tween lasts one second unless told
 * otherwise, so four frames make a full run and the expected fractions can be worked out by hand.
 * They cover how a run starts, waits, finishes, repeats and is reversed, how groups are restarted
 * through an object tree, and how unusable settings are refused.
 */
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiTweenAlpha.h"
#include "platform/ui/UiTweenColor.h"
#include "platform/ui/UiTweenPosition.h"
#include "platform/ui/UiTweenScale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using namespace KorvEngine;

namespace {

// A quarter has an exact float value, so summed frames land exactly on the end of a run and final
// values can be compared with EXPECT_EQ.
constexpr float kQuarter = 0.25f;
// The sine-out curve is sin(t * pi / 2); at t = 0.5 that gives about 0.7071.
const float kSineOutHalf = std::sin(std::numbers::pi_v<float> / 4.0f);

struct UiTweenTest : ::testing::Test {
    Scene scene;

    // The time passes in separate frames of dt, not as one long step, so per-frame behaviour such
    // as repeated warnings or callbacks shows up.
    void Tick(int frames, float dt = kQuarter) {
        for (int i = 0; i < frames; ++i) scene.Tick(dt);
    }
    // A label on a rect, as the HUD's pop-up texts are.
    GameObject& MakeLabel(const std::string& name, GameObject* parent = nullptr) {
        GameObject& object = scene.CreateObject(name, parent);
        object.AddComponent<RectTransform>();
        object.AddComponent<Label>();
        return object;
    }
    // A position tween of one second from (0, 0, 0) to (100, -40, 0).
    UiTweenPosition& MoveTween(GameObject& object, EaseType ease, UiTweenPosition::Space space) {
        auto& tween = object.AddComponent<UiTweenPosition>();
        tween.SetSpace(space);
        tween.SetEase(ease);
        tween.SetFrom({0, 0, 0});
        tween.SetTo({100, -40, 0});
        return tween;
    }
};

// A failure is reported at the lines in here, not at the caller, so calls made in a loop need a
// SCOPED_TRACE to tell which round failed.
void ExpectNear(glm::vec2 actual, glm::vec2 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

}  // namespace

// Runs two eases in both position spaces, with an alpha tween beside the move on the same object,
// to show that the two advance together without disturbing one another.
TEST_F(UiTweenTest, PositionAndAlphaAreAtTheirEasedHalfWayAtHalfTime) {
    struct Case {
        EaseType ease;
        UiTweenPosition::Space space;
        float fraction;
    };
    const std::vector<Case> cases = {
        {EaseType::Linear, UiTweenPosition::Space::Local, 0.5f},
        {EaseType::Linear, UiTweenPosition::Space::Anchored, 0.5f},
        {EaseType::SineOut, UiTweenPosition::Space::Local, kSineOutHalf},
        {EaseType::SineOut, UiTweenPosition::Space::Anchored, kSineOutHalf},
    };
    for (const Case& c : cases) {
        // The tens digit gives the ease and the units digit the space, so a failure message names
        // its case.
        SCOPED_TRACE(static_cast<int>(c.ease) * 10 + static_cast<int>(c.space));
        GameObject& parent = scene.CreateObject("Banner");
        auto& parentRect = parent.AddComponent<RectTransform>();
        parentRect.SetSizeDelta({400, 400});
        GameObject& label = MakeLabel("lblTypeScore", &parent);
        auto& rect = *label.GetComponent<RectTransform>();
        rect.SetAnchors({0, 0}, {0, 0});  // the anchored position counts from the banner's corner
        MoveTween(label, c.ease, c.space);
        auto& fade = label.AddComponent<UiTweenAlpha>();
        fade.SetEase(c.ease);
        fade.SetFrom(1.0f);
        fade.SetTo(0.0f);

        // Two frames are 0.5 s, half of the one-second run.
        Tick(2);

        // Linear gives (50, -20); sine-out is already further along, at about (70.7, -28.3).
        const glm::vec2 moved = glm::vec2(100, -40) * c.fraction;
        // Each space is checked through its own property. With the anchors in the corner the two
        // are measured from different origins, so a tween that wrote to the wrong one would be
        // noticed.
        if (c.space == UiTweenPosition::Space::Anchored) {
            ExpectNear(rect.anchoredPosition(), moved);
        } else {
            ExpectNear(glm::vec2(label.transform().localPosition()), moved);
        }
        // The fade runs from 1 down to 0, so the alpha is what remains: 0.5 for linear, about
        // 0.293 for sine-out.
        EXPECT_NEAR(label.GetComponent<Label>()->alpha(), 1.0f - c.fraction, 1e-5f);
        // Each case builds its own banner; removing it keeps the next case from sharing the scene
        // with a tween that is still running.
        scene.Destroy(parent);
    }
}

TEST_F(UiTweenTest, AOnceTweenEndsOnItsEndValueDisablesItselfAndReportsOnce) {
    GameObject& label = MakeLabel("lblTimeStartup");
    auto& grow = label.AddComponent<UiTweenScale>();
    grow.SetFrom({0, 0, 1});
    grow.SetTo({2, 2, 1});
    int finished = 0;
    grow.onFinished.Subscribe([&finished] { ++finished; });

    // Three of four frames give a factor of 0.75, so x is 2 * 0.75 = 1.5 and nothing is reported
    // yet.
    Tick(3);
    EXPECT_EQ(finished, 0);
    EXPECT_NEAR(label.transform().localScale().x, 1.5f, 1e-5f);
    Tick(1);
    EXPECT_EQ(label.transform().localScale(), glm::vec3(2, 2, 1));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(grow.enabled());
    // Ticking on past the end shows that the disabled tween does not report again.
    Tick(3);
    EXPECT_EQ(finished, 1);
}

// Follows one tween through finish, replay, reset and reverse. The finish count is carried through
// the whole test, so each step depends on the ones before it.
TEST_F(UiTweenTest, ResetToBeginningThenPlayForwardRunsAFinishedTweenAgain) {
    GameObject& label = MakeLabel("lblTypeGoalScore");
    auto& move = MoveTween(label, EaseType::Linear, UiTweenPosition::Space::Local);
    // At half a second a run takes two frames, and one frame is the half-way point (50, -20).
    move.SetDuration(0.5f);
    int finished = 0;
    move.onFinished.Subscribe([&finished] { ++finished; });
    Tick(2);
    // The steps below need a tween that stands at its end, so the test stops here if it did not
    // finish.
    ASSERT_EQ(finished, 1);

    // PlayForward does not rewind. Without a reset the tween only finishes again, with no visible
    // movement.
    move.PlayForward();  // already at its end: it finishes at once
    Tick(1);
    EXPECT_EQ(finished, 2);

    move.ResetToBeginning();
    EXPECT_EQ(label.transform().localPosition(), glm::vec3(0, 0, 0));  // the start value, at once
    // The reset moves the value but does not switch the tween back on; PlayForward has to do that.
    EXPECT_FALSE(move.enabled());
    Tick(1);
    EXPECT_EQ(label.transform().localPosition(), glm::vec3(0, 0, 0));  // not playing yet
    move.PlayForward();
    Tick(1);
    ExpectNear(glm::vec2(label.transform().localPosition()), {50, -20});
    Tick(1);
    EXPECT_EQ(finished, 3);

    move.PlayReverse();  // back from the end towards the start
    Tick(1);
    ExpectNear(glm::vec2(label.transform().localPosition()), {50, -20});
    Tick(1);
    EXPECT_EQ(label.transform().localPosition(), glm::vec3(0, 0, 0));
    // Arriving at the start in reverse counts as finishing too, just like arriving at the end.
    EXPECT_EQ(finished, 4);
}

TEST_F(UiTweenTest, TheDelayIsWaitedOutAfterEachReset) {
    GameObject& label = MakeLabel("tapToContinue");
    auto& fade = label.AddComponent<UiTweenAlpha>();
    fade.SetFrom(0.0f);
    fade.SetTo(1.0f);
    fade.SetDelay(0.5f);
    const auto alpha = [&] { return label.GetComponent<Label>()->alpha(); };
    // Unlike a finished tween, this one is still enabled, so it plays on after the reset without a
    // PlayForward.
    fade.ResetToBeginning();

    // These two frames use up the 0.5 s delay exactly, so the alpha still holds its start value;
    // the next frame is the first that moves it.
    Tick(2);
    EXPECT_FLOAT_EQ(alpha(), 0.0f);
    Tick(1);
    EXPECT_FLOAT_EQ(alpha(), 0.25f);

    // Restart rewinds and plays in one call, and the delay has to be waited out anew.
    fade.Restart();
    // One long frame crosses the end of the delay: the 0.25 s left over must go into the movement
    // and not be lost.
    Tick(1, 0.75f);  // half a second of waiting, a quarter of moving
    EXPECT_FLOAT_EQ(alpha(), 0.25f);
}

TEST_F(UiTweenTest, ADisabledTweenDoesNotAdvanceAndEnablingItPlaysOn) {
    GameObject& icon = scene.CreateObject("BoostIcon");
    icon.AddComponent<RectTransform>();
    auto& image = icon.AddComponent<Image>();
    auto& tint = icon.AddComponent<UiTweenColor>();
    tint.SetFrom(Color::White());
    tint.SetTo(Color{1.0f, 0.0f, 0.0f, 0.0f});
    Tick(1);
    tint.SetEnabled(false);
    // Four frames would be enough to complete the run if the disabled tween still counted time.
    Tick(4);
    // White moves a quarter of the way to (1, 0, 0, 0): red stays at 1 and the other three
    // channels, alpha included, drop to 0.75.
    EXPECT_EQ(image.color(), (Color{1.0f, 0.75f, 0.75f, 0.75f}));
    EXPECT_FLOAT_EQ(tint.factor(), 0.25f);

    tint.SetEnabled(true);
    // Two frames on top of the kept factor 0.25 make 0.75, so those channels are at 0.25. A tween
    // that began again would show 0.5.
    Tick(2);
    EXPECT_EQ(image.color(), (Color{1.0f, 0.25f, 0.25f, 0.25f}));
}

TEST_F(UiTweenTest, PingPongRunsBackAndForthWithoutFinishing) {
    GameObject& label = MakeLabel("goTimeTimeOut");
    auto& pulse = label.AddComponent<UiTweenScale>();
    pulse.SetFrom({1, 1, 1});
    pulse.SetTo({2, 2, 2});
    pulse.SetStyle(UiTweenStyle::PingPong);
    int finished = 0;
    pulse.onFinished.Subscribe([&finished] { ++finished; });

    std::vector<float> scales;
    // Ten frames cover a rise of four, a fall of four and the first two of the next rise, so both
    // turning points are passed.
    for (int frame = 0; frame < 10; ++frame) {
        Tick(1);
        scales.push_back(label.transform().localScale().x);
    }
    const std::vector<float> expected = {1.25f, 1.5f, 1.75f, 2.0f, 1.75f, 1.5f, 1.25f, 1.0f, 1.25f, 1.5f};
    // The loop below indexes both vectors, so their sizes must match first.
    ASSERT_EQ(scales.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(scales[i], expected[i], 1e-5f) << i;
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(pulse.enabled());
}

TEST_F(UiTweenTest, ALoopStartsAgainFromTheBeginning) {
    GameObject& label = MakeLabel("Arrow");
    auto& slide = MoveTween(label, EaseType::Linear, UiTweenPosition::Space::Local);
    slide.SetStyle(UiTweenStyle::Loop);
    // Five frames are 1.25 s: one full run and a quarter of the next, which puts the label at (25,
    // -10).
    Tick(5);
    ExpectNear(glm::vec2(label.transform().localPosition()), {25, -10});
    EXPECT_TRUE(slide.enabled());
}

TEST_F(UiTweenTest, RestartingAGroupPlaysOnlyThatGroupOnTheObjectAndItsDescendants) {
    GameObject& row = scene.CreateObject("BoostRow");
    GameObject& info = MakeLabel("Info", &row);
    GameObject& close = MakeLabel("Close", &info);
    close.SetActive(false);  // restarted too; it moves once shown
    std::vector<UiTweenAlpha*> tweens;
    // The first entry spells out the pair type for the braced ones after it. Info gets a tween in
    // each group, so the group number and not the object decides what is restarted.
    for (auto [object, group] : {std::pair{&row, 1}, {&info, 1}, {&info, 2}, {&close, 1}}) {
        auto& tween = object->AddComponent<UiTweenAlpha>();
        tween.SetTweenGroup(group);
        tween.SetFrom(0.0f);
        // The tweens start switched off, so the tick before the restart moves none of them and an
        // enabled one afterwards was enabled by RestartGroup.
        tween.SetEnabled(false);
        tweens.push_back(&tween);
    }
    Tick(1);

    // The three are those of group 1 on the row, Info and the hidden Close. FindAll ignores the
    // group and so finds four.
    EXPECT_EQ(UiTween::RestartGroup(row, 1), 3);
    EXPECT_EQ(UiTween::FindAll(row).size(), 4u);
    Tick(1);

    EXPECT_TRUE(tweens[0]->enabled());
    EXPECT_FLOAT_EQ(tweens[1]->factor(), 0.25f);
    EXPECT_FALSE(tweens[2]->enabled());
    EXPECT_FLOAT_EQ(tweens[2]->factor(), 0.0f);
    EXPECT_TRUE(tweens[3]->enabled());
    EXPECT_FLOAT_EQ(tweens[3]->factor(), 0.0f);  // its object is hidden: it waits
    close.SetActive(true);
    Tick(1);
    // The time spent hidden was not counted: the first frame after showing it gives one frame's
    // worth, 0.25.
    EXPECT_FLOAT_EQ(tweens[3]->factor(), 0.25f);
}

TEST_F(UiTweenTest, ATweenWithNothingToChangeWarnsOnceAndBadTimesAreRefused) {
    LogCapture log;
    GameObject& empty = scene.CreateObject("Empty");
    auto& tint = empty.AddComponent<UiTweenColor>();
    auto& fade = empty.AddComponent<UiTweenAlpha>();
    // Three frames without a target would give three warnings per tween if the tween did not
    // remember that it had warned.
    Tick(3);
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "UiTweenColor on 'Empty'"), 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "UiTweenAlpha on 'Empty'"), 1);

    tint.SetDuration(-1.0f);
    fade.SetDelay(std::nanf(""));
    // A refused time leaves the old value in place, here the defaults of one second and no delay.
    EXPECT_FLOAT_EQ(tint.duration(), 1.0f);
    EXPECT_FLOAT_EQ(fade.delay(), 0.0f);
    // Two warnings for the missing targets and two for the refused times.
    EXPECT_EQ(log.Count(LogLevel::Warning), 4);
}

TEST_F(UiTweenTest, AnAlphaTweenOnAnObjectWithoutGraphicFadesItsDescendants) {
    GameObject& panel = scene.CreateObject("goUI");
    GameObject& title = MakeLabel("Title", &panel);
    // The icon hangs under the title, not the panel, so the fade has to reach deeper than direct
    // children and go on past a descendant that has a graphic itself.
    GameObject& icon = scene.CreateObject("Icon", &title);
    auto& image = icon.AddComponent<Image>();
    auto& fade = panel.AddComponent<UiTweenAlpha>();
    fade.SetFrom(0.0f);
    fade.SetTo(1.0f);
    Tick(2);
    EXPECT_FLOAT_EQ(title.GetComponent<Label>()->alpha(), 0.5f);
    EXPECT_FLOAT_EQ(image.alpha(), 0.5f);
}
