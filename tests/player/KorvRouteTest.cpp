/*
 * Checks how a route object turns control points into evenly spaced curve samples and answers
 * queries along them. Control points enter through SetStraight, or through KickPoints followed by
 * SetOption; the spline keeps them as nodes, and CalculateSegments samples it into positions and
 * orientations. The later queries by parameter read those samples and blend neighbours, so the
 * tests compare them with the sample arrays as well as with the exact curve. The fixture gives
 * each test a fresh scene and route, with a fixed ball and target.
 */
#include "player/KorvRoute.h"

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <vector>

using KorvProject::KorvRoute;

namespace {

// Compares component by component with non-fatal checks, so one failure still reports the other
// axes.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// How far a point lies from the straight line through two points.
float DistanceFromLine(const glm::vec3& from, const glm::vec3& to, const glm::vec3& point) {
    // Normalizing divides by the distance between the two points, so from and to must differ.
    const glm::vec3 direction = glm::normalize(to - from);
    const glm::vec3 offset = point - from;
    // Removing the part of the offset that runs along the line leaves the perpendicular part,
    // whose length is the distance. For a line along z and an offset of (3, 0, 7), the 7 drops out
    // and 3 remains.
    return glm::length(offset - direction * glm::dot(offset, direction));
}

// A route on its own object, as the game scene holds it.
struct KorvRouteTest : ::testing::Test {
    KorvEngine::Scene scene;
    // Members are initialized in declaration order, so the scene has to stay above this reference,
    // which is bound to a component created in it.
    KorvRoute& route = scene.CreateObject("KorvRoute").AddComponent<KorvRoute>();

    // The ball at the foot and a kick target in the goal mouth, 30 units ahead.
    const glm::vec3 ball{2.25f, 0.2f, 1.0f};
    const glm::vec3 target{-1.0f, 1.5f, 31.0f};

    // SetOption also samples the new curve, so tests can read positions right after a kick without
    // calling CalculateSegments.
    void Kick(std::vector<glm::vec2> bends) { route.SetOption(KorvRoute::KickPoints(ball, target, bends)); }
};

}  // namespace

TEST_F(KorvRouteTest, IsSampledOnlyOnceAskedAndFromItsStartingNodes) {
    // The spline has its starting nodes from creation, but the route counts as valid only after
    // sampling.
    EXPECT_FALSE(route.isValid());
    EXPECT_EQ(route.spline.nodes().size(), static_cast<size_t>(KorvRoute::kNodeCount));
    route.CalculateSegments();
    ASSERT_TRUE(route.isValid());
    // The default 32 segments need 33 samples, because both ends are included.
    ASSERT_EQ(route.positions.size(), 33u);
    ASSERT_EQ(route.orientations.size(), 33u);
    for (size_t i = 0; i < route.positions.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectNear(route.positions[i], route.spline.Position(static_cast<float>(i) / 32.0f), 1e-5f);
    }
    ExpectNear(route.positions.front(), route.spline.nodes().front(), 1e-5f);
    ExpectNear(route.positions.back(), route.spline.nodes().back(), 1e-5f);

    // A new segment count takes effect at the next CalculateSegments, which replaces the old
    // samples: 8 segments give 9 positions.
    route.numSegments = 8;
    route.CalculateSegments();
    EXPECT_EQ(route.positions.size(), 9u);
}

TEST_F(KorvRouteTest, AStraightRouteRunsEvenlyFromItsStartToItsEnd) {
    route.SetStraight({0, 0, 120}, {0, 0, 140});
    ASSERT_EQ(route.spline.nodes().size(), 4u);
    // The inner nodes split the 20 units into thirds, at z of about 126.67 and 133.33. This even
    // spacing is why parameter 0.5 lands on the middle, 130.
    ExpectNear(route.spline.nodes()[1], {0, 0, 120.0f + 20.0f / 3.0f}, 1e-4f);
    ExpectNear(route.spline.nodes()[2], {0, 0, 120.0f + 40.0f / 3.0f}, 1e-4f);
    ASSERT_TRUE(route.isValid());
    ExpectNear(route.GetPositionOnRoute(0.0f), {0, 0, 120}, 1e-5f);
    ExpectNear(route.GetPositionOnRoute(0.5f), {0, 0, 130}, 1e-3f);
    ExpectNear(route.GetPositionOnRoute(1.0f), {0, 0, 140}, 1e-5f);
    EXPECT_NEAR(route.GetLength(), 20.0f, 1e-3f);
}

