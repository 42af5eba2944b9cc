/*
 * Checks how a measured frame time becomes the step a game frame takes. Clamp is tried alone on
 * fixed times, so long frames need no waiting. Next then reads the real clock, so its second step
 * can only be held to bounds.
 */
#include "platform/window/FrameTimer.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

using namespace KorvEngine;

namespace {

struct StepCase {
    double measured;
    float step;
};
// Names the case in test listings.
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.measured << " s"; }

class FrameStepTest : public ::testing::TestWithParam<StepCase> {};

}  // namespace

TEST_P(FrameStepTest, AMeasuredFrameBecomesAStepTheGameCanTake) {
    EXPECT_FLOAT_EQ(FrameTimer::Clamp(GetParam().measured), GetParam().step);
}

// NaN has a row because every ordered comparison with it is false, so a plain test for zero or
// less would let it through.
INSTANTIATE_TEST_SUITE_P(
    Frames, FrameStepTest,
    ::testing::Values(StepCase{1.0 / 60.0, 1.0f / 60.0f}, StepCase{0.004, 0.004f},  // as measured
                      StepCase{0.1, 0.1f}, StepCase{0.35, FrameTimer::kMaxStep},     // held up: clamped
                      StepCase{30.0, FrameTimer::kMaxStep},                           // a debugger break
                      StepCase{0.0, FrameTimer::kFirstStep},                          // the clock did not move
                      StepCase{-0.01, FrameTimer::kFirstStep},
                      StepCase{std::numeric_limits<double>::quiet_NaN(), FrameTimer::kFirstStep}));

TEST(FrameTimerTest, TheFirstFrameTakesASixtiethThenTheClockIsMeasured) {
    FrameTimer timer;
    EXPECT_FLOAT_EQ(timer.Next(), FrameTimer::kFirstStep);
    const float second = timer.Next();
    EXPECT_GT(second, 0.0f);
    EXPECT_LE(second, FrameTimer::kMaxStep);
    // Zero is allowed here, since two calls in a row may read the same clock value.
    EXPECT_GE(timer.lastFrameSeconds(), 0.0);
}
