/*
 * Checks how the frame times handed to FrameStats become a count, a mean, a worst frame and a
 * one-line summary, also for a run without frames and for frames that report time asleep.
 */
#include "platform/window/FrameStats.h"

#include <gtest/gtest.h>

using namespace KorvEngine;

TEST(FrameStatsTest, CountsAveragesAndKeepsTheWorstFrame) {
    FrameStats stats;
    for (double seconds : {0.010, 0.030, 0.020}) stats.Add(seconds);
    EXPECT_EQ(stats.frames(), 3u);
    EXPECT_DOUBLE_EQ(stats.averageSeconds(), 0.020);
    EXPECT_DOUBLE_EQ(stats.worstSeconds(), 0.030);
    EXPECT_EQ(stats.Summary(), "Frames: 3, average 20.00 ms (50.0 fps), worst 30.00 ms");
}

TEST(FrameStatsTest, ARunWithoutFramesSaysSo) {
    const FrameStats stats;
    EXPECT_EQ(stats.Summary(), "Frames: 0, average 0.00 ms (0.0 fps), worst 0.00 ms");
}

TEST(FrameStatsTest, AWindowHeldToARateSaysHowLongItsFramesSlept) {
    FrameStats stats;
    stats.Add(0.016, 0.012);
    stats.Add(0.018, 0.010);
    EXPECT_DOUBLE_EQ(stats.averageAsleepSeconds(), 0.011);
    // The rate is the inverse of the mean: 1 / 0.017 s gives 58.8 fps.
    EXPECT_EQ(stats.Summary(), "Frames: 2, average 17.00 ms (58.8 fps), worst 18.00 ms, asleep 11.00 ms a frame");
}