// The kick's control points: ball, two bend points at fractions of the chord pushed along x, target.
TEST_F(KorvRouteTest, KickPointsBendTheChordSidewaysAtTheSampleFractions) {
    struct Case {
        const char* name;
        std::vector<glm::vec2> bends;
        std::vector<glm::vec3> points;
    };
    // At one third of the chord x is 2.25 - 3.25 / 3, about 1.17, and z is 1 + 30 / 3 = 11; the
    // sideways pushes below are added to such points.
    const glm::vec3 third = glm::mix(ball, target, 1.0f / 3.0f);
    const glm::vec3 twoThirds = glm::mix(ball, target, 2.0f / 3.0f);
    // Each bend is a pair of chord fraction and sideways push. Clamping affects the fraction
    // alone: -0.5 becomes 0, and the push of 1 still moves that point from x 2.25 to 3.25. With no
    // bends just the two ends come back, a set that SetOption does not accept.
    const std::vector<Case> cases = {
        {"straight", {{1.0f / 3.0f, 0.0f}, {2.0f / 3.0f, 0.0f}}, {ball, third, twoThirds, target}},
        {"bowed right", {{1.0f / 3.0f, 5.0f}, {2.0f / 3.0f, 2.5f}},
         {ball, third + glm::vec3(5, 0, 0), twoThirds + glm::vec3(2.5f, 0, 0), target}},
        {"bowed left", {{1.0f / 3.0f, -4.0f}, {2.0f / 3.0f, -4.0f}},
         {ball, third - glm::vec3(4, 0, 0), twoThirds - glm::vec3(4, 0, 0), target}},
        {"fractions outside 0…1 are clamped", {{-0.5f, 1.0f}, {1.5f, -1.0f}},
         {ball, ball + glm::vec3(1, 0, 0), target - glm::vec3(1, 0, 0), target}},
        {"no bend samples", {}, {ball, target}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<glm::vec3> points = KorvRoute::KickPoints(ball, target, c.bends);
        // A fatal check, since the loop below indexes both lists with the same counter.
        ASSERT_EQ(points.size(), c.points.size());
        for (size_t i = 0; i < points.size(); ++i) ExpectNear(points[i], c.points[i], 1e-5f);
    }
}

TEST_F(KorvRouteTest, AStraightTrailGivesTheStraightLineFromTheBallToTheTarget) {
    Kick({{1.0f / 3.0f, 0.0f}, {2.0f / 3.0f, 0.0f}});
    ASSERT_EQ(route.positions.size(), 33u);
    for (const glm::vec3& sample : route.positions) EXPECT_LT(DistanceFromLine(ball, target, sample), 1e-4f);
    ExpectNear(route.GetPositionOnRoute(0.0f), ball, 1e-5f);
    ExpectNear(route.GetPositionOnRoute(1.0f), target, 1e-5f);
    // Parameters past 1 are held at the end of the route rather than extrapolated.
    ExpectNear(route.GetPositionOnRoute(3.0f), target, 1e-5f);
    EXPECT_NEAR(route.GetLength(), glm::distance(ball, target), 1e-3f);

    // The ball faces where it flies, all the way.
    const glm::vec3 heading = glm::normalize(target - ball);
    for (float t : {0.0f, 0.3f, 0.77f, 1.0f}) {
        SCOPED_TRACE(t);
        // Turning the local forward axis +z by the orientation gives the direction of flight.
        ExpectNear(route.GetOrientationOnRoute(t) * glm::vec3(0, 0, 1), heading, 1e-4f);
    }
}

TEST_F(KorvRouteTest, ATrailBowedToTheRightBendsTheFlightToTheRightThroughItsBendPoints) {
    Kick({{1.0f / 3.0f, 5.0f}, {2.0f / 3.0f, 5.0f}});
    const std::vector<glm::vec3> points =
        KorvRoute::KickPoints(ball, target, std::vector<glm::vec2>{{1.0f / 3.0f, 5.0f}, {2.0f / 3.0f, 5.0f}});
    ASSERT_EQ(route.spline.nodes().size(), 4u);
    for (size_t i = 0; i < 4; ++i) ExpectNear(route.spline.nodes()[i], points[i], 1e-6f);

    ExpectNear(route.GetPositionOnRoute(0.0f), ball, 1e-5f);
    ExpectNear(route.GetPositionOnRoute(1.0f), target, 1e-5f);
    // The curve passes its bend points at a third and two thirds of its parameter; the route
    // blends between samples there, so it comes within a hair of them.
    ExpectNear(route.GetPositionOnRoute(1.0f / 3.0f), points[1], 0.05f);
    ExpectNear(route.GetPositionOnRoute(2.0f / 3.0f), points[2], 0.05f);
    // Every inner sample lies to the right (+x) of the straight line from the ball to the target.
    const glm::vec3 chord = target - ball;
    // The first and last samples are left out because they sit on the ends of the chord, where the
    // side test gives 0.
    for (size_t i = 1; i + 1 < route.positions.size(); ++i) {
        SCOPED_TRACE(i);
        const glm::vec3 offset = route.positions[i] - ball;
        // The expression is positive to the right of the chord. With chord x -3.25 and z 30, an
        // offset of (5, 0, 0) gives 5 * 30 = 150.
        EXPECT_GT(offset.x * chord.z - offset.z * chord.x, 0.0f);  // seen from above, right of the chord
    }
    EXPECT_GT(route.GetLength(), glm::distance(ball, target));
    // Leaving the foot it heads to the right of the chord.
    const glm::vec3 leaving = route.GetOrientationOnRoute(0.0f) * glm::vec3(0, 0, 1);
    EXPECT_GT(leaving.x, glm::normalize(target - ball).x);
}

TEST_F(KorvRouteTest, BetweenSamplesTheRouteBlendsTheTwoNearest) {
    Kick({{1.0f / 3.0f, 5.0f}, {2.0f / 3.0f, -3.0f}});
    const std::vector<glm::vec3>& p = route.positions;
    // The parameter times 32 gives the sample index and the blend weight: 10.25 / 32 lies a
    // quarter of the way from sample 10 to sample 11.
    ExpectNear(route.GetPositionOnRoute(0.5f / 32.0f), (p[0] + p[1]) * 0.5f, 1e-4f);
    ExpectNear(route.GetPositionOnRoute(10.25f / 32.0f), glm::mix(p[10], p[11], 0.25f), 1e-4f);
    ExpectNear(route.GetPositionOnRoute(31.9f / 32.0f), glm::mix(p[31], p[32], 0.9f), 1e-4f);
    ExpectNear(route.GetPositionOnRoute(-0.2f), p[0], 1e-6f);
    // NaN fails ordinary range comparisons, so it needs its own expectation: it reads as the start
    // of the route.
    ExpectNear(route.GetPositionOnRoute(std::numeric_limits<float>::quiet_NaN()), p[0], 1e-6f);

    const glm::quat blended = route.GetOrientationOnRoute(10.5f / 32.0f);
    EXPECT_NEAR(glm::length(blended), 1.0f, 1e-5f);
    const glm::quat& a = route.orientations[10];
    const glm::quat& b = route.orientations[11];
    // A quaternion and its negative are the same rotation. One of them is flipped when the dot
    // product is negative, so that the blend takes the short way; for the same reason the checks
    // compare the absolute dot product with 1.
    const glm::quat expected = glm::normalize(a * 0.5f + (glm::dot(a, b) < 0.0f ? -b : b) * 0.5f);
    EXPECT_NEAR(std::abs(glm::dot(blended, expected)), 1.0f, 1e-5f);
    EXPECT_NEAR(std::abs(glm::dot(route.GetOrientationOnRoute(2.0f), route.orientations.back())), 1.0f, 1e-6f);
}

TEST_F(KorvRouteTest, ControlPointsItCannotTakeLeaveTheLastRoute) {
    Kick({{1.0f / 3.0f, 5.0f}, {2.0f / 3.0f, 5.0f}});
    const std::vector<glm::vec3> before = route.positions;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    KorvEngine::Log::SetConsoleEnabled(false);
    // Three kinds of refused input: two points, five points, and four points with a NaN
    // coordinate.
    route.SetOption(std::vector<glm::vec3>{ball, target});
    route.SetOption(std::vector<glm::vec3>{ball, ball, target, target, target});
    route.SetOption(std::vector<glm::vec3>{ball, {nan, 0, 10}, {0, 0, 20}, target});
    KorvEngine::Log::SetConsoleEnabled(true);
    // Exact equality, because a refused call must leave the samples untouched, not merely
    // recompute similar ones.
    EXPECT_EQ(route.positions, before);
    ExpectNear(route.GetPositionOnRoute(1.0f), target, 1e-5f);
}
