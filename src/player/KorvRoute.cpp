/*
 * Turns a kick's control points into a table of positions and orientations and answers lookups by
 * blending between neighbouring entries. New points go to the spline first, and once it has
 * accepted them the curve is sampled afresh, so the tables follow the nodes that were set. Both
 * lookups share one index-and-weight calculation and ask the spline directly while the tables are
 * empty. Changing numSegments has no effect on the tables until the next sampling.
 */
#include "player/KorvRoute.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace KorvProject {

namespace {

// Where the route lies before the first kick: a straight run along the pitch.
const std::array<glm::vec3, KorvRoute::kNodeCount> kStartNodes{
    glm::vec3(0.0f, 0.0f, 0.0f), glm::vec3(0.0f, 0.0f, 10.0f), glm::vec3(0.0f, 0.0f, 20.0f),
    glm::vec3(0.0f, 0.0f, 30.0f)};

}  // namespace

KorvRoute::KorvRoute() : spline(kStartNodes) {}

std::vector<glm::vec3> KorvRoute::KickPoints(const glm::vec3& ballPosition, const glm::vec3& target,
                                             std::span<const glm::vec2> bends) {
    std::vector<glm::vec3> points;
    points.reserve(bends.size() + 2);
    points.push_back(ballPosition);
    for (const glm::vec2& bend : bends) {
        const float t = std::clamp(bend.x, 0.0f, 1.0f);
        // With the ball at (0, 0, 0), the target at (0, 0, 30) and a bend of (0.5, 2) the point is
        // (2, 0, 15).
        points.push_back(glm::mix(ballPosition, target, t) + glm::vec3(bend.y, 0.0f, 0.0f));
    }
    points.push_back(target);
    return points;
}

void KorvRoute::SetOption(std::span<const glm::vec3> points) {
    if (points.size() != static_cast<size_t>(kNodeCount)) {
        KorvEngine::Log::Warning("The kick route needs {} control points, not {}; the last route is kept", kNodeCount,
                                 points.size());
        return;
    }
    if (!spline.SetNodes(points)) return;
    CalculateSegments();
}

void KorvRoute::SetStraight(const glm::vec3& from, const glm::vec3& to) {
    // Two bends plus the two ends make the four nodes SetOption demands; thirds space them evenly,
    // so a run from z 0 to 30 gets nodes at 0, 10, 20 and 30.
    constexpr std::array<glm::vec2, 2> kNoBend{glm::vec2(1.0f / 3.0f, 0.0f), glm::vec2(2.0f / 3.0f, 0.0f)};
    SetOption(KickPoints(from, to, kNoBend));
}

void KorvRoute::CalculateSegments() {
    const int steps = SampleSteps();
    // One more sample than steps, so both ends of the curve are stored: 32 steps give 33 samples,
    // and sample 8 lies at t = 0.25.
    positions.assign(static_cast<size_t>(steps) + 1, glm::vec3(0.0f));
    orientations.assign(static_cast<size_t>(steps) + 1, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        positions[static_cast<size_t>(i)] = spline.Position(t);
        orientations[static_cast<size_t>(i)] = spline.Orientation(t);
    }
}

glm::vec3 KorvRoute::GetPositionOnRoute(float t) const {
    if (!isValid()) return spline.Position(t);
    if (t >= 1.0f) return positions.back();
    const Blend blend = BlendAt(t);
    return glm::mix(positions[blend.index], positions[blend.index + 1], blend.weight);
}

glm::quat KorvRoute::GetOrientationOnRoute(float t) const {
    if (orientations.empty()) return spline.Orientation(t);
    if (t >= 1.0f) return orientations.back();
    const Blend blend = BlendAt(t);
    return LinearBlend(orientations[blend.index], orientations[blend.index + 1], blend.weight);
}

float KorvRoute::GetLength() const { return spline.Length(); }

int KorvRoute::SampleSteps() const { return std::max(numSegments, 1); }

KorvRoute::Blend KorvRoute::BlendAt(float t) const {
    // Samples taken with another numSegments than today's still blend within what was taken.
    const size_t last = positions.size() - 1;
    // The negated test also sends a NaN t to the first sample.
    if (last == 0 || !(t > 0.0f)) return {};
    const float f = static_cast<float>(last) * t;
    // With 33 samples t = 0.4 gives f = 12.8, so index 12 and weight 0.8. The cap at last - 1
    // keeps index + 1 inside the table even if f rounds up to last.
    const size_t index = std::min(static_cast<size_t>(f), last - 1);
    return {index, std::clamp(f - static_cast<float>(index), 0.0f, 1.0f)};
}

glm::quat KorvRoute::LinearBlend(const glm::quat& from, const glm::quat& to, float weight) {
    // q and −q are the same turn: blend towards the one on from's side.
    const glm::quat near = glm::dot(from, to) < 0.0f ? -to : to;
    // A weighted sum of two unit quaternions is shorter than one, so it is scaled back to unit
    // length below.
    const glm::quat blended = from * (1.0f - weight) + near * weight;
    const float length = glm::length(blended);
    return length > 0.0f ? blended / length : from;
}

}  // namespace KorvProject
