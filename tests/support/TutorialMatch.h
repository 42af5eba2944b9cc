#pragma once

namespace KorvTest {

// The tutorial match played with taps as a script: both swipes its hints ask for, then a high
// shot into the goal.
inline constexpr const char* kTutorialMatch =
    "at 1 key Space\n"
    "when event ButtonPause swipe left\n"
    "when event ButtonPause swipe right\n"
    "when event PlayerBeginKick drag @Player @Goal+0,40 0.3\n";

}  // namespace KorvTest
