#include "platform/window/FramePacer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

using namespace KorvEngine;
using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

namespace {

constexpr Clock::duration PeriodOf(int rate) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
}

// A window loop on a made-up clock: each frame takes `frame` from its start to its picture
// shown (the work, and the wait for the screen when vsync holds), then sleeps as the pacer says.
struct Loop {
    explicit Loop(FramePacer paced) : pacer(paced) {}

    FramePacer pacer;
    Clock::time_point now{};
    std::vector<Clock::time_point> starts;
    std::vector<Clock::duration> sleeps;

    void Run(int frames, Clock::duration frame) {
        for (int i = 0; i < frames; ++i) RunFrame(frame);
    }
    void RunFrame(Clock::duration frame) {
        starts.push_back(now);
        now += frame;
        const Clock::duration sleep = pacer.EndFrame(now);
        sleeps.push_back(sleep);
        now += sleep;
    }
    // The time from one frame's start to the next, averaged over the last frames.
    Clock::duration RecentInterval(int frames = 20) const {
        return (starts.back() - starts[starts.size() - 1 - static_cast<size_t>(frames)]) / frames;
    }
};

struct PaceCase {
    std::string name;
    int rate;
    bool vsync;               // as the driver says
    Clock::duration frame;    // one frame without sleeping
    bool sleeping;            // whether the pacer ends up sleeping
    Clock::duration interval; // from one frame's start to the next, in the end
};
// Names the case in test listings.
void PrintTo(const PaceCase& c, std::ostream* os) { *os << c.name; }

class FramePacingTest : public ::testing::TestWithParam<PaceCase> {};

}  // namespace

TEST_P(FramePacingTest, HoldsTheFramesToTheRateWhereTheScreenDoesNot) {
    const PaceCase& pace = GetParam();
    Loop loop(FramePacer(pace.rate, pace.vsync));
    loop.Run(200, pace.frame);
    EXPECT_EQ(loop.pacer.sleeping(), pace.sleeping);
    EXPECT_EQ(loop.RecentInterval(), pace.interval);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FramePacingTest,
    ::testing::Values(
        PaceCase{"uncapped", 0, false, 2ms, false, 2ms},
        PaceCase{"no vsync: held to 60 by sleeping", 60, false, 2ms, true, PeriodOf(60)},
        PaceCase{"vsync holds 60 Hz: no sleeping", 60, true, PeriodOf(60), false, PeriodOf(60)},
        PaceCase{"vsync granted but not holding", 60, true, 2ms, true, PeriodOf(60)},
        PaceCase{"144 asked, vsync holds at 60 Hz", 144, true, PeriodOf(60), false, PeriodOf(60)},
        PaceCase{"30 asked, vsync holds at 60 Hz", 30, true, PeriodOf(60), true, PeriodOf(30)},
        PaceCase{"frames slower than the rate never wait", 60, false, 25ms, true, 25ms}));

TEST(FramePacerTest, FramesAreDueAtASteadyBeatFromTheFirst) {
    Loop loop(FramePacer(60, false));
    loop.RunFrame(1ms);
    loop.RunFrame(5ms);
    loop.RunFrame(3ms);
    EXPECT_EQ(loop.sleeps[0], Clock::duration::zero());  // the beat starts where the first frame ends
    EXPECT_EQ(loop.starts[2] - loop.starts[1], PeriodOf(60));
    EXPECT_EQ(loop.now - loop.starts[1], 2 * PeriodOf(60));
}

TEST(FramePacerTest, ALateFrameStartsTheNextAtOnceWithoutABurstToCatchUp) {
    Loop loop(FramePacer(60, false));
    loop.Run(10, 2ms);
    loop.RunFrame(50ms);  // three frames' time
    EXPECT_EQ(loop.sleeps.back(), Clock::duration::zero());
    loop.Run(5, 2ms);
    for (size_t i = loop.sleeps.size() - 5; i < loop.sleeps.size(); ++i) {
        EXPECT_EQ(loop.sleeps[i], PeriodOf(60) - 2ms) << "frame " << i;
    }
}

TEST(FramePacerTest, VsyncIsTrustedUntilFramesComeTooFast) {
    Loop loop(FramePacer(60, true));
    loop.Run(100, PeriodOf(60));  // the swap waits for the screen
    EXPECT_FALSE(loop.pacer.sleeping());
    loop.Run(FramePacer::kCheckFrames + 1, 1ms);  // moved to a screen that does not wait
    EXPECT_TRUE(loop.pacer.sleeping());
    loop.Run(30, 1ms);
    EXPECT_EQ(loop.RecentInterval(), PeriodOf(60));
}

TEST(FramePacerTest, TheRateIsTheOneAskedForElseTheScreensElseSixty) {
    EXPECT_EQ(FramePacer::RateFor(std::nullopt, 0), FramePacer::kDefaultRate);
    EXPECT_EQ(FramePacer::RateFor(std::nullopt, 144), 144);
    EXPECT_EQ(FramePacer::RateFor(30, 144), 30);
    EXPECT_EQ(FramePacer::RateFor(0, 60), 0);
}
