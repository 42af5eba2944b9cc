/*
 * Checks a curve laid through a list of nodes: its positions, directions, orientation and length,
 * and the way back from a distance to a parameter. Most tests run over the shared node sets in
 * kCurves and compare the spline with something worked out apart from it, such as finite
 * differences or a chain of chords. The rest feed it straight lines with known answers, or
 * degenerate input: too few nodes, repeated nodes and a node that is not a number.
 */
#include "platform/motion/Spline.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace KorvEngine;

namespace {

// A tolerance of zero asks for equal components, and a component that is not a number fails at any
// tolerance.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

bool IsFinite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Node sets the curve must handle: a kick route from the foot to the goal that bows right, an
// unevenly spaced one, one that climbs straight up on a stretch, and a sharp zig-zag.
const std::vector<std::vector<glm::vec3>> kCurves = {
    {{0.0f, 0.11f, 0.0f}, {2.0f, 0.5f, 9.0f}, {3.0f, 1.0f, 18.0f}, {0.8f, 1.4f, 27.0f}},
    {{0.0f, 0.0f, 0.0f}, {0.5f, 0.0f, 0.4f}, {6.0f, 2.0f, 20.0f}, {6.5f, 2.0f, 21.0f}},
    {{0.0f, 0.0f, 0.0f}, {0.0f, 5.0f, 0.0f}, {0.0f, 10.0f, 0.0f}, {3.0f, 10.0f, 4.0f}},
    {{0.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 2.0f}, {4.0f, 0.0f, 3.0f}, {0.0f, 0.0f, 4.0f}},
};

// The curve's length measured independently, by a fine chain of straight pieces.
float PolylineLength(const Spline& spline, int pieces = 20000) {
    // Each chord is at most as long as the arc it spans, so apart from rounding the sum comes up
    // to the true length from below as the pieces get finer.
    float length = 0.0f;
    glm::vec3 previous = spline.Position(0.0f);
    for (int i = 1; i <= pieces; ++i) {
        const glm::vec3 next = spline.Position(static_cast<float>(i) / static_cast<float>(pieces));
        length += glm::length(next - previous);
        previous = next;
    }
    return length;
}

}  // namespace

TEST(SplineTest, PassesThroughEveryNodeAtItsShareOfTheParameter) {
    for (const auto& nodes : kCurves) {
        const Spline spline(nodes);
        // Nodes share the parameter evenly however far apart they lie: with four nodes, node 1 is
        // at t = 1/3 and node 2 at t = 2/3.
        const auto last = static_cast<float>(nodes.size() - 1);
        for (size_t i = 0; i < nodes.size(); ++i) {
            SCOPED_TRACE(i);
            ExpectNear(spline.Position(static_cast<float>(i) / last), nodes[i]);
        }
        // The start must be hit exactly, while the end may be off by the default tolerance.
        ExpectNear(spline.Position(0.0f), nodes.front(), 0.0f);
        ExpectNear(spline.Position(1.0f), nodes.back());
    }
}

TEST(SplineTest, ParameterOutsideZeroToOneStaysAtTheEnds) {
    const Spline spline(kCurves[0]);
    ExpectNear(spline.Position(-0.5f), kCurves[0].front(), 0.0f);
    ExpectNear(spline.Position(3.0f), kCurves[0].back());
    // Not a number counts as the start. It fails every ordered comparison, so a plain range check
    // alone may let it through.
    ExpectNear(spline.Position(std::numeric_limits<float>::quiet_NaN()), kCurves[0].front(), 0.0f);
}

TEST(SplineTest, OrientationLooksAlongTheCurveWithWorldUpAsFarAsItCan) {
    for (const auto& nodes : kCurves) {
        const Spline spline(nodes);
        // The range stays more than h away from both ends. Beyond them the position is clamped,
        // and the difference below would span only part of its step.
        for (float t = 0.01f; t < 0.995f; t += 0.0437f) {
            SCOPED_TRACE(t);
            const float h = 1e-3f;
            // A central difference gives the direction from positions alone, so it can judge both
            // Orientation and Tangent.
            const glm::vec3 along = glm::normalize(spline.Position(t + h) - spline.Position(t - h));
            const glm::quat turn = spline.Orientation(t);
            const glm::vec3 forward = turn * glm::vec3(0, 0, 1);
            const glm::vec3 right = turn * glm::vec3(1, 0, 0);
            const glm::vec3 up = turn * glm::vec3(0, 1, 0);
            EXPECT_GT(glm::dot(forward, along), 0.9999f);
            EXPECT_GT(glm::dot(spline.Tangent(t), along), 0.9999f);
            // Up leans to the world up: right stays level, and up never points down.
            EXPECT_NEAR(right.y, 0.0f, 1e-4f);
            EXPECT_GE(up.y, -1e-4f);
        }
    }
}

