#include "platform/core/Time.h"

#include <gtest/gtest.h>

#include <chrono>

using KorvEngine::Time;

namespace {

// By default the clock counts frame time in ticks of 100 ns, so a run gives the same ticks every
// time; a level load does not set it back.
TEST(TimeTest, TheClockCountsFrameTimeInTicksOfAHundredNanoseconds) {
    Time time;
    EXPECT_EQ(time.ClockTicks(), 0);
    for (int frame = 0; frame < 4; ++frame) time.BeginFrame(0.25f);
    EXPECT_EQ(time.ClockTicks(), 10'000'000);
    time.ResetLevelLoad();
    time.BeginFrame(0.5f);
    EXPECT_EQ(time.ClockTicks(), 15'000'000);
    EXPECT_EQ(Time::SecondsToTicks(1.2), 12'000'000);
}

// In a window the clock is the wall clock: it runs without frames.
TEST(TimeTest, TheRealClockFollowsTheWallClock) {
    Time time;
    time.UseClock(Time::ClockSource::RealTime);
    const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    const int64_t ticks = time.ClockTicks();
    EXPECT_NEAR(static_cast<double>(ticks / 10), static_cast<double>(now), 1e6);  // within a second
    EXPECT_GE(time.ClockTicks(), ticks);
}

}  // namespace
