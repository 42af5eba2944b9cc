#pragma once

#include "platform/ui/UiRect.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

namespace KorvTest {

// Canvas points and rects agree to a thousandth of a canvas unit.
inline void ExpectNear(glm::vec2 actual, glm::vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

inline void ExpectNear(const KorvEngine::UiRect& actual, const KorvEngine::UiRect& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

}  // namespace KorvTest