TEST(SplineTest, EndsLeaveAndReachTheirNodesStraightTowardTheNeighbour) {
    const auto& nodes = kCurves[0];
    const Spline spline(nodes);
    // The end directions depend only on the two outermost nodes on each side; the bow of the curve
    // further in must not turn them.
    EXPECT_GT(glm::dot(spline.Tangent(0.0f), glm::normalize(nodes[1] - nodes[0])), 0.9999f);
    EXPECT_GT(glm::dot(spline.Tangent(1.0f), glm::normalize(nodes[3] - nodes[2])), 0.9999f);
}

TEST(SplineTest, StraightUpStretchKeepsRightAlongWorldX) {
    const Spline spline(std::vector<glm::vec3>{{0, 0, 0}, {0, 4, 0}});
    // Forward is parallel to world up here, so the two cannot define a level right axis by their
    // cross product. The fallback under test is world x.
    const glm::quat turn = spline.Orientation(0.5f);
    ExpectNear(turn * glm::vec3(0, 0, 1), {0, 1, 0});
    ExpectNear(turn * glm::vec3(1, 0, 0), {1, 0, 0});
}

TEST(SplineTest, StraightLineLengthIsTheDistanceAndDistanceMovesEvenly) {
    // Nodes on one line, evenly and unevenly spaced: the curve stays on the line, never doubles
    // back, and a distance along it is that far from the first node.
    const std::vector<std::vector<glm::vec3>> lines = {
        {{1, 2, 3}, {1, 2, 13}},
        {{0, 0, 0}, {0, 0, 5}, {0, 0, 10}, {0, 0, 15}},
        {{0, 0, 0}, {1, 0, 0.5f}, {8, 0, 4}, {10, 0, 5}},
    };
    for (const auto& nodes : lines) {
        const Spline spline(nodes);
        // The nodes run in one direction along the line, so the distance between the outer ones is
        // the whole length.
        const float distance = glm::length(nodes.back() - nodes.front());
        EXPECT_NEAR(spline.Length(), distance, 1e-4f * distance);
        const glm::vec3 direction = glm::normalize(nodes.back() - nodes.front());
        for (float s = 0.0f; s <= distance; s += distance / 13.0f) {
            // Parameter and distance part ways on the uneven line: its length is about 11.18 and
            // node 1 lies at 1.118, so t = 1/3 is reached at 1.118 and not at a third of the
            // length, 3.73.
            ExpectNear(spline.Position(spline.ParameterAtDistance(s)), nodes.front() + direction * s, 1e-3f);
        }
    }
}

TEST(SplineTest, LengthMatchesAFineChainOfStraightPieces) {
    for (const auto& nodes : kCurves) {
        const Spline spline(nodes);
        const float measured = PolylineLength(spline);
        // The tolerance grows with the curve, a ten-thousandth of its length, so long and short
        // node sets are held to the same relative accuracy.
        EXPECT_NEAR(spline.Length(), measured, 1e-4f * measured);
        EXPECT_NEAR(spline.LengthTo(1.0f), spline.Length(), 1e-5f * measured);
        // Exact, since no stretch of the curve lies before the start.
        EXPECT_EQ(spline.LengthTo(0.0f), 0.0f);
    }
}

TEST(SplineTest, ParameterAtDistanceRoundTrips) {
    for (const auto& nodes : kCurves) {
        const Spline spline(nodes);
        const float length = spline.Length();
        for (float t = 0.0f; t <= 1.0f; t += 0.0371f) {
            // This direction needs a length that grows strictly with t, as a stretch where the
            // curve stands still would give many parameters for one distance.
            EXPECT_NEAR(spline.ParameterAtDistance(spline.LengthTo(t)), t, 1e-4f);
        }
        // The way back is checked at even distances too, since even steps in t fall thinly on the
        // long spans and crowd on the short ones.
        for (float s = 0.0f; s <= length; s += length / 29.0f) {
            EXPECT_NEAR(spline.LengthTo(spline.ParameterAtDistance(s)), s, 1e-4f * length);
        }
        // Distances off the curve are clamped: before the start to exactly 0, past the end to 1.
        EXPECT_EQ(spline.ParameterAtDistance(-1.0f), 0.0f);
        EXPECT_NEAR(spline.ParameterAtDistance(length * 2.0f), 1.0f, 1e-6f);
    }
}

TEST(SplineTest, NewNodesReplaceTheCurveAndItsLength) {
    Spline spline(std::vector<glm::vec3>{{0, 0, 0}, {0, 0, 10}});
    ASSERT_NEAR(spline.Length(), 10.0f, 1e-4f);
    EXPECT_TRUE(spline.SetNodes(std::vector<glm::vec3>{{0, 0, 0}, {0, 0, 10}, {0, 0, 20}, {0, 0, 30}}));
    EXPECT_NEAR(spline.Length(), 30.0f, 1e-3f);
    // Only a length table rebuilt from the new nodes gives 0.5 here, as 15 of 30 is half way; on
    // the old curve of length 10 the same distance lies past the end.
    EXPECT_NEAR(spline.ParameterAtDistance(15.0f), 0.5f, 1e-4f);
    ExpectNear(spline.Position(1.0f), {0, 0, 30});
}

