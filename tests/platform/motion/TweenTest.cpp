/*
 * Drives the tween service frame by frame and checks where objects stand, which values callbacks
 * receive and when completions run. The fixture holds a scene, one object to move and a completion
 * counter; tests start tweens through the service, keep the returned handles and advance time with
 * Tick. Beyond plain timing they cover stopping, delays, destroyed objects, reused slots, bad
 * times, and callbacks that start tweens, stop their own or throw.
 */
#include "platform/motion/TweenSystem.h"

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

using namespace KorvEngine;

namespace {

// A quarter is exact in binary, so four ticks add up to exactly one second and many positions can
// be compared for equality.
constexpr float kQuarter = 0.25f;

struct TweenFixture : ::testing::Test {
    Scene scene;
    TweenSystem& tweens = scene.GetService<TweenSystem>();
    // Tests that give no start count on a new object standing at its local origin.
    GameObject& rig = scene.CreateObject("Rig");
    int completions = 0;

    void Tick(int frames, float dt = kQuarter) {
        for (int i = 0; i < frames; ++i) scene.Tick(dt);
    }
    // The completion captures the fixture, so tweens started with these options share one counter;
    // tests that loop over cases reset it themselves.
    TweenOptions CountingCompletions(EaseType ease = EaseType::Linear, float delay = 0.0f) {
        return TweenOptions{ease, delay, [this] { ++completions; }};
    }
    glm::vec3 Where() const { return rig.transform().localPosition(); }
};

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace

TEST_F(TweenFixture, SineOutSlideIsAtSineOfAQuarterTurnHalfwayAndEndsOnTheFourthTick) {
    const TweenHandle slide = tweens.MoveLocal(rig, {10, 0, 0}, 1.0f, CountingCompletions(EaseType::SineOut));
    Tick(2);
    // Half the time is a quarter turn of π/4 in the sine, so x is 10 × 0.7071, about 7.07, and not
    // the 5 of a linear slide.
    ExpectNear(Where(), {10.0f * std::sin(std::numbers::pi_v<float> / 4.0f), 0, 0});
    ASSERT_TRUE(tweens.Elapsed(slide).has_value());
    EXPECT_FLOAT_EQ(*tweens.Elapsed(slide), 0.5f);

    Tick(1);
    EXPECT_TRUE(tweens.IsTweening(slide));
    EXPECT_EQ(completions, 0);
    Tick(1);
    // Exact equality: the final frame must set the end itself, not a value computed close to it.
    EXPECT_EQ(Where(), glm::vec3(10, 0, 0));
    EXPECT_FALSE(tweens.IsTweening(slide));
    EXPECT_EQ(completions, 1);

    // Further frames would show a completion that repeats or a finished tween still being counted.
    Tick(3);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tweens.Elapsed(slide).has_value());
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

// Frame steps as floats are not exact (1/50 s is a hair under 0.02): a one-second slide still
// ends on exactly the frame where the steps add up to one second, never one frame late.
TEST_F(TweenFixture, OneSecondSlideEndsOnTheFrameThatCompletesTheSecond) {
    for (const int framesPerSecond : {4, 10, 30, 50, 60, 144}) {
        SCOPED_TRACE(framesPerSecond);
        const float dt = 1.0f / static_cast<float>(framesPerSecond);
        completions = 0;
        // The start is given here, since the slide of the previous round left the object at z = 3
        // and a start read from the object would mean no movement.
        const TweenHandle slide = tweens.MoveLocal(rig, {0, 0, 0}, {0, 0, 3}, 1.0f, CountingCompletions());
        // All frames but the last, for example 49 of 50 at 0.02 s, add up to about 0.98 s and must
        // leave the slide running.
        Tick(framesPerSecond - 1, dt);
        EXPECT_TRUE(tweens.IsTweening(slide));
        EXPECT_LT(Where().z, 3.0f);
        // The added steps may come out a rounding error short of one second, yet this frame must
        // still finish the slide.
        Tick(1, dt);
        EXPECT_FALSE(tweens.IsTweening(slide));
        EXPECT_EQ(Where(), glm::vec3(0, 0, 3));
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenFixture, StoppedSlideLeavesTheObjectWhereItWasAndNeverMovesItAgain) {
    const TweenHandle slide = tweens.MoveLocal(rig, {8, 0, 0}, 1.0f, CountingCompletions());
    Tick(1);
    EXPECT_TRUE(tweens.Stop(slide));
    const glm::vec3 stoppedAt = Where();
    // One tick is a quarter of the way, 8 × 0.25 = 2; stopping neither returns the object to its
    // start nor carries it to the end.
    EXPECT_EQ(stoppedAt, glm::vec3(2, 0, 0));
    EXPECT_FALSE(tweens.IsTweening(slide));
    EXPECT_FALSE(tweens.IsTweening(rig));

    Tick(6);
    EXPECT_EQ(Where(), stoppedAt);
    // A plain stop drops the completion.
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(tweens.Stop(slide));  // a second stop is harmless
}

TEST_F(TweenFixture, StopAskingForCompletionRunsItOnceWithTheObjectLeftInPlace) {
    const TweenHandle slide = tweens.MoveLocal(rig, {8, 0, 0}, 1.0f, CountingCompletions());
    Tick(2);
    EXPECT_TRUE(tweens.Stop(slide, TweenStop::RunCompletion));
    // Checked before another tick, so the completion has to run inside Stop itself.
    EXPECT_EQ(completions, 1);
    Tick(4);
    // Two ticks brought the object to 8 × 0.5 = 4, and asking for the completion does not move it
    // on to 8.
    EXPECT_EQ(Where(), glm::vec3(4, 0, 0));
    EXPECT_EQ(completions, 1);
    // The handle is dead by now, so the call reports false and does not run the completion again.
    EXPECT_FALSE(tweens.Stop(slide, TweenStop::RunCompletion));
    EXPECT_EQ(completions, 1);
}

// Every ease curve: the update callback sees from + (to − from) × curve(time fraction) on each
// frame, the last update is exactly the end value, and the completion comes after it.
TEST_F(TweenFixture, ValueTweenHandsOutEasedValuesAndEndsExactlyAtItsEnd) {
    const EaseType curves[] = {EaseType::Linear,  EaseType::SineIn,   EaseType::SineOut,
                               EaseType::SineInOut, EaseType::QuadIn,  EaseType::QuadOut,
                               EaseType::QuadInOut, EaseType::CubicOut, EaseType::BackOut};
    for (const EaseType curve : curves) {
        SCOPED_TRACE(static_cast<int>(curve));
        // Updates and the completion write to one list, so comparing it checks their values,
        // number and order together.
        std::vector<std::string> journal;
        tweens.Value(nullptr, 0.3f, 12.7f, 1.0f, [&](float value) { journal.push_back(std::to_string(value)); },
                     TweenOptions{curve, 0.0f, [&] { journal.push_back("done"); }});
        // One tick more than the four the tween needs, to show that nothing follows the
        // completion.
        Tick(5);
        std::vector<std::string> expected;
        for (int frame = 1; frame <= 3; ++frame) {
            // For the linear curve the three frames give 3.4, 6.5 and 9.6. Both sides are compared
            // as text with six decimals, so differences in the last bits do not count.
            expected.push_back(std::to_string(0.3f + (12.7f - 0.3f) * Ease(curve, 0.25f * static_cast<float>(frame))));
        }
        expected.push_back(std::to_string(12.7f));
        expected.push_back("done");
        EXPECT_EQ(journal, expected);
    }
}

TEST_F(TweenFixture, LastUpdateIsTheEndValueBitForBit) {
    float last = 0.0f;
    // 0.1 + (0.7 − 0.1) × 1 is not 0.7 in floats; the tween must hand out its end value itself.
    tweens.Value(nullptr, 0.1f, 0.7f, 0.3f, [&](float value) { last = value; });
    // Thirty frames are 0.5 s, well past the 0.3 s the tween lasts.
    Tick(30, 1.0f / 60.0f);
    EXPECT_EQ(last, 0.7f);
}

TEST_F(TweenFixture, TweenOfADestroyedObjectEndsSilently) {
    LogCapture capture;
    int updates = 0;
    const TweenHandle slide = tweens.MoveLocal(rig, {8, 0, 0}, 1.0f, CountingCompletions());
    // Passing the object ties this value tween to its life, although the callback never touches
    // the object.
    const TweenHandle fade = tweens.Value(&rig, 1.0f, 0.0f, 1.0f, [&](float) { ++updates; }, CountingCompletions());
    Tick(1);
    ASSERT_EQ(updates, 1);
    // The destroyed object still exists during the next frame, yet its tweens must not run in it:
    // updates stays at 1.
    scene.Destroy(rig);
    Tick(6);  // the object is freed at the end of the first of these frames
    EXPECT_EQ(updates, 1);
    // Losing the object is not a normal end, so neither completion runs.
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(tweens.IsTweening(slide));
    EXPECT_FALSE(tweens.IsTweening(fade));
    EXPECT_FALSE(tweens.Stop(slide));
    EXPECT_EQ(tweens.ActiveCount(), 0);
    // Destroying an object in the middle of a tween is ordinary use and must not fill the log.
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 0);
}

TEST_F(TweenFixture, CompletionThatStartsTheNextSlideOfTheSameObject) {
    GameObject& crowd = scene.CreateObject("Crowd");
    TweenHandle second;
    tweens.MoveLocal(rig, {10, 0, 0}, 1.0f,
                     TweenOptions{EaseType::Linear, 0.0f, [&] {
                                      ++completions;
                                      // Started without a start position, so it goes on from (10,
                                      // 0, 0), where the finished slide has just put the object.
                                      second = tweens.MoveLocal(rig, {10, 0, 4}, 0.5f);
                                      // Enough new tweens to grow every store while the step runs.
                                      for (int i = 0; i < 1500; ++i) {
                                          tweens.MoveLocal(crowd, {0, 0, 0}, {0, 1, 0}, 0.5f);
                                      }
                                  }});
    Tick(4);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Where(), glm::vec3(10, 0, 0));  // the new slide moves from the next frame on
    EXPECT_TRUE(tweens.IsTweening(second));
    // The 1500 crowd tweens and the second slide; the slide whose completion started them no
    // longer counts.
    EXPECT_EQ(tweens.ActiveCount(), 1501);
    Tick(1);
    // One tick is half of the 0.5 s, so z is 4 × 0.5 = 2.
    ExpectNear(Where(), {10, 0, 2});
    Tick(1);
    EXPECT_EQ(Where(), glm::vec3(10, 0, 4));
    EXPECT_EQ(crowd.transform().localPosition(), glm::vec3(0, 1, 0));
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

// An update may stop its own tween, also on the frame that reaches the end value.
TEST_F(TweenFixture, UpdateThatStopsItsOwnTweenGetsNoMoreCallsAndNoCompletion) {
    // The values come as 1, 2, 3 and 4, one for each tick: a stop at 2 is in mid-course, and a
    // stop at 4 falls on the frame where the completion would have run.
    for (const float stopAt : {2.0f, 4.0f}) {
        SCOPED_TRACE(stopAt);
        completions = 0;
        std::vector<float> seen;
        TweenHandle self;
        // The callback reads this handle by reference, which works because the first update comes
        // from a tick, after Value has returned and the handle is set.
        self = tweens.Value(nullptr, 0.0f, 4.0f, 1.0f,
                            [&](float value) {
                                seen.push_back(value);
                                if (value >= stopAt) tweens.Stop(self);
                            },
                            CountingCompletions());
        Tick(6);
        EXPECT_EQ(seen.back(), stopAt);
        // The value grows by 1 each tick, so the number of calls up to the stop equals the value
        // stopped at.
        EXPECT_EQ(seen.size(), static_cast<size_t>(stopAt));
        EXPECT_EQ(completions, 0);
        EXPECT_EQ(tweens.ActiveCount(), 0);
    }
}

TEST_F(TweenFixture, DelayHoldsTheObjectAndReadsItsStartWhenTheWaitEnds) {
    const TweenHandle slide = tweens.MoveLocal(rig, {10, 0, 0}, 1.0f, CountingCompletions(EaseType::Linear, 0.5f));
    Tick(1);
    EXPECT_TRUE(tweens.IsTweening(slide));
    // Elapsed time leaves the delay out, so it is still zero while the tween waits.
    EXPECT_EQ(*tweens.Elapsed(slide), 0.0f);
    rig.transform().SetLocalPosition({2, 0, 0});  // moved by someone else during the wait
    // This tick uses up the rest of the 0.5 s delay with nothing left over, so the object stays at
    // 2, which becomes the start.
    Tick(1);
    EXPECT_EQ(Where(), glm::vec3(2, 0, 0));
    Tick(1);
    // From the start read at the end of the wait: 2 + (10 − 2) × 0.25 = 4. A start read when the
    // tween was made would give 2.5.
    ExpectNear(Where(), {4, 0, 0});
    Tick(2);
    EXPECT_EQ(completions, 0);
    // The sixth tick: two for the delay and four for the slide itself.
    Tick(1);
    EXPECT_EQ(Where(), glm::vec3(10, 0, 0));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenFixture, TimeLeftOverFromTheDelayMovesTheTweenInTheSameFrame) {
    std::vector<float> seen;
    tweens.Value(nullptr, 0.0f, 1.0f, 1.0f, [&](float value) { seen.push_back(value); },
                 TweenOptions{EaseType::Linear, 0.3f, {}});
    // The first tick, 0.25 s, lies within the 0.3 s delay and makes no update; the second reaches
    // 0.5 s and leaves 0.2 s for the tween.
    Tick(2);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NEAR(seen[0], 0.2f, 1e-6f);
}

TEST_F(TweenFixture, StopAllEndsOnlyTheTweensOfThatObject) {
    GameObject& other = scene.CreateObject("Other");
    int otherUpdates = 0;
    tweens.MoveLocal(rig, {1, 0, 0}, 1.0f, CountingCompletions());
    tweens.Value(&rig, 0.0f, 1.0f, 1.0f, [](float) {}, CountingCompletions());
    const TweenHandle kept = tweens.Value(&other, 0.0f, 1.0f, 1.0f, [&](float) { ++otherUpdates; });
    // A tween without an object belongs to no one, so stopping an object's tweens must pass it by.
    const TweenHandle loose = tweens.Value(nullptr, 0.0f, 1.0f, 1.0f, [](float) {});
    EXPECT_TRUE(tweens.IsTweening(rig));

    // The result is the number of tweens stopped, here the slide and the value tween.
    EXPECT_EQ(tweens.StopAll(rig), 2);
    EXPECT_FALSE(tweens.IsTweening(rig));
    EXPECT_TRUE(tweens.IsTweening(other));
    EXPECT_TRUE(tweens.IsTweening(kept));
    EXPECT_TRUE(tweens.IsTweening(loose));
    EXPECT_EQ(tweens.StopAll(rig), 0);
    Tick(4);
    EXPECT_EQ(Where(), glm::vec3(0, 0, 0));
    EXPECT_EQ(otherUpdates, 4);
    // StopAll drops the completions, as a plain Stop does.
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenFixture, OldHandleNeverReachesTheTweenThatReusesItsSlot) {
    // Lasts a single tick, so its slot is free again before the second slide starts.
    const TweenHandle first = tweens.MoveLocal(rig, {1, 0, 0}, 0.25f);
    Tick(1);
    const TweenHandle second = tweens.MoveLocal(rig, {5, 0, 0}, 1.0f);
    // A precondition: if the slot were not reused, the checks below would pass without proving
    // anything.
    ASSERT_EQ(first.slot, second.slot);  // the slot was handed out again
    EXPECT_NE(first, second);
    // The slot matches a running tween, so the handle must be told apart by more than its slot.
    EXPECT_FALSE(tweens.Stop(first));
    EXPECT_FALSE(tweens.Elapsed(first).has_value());
    EXPECT_TRUE(tweens.IsTweening(second));
    Tick(4);
    EXPECT_EQ(Where(), glm::vec3(5, 0, 0));
}

TEST_F(TweenFixture, EmptyHandleAnswersNotRunning) {
    const TweenHandle none;
    EXPECT_FALSE(none);
    EXPECT_FALSE(tweens.IsTweening(none));
    EXPECT_FALSE(tweens.Stop(none));
    EXPECT_FALSE(tweens.Elapsed(none).has_value());
    // A slot far beyond those in use must be answered as not running, without reading past the
    // stored tweens.
    EXPECT_FALSE(tweens.IsTweening(TweenHandle{999999, 1}));
}

TEST_F(TweenFixture, BadDurationOrDelayIsReportedAndTheTweenEndsOnTheNextFrame) {
    const float bad[] = {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};
    for (const float seconds : bad) {
        SCOPED_TRACE(seconds);
        LogCapture capture;
        completions = 0;
        // Back to the start for each round, or the slide of the round before would already have
        // put the object at its end.
        rig.transform().SetLocalPosition({0, 0, 0});
        // The same bad number is given as duration and as delay, and each must be reported by its
        // own warning.
        tweens.MoveLocal(rig, {3, 0, 0}, seconds, CountingCompletions(EaseType::Linear, seconds));
        EXPECT_EQ(capture.CountContaining(LogLevel::Warning, "duration"), 1);
        EXPECT_EQ(capture.CountContaining(LogLevel::Warning, "delay"), 1);
        // A single tick has to be enough: neither the bad delay nor the bad duration may hold the
        // slide back, and it still lands on its end and completes.
        Tick(1);
        EXPECT_EQ(Where(), glm::vec3(3, 0, 0));
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenFixture, FailingCallbackIsLoggedOnceAndTheOtherTweensGoOn) {
    LogCapture capture;
    int updates = 0;
    // Throws on its first update, which must end this tween; otherwise each further frame would
    // log the error again.
    tweens.Value(nullptr, 0.0f, 1.0f, 1.0f, [&](float) {
        ++updates;
        throw std::runtime_error("volume source gone");
    });
    // Its completion throws after the last move, so the object still has to reach 4 and the tween
    // still has to be removed.
    tweens.MoveLocal(rig, {4, 0, 0}, 1.0f, TweenOptions{EaseType::Linear, 0.0f, [] {
                                                            throw std::runtime_error("no camera");
                                                        }});
    Tick(5);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(Where(), glm::vec3(4, 0, 0));
    EXPECT_EQ(capture.CountContaining(LogLevel::Error, "volume source gone"), 1);
    EXPECT_EQ(capture.CountContaining(LogLevel::Error, "no camera"), 1);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}