TEST(SplineTest, NodeThatIsNotANumberIsRefusedAndTheOldCurveKept) {
    Spline spline(kCurves[0]);
    const float before = spline.Length();
    // Set up before SetNodes so that its warning is caught.
    LogCapture capture;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // One bad node refuses the whole set, including the two good ones around it.
    EXPECT_FALSE(spline.SetNodes(std::vector<glm::vec3>{{0, 0, 0}, {nan, 0, 1}, {0, 0, 2}}));
    EXPECT_EQ(capture.CountContaining(LogLevel::Warning, "not a finite position"), 1);
    EXPECT_EQ(spline.nodes(), kCurves[0]);
    // Compared exactly, because a refused set may not cause even a rounding change in the old
    // curve.
    EXPECT_EQ(spline.Length(), before);
}

TEST(SplineTest, TooFewNodesGiveAPointWithoutLength) {
    struct Case {
        std::vector<glm::vec3> nodes;
        glm::vec3 expected;
    };
    // Without nodes the curve is the origin; with one node it is that node for every parameter.
    const std::vector<Case> cases = {{{}, {0, 0, 0}}, {{{3, 1, 7}}, {3, 1, 7}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nodes.size());
        LogCapture capture;
        Spline spline;
        spline.SetNodes(c.nodes);
        EXPECT_EQ(capture.CountContaining(LogLevel::Warning, "needs two"), 1);
        for (const float t : {0.0f, 0.5f, 1.0f}) {
            EXPECT_EQ(spline.Position(t), c.expected);
            // A point has no direction of its own, so world forward stands in and callers still
            // get a unit vector.
            EXPECT_EQ(spline.Tangent(t), glm::vec3(0, 0, 1));
            ExpectNear(spline.Orientation(t) * glm::vec3(0, 0, 1), {0, 0, 1});
            EXPECT_EQ(spline.LengthTo(t), 0.0f);
        }
        EXPECT_EQ(spline.Length(), 0.0f);
        // With no length to divide by, any distance must map to the start instead of to a quotient
        // by zero.
        EXPECT_EQ(spline.ParameterAtDistance(3.0f), 0.0f);
    }
    // A spline that was never given nodes must answer like one given an empty list.
    const Spline untouched;
    EXPECT_EQ(untouched.Position(0.5f), glm::vec3(0, 0, 0));
}

TEST(SplineTest, RepeatedNodesHoldTheCurveStillWithoutBreakingIt) {
    const glm::vec3 a{0, 0, 0};
    const glm::vec3 b{0, 0, 6};
    // From b to c is (4, 0, 3), which is 5 long; this gives the second length of the first case
    // and its direction (0.8, 0, 0.6).
    const glm::vec3 c{4, 0, 9};
    struct Case {
        std::vector<glm::vec3> nodes;
        float length;
        glm::vec3 tangentAtHalf;
    };
    // With four nodes t = 0.5 is the middle of the second span. In the first case that span runs
    // from b to b, so the curve has no speed there; in the second it is the moving stretch from a
    // to b.
    const std::vector<Case> cases = {
        {{a, b, b, c}, 6.0f + 5.0f, {0.8f, 0, 0.6f}},  // stalled at b: faces the way on to c
        {{a, a, b, b}, 6.0f, {0, 0, 1}},
        {{b, b, b, b}, 0.0f, {0, 0, 1}},  // a single point: world forward
    };
    for (const Case& testCase : cases) {
        const Spline spline(testCase.nodes);
        const auto last = static_cast<float>(testCase.nodes.size() - 1);
        for (size_t i = 0; i < testCase.nodes.size(); ++i) {
            // Repeated nodes still take up their own share of the parameter, so every index keeps
            // its place.
            ExpectNear(spline.Position(static_cast<float>(i) / last), testCase.nodes[i]);
        }
        EXPECT_NEAR(spline.Length(), testCase.length, 1e-3f);
        ExpectNear(spline.Tangent(0.5f), testCase.tangentAtHalf);
        for (float t = 0.0f; t <= 1.0f; t += 0.01f) {
            SCOPED_TRACE(t);
            ASSERT_TRUE(IsFinite(spline.Position(t)));
            // Normalising a zero derivative would give components that are not numbers, so unit
            // length is checked at every step, the stalled ones included.
            ASSERT_NEAR(glm::length(spline.Tangent(t)), 1.0f, 1e-4f);
            const glm::quat turn = spline.Orientation(t);
            ASSERT_TRUE(std::isfinite(turn.w) && std::isfinite(turn.x) && std::isfinite(turn.y) && std::isfinite(turn.z));
            ASSERT_TRUE(std::isfinite(spline.ParameterAtDistance(spline.LengthTo(t))));
        }
    }
}
