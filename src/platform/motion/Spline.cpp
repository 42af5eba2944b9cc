#include "platform/motion/Spline.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace KorvEngine {
namespace {

// Entries of the length table for each stretch between two nodes.
constexpr int kSamplesPerSegment = 16;
// Distances and speeds below this (world units) count as none.
constexpr float kTiny = 1e-6f;
// Newton steps when turning a distance into a parameter (it converges in two or three).
constexpr int kParameterIterations = 12;
// Half the parameter step of the finite difference that finds a direction where the curve stalls.
constexpr float kProbeStep = 1e-3f;

// Five-point Gauss-Legendre rule on −1…1: exact for polynomials up to degree nine.
constexpr std::array<float, 5> kGaussNodes = {0.0f, -0.5384693101f, 0.5384693101f, -0.9061798459f, 0.9061798459f};
constexpr std::array<float, 5> kGaussWeights = {0.5688888889f, 0.4786286705f, 0.4786286705f, 0.2369268851f,
                                                0.2369268851f};

float ClampedParameter(float t) { return std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f); }

bool IsFinite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

Spline::Spline(std::span<const glm::vec3> nodes) { SetNodes(nodes); }

bool Spline::SetNodes(std::span<const glm::vec3> nodes) {
    if (!std::all_of(nodes.begin(), nodes.end(), IsFinite)) {
        Log::Warning("A spline was given a node that is not a finite position; it keeps its {} old nodes",
                     _nodes.size());
        return false;
    }
    if (nodes.size() < 2) {
        Log::Warning("A spline was given {} node(s); it needs two to have a direction and a length", nodes.size());
    }
    _nodes.assign(nodes.begin(), nodes.end());
    BuildSegments();
    BuildLengthTable();
    return true;
}

glm::vec3 Spline::Position(float t) const {
    if (_segments.empty()) return _nodes.empty() ? glm::vec3(0.0f) : _nodes.front();
    int index = 0;
    float u = 0.0f;
    Locate(t, index, u);
    const Segment& segment = _segments[static_cast<size_t>(index)];
    return ((segment.a * u + segment.b) * u + segment.c) * u + segment.d;
}

glm::vec3 Spline::Tangent(float t) const {
    const glm::vec3 derivative = Derivative(t);
    const float speed = glm::length(derivative);
    return speed > kTiny ? derivative / speed : FallbackDirection(t);
}

glm::quat Spline::Orientation(float t) const {
    const glm::vec3 forward = Tangent(t);
    glm::vec3 right = glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), forward);
    const float rightLength = glm::length(right);
    right = rightLength > kTiny ? right / rightLength : glm::vec3(1.0f, 0.0f, 0.0f);
    const glm::vec3 up = glm::cross(forward, right);
    return glm::normalize(glm::quat_cast(glm::mat3(right, up, forward)));
}

float Spline::LengthTo(float t) const {
    if (_segments.empty()) return 0.0f;
    t = ClampedParameter(t);
    const int intervals = static_cast<int>(_cumulative.size()) - 1;
    const int sample = std::min(static_cast<int>(t * static_cast<float>(intervals)), intervals - 1);
    return _cumulative[static_cast<size_t>(sample)] + ArcLength(TableParameter(sample), t);
}

float Spline::ParameterAtDistance(float distance) const {
    if (_segments.empty() || std::isnan(distance)) return 0.0f;
    distance = std::clamp(distance, 0.0f, Length());
    // The table entry whose stretch holds the distance (stretches of no length are skipped).
    const auto after = std::upper_bound(_cumulative.begin(), _cumulative.end(), distance);
    const int intervals = static_cast<int>(_cumulative.size()) - 1;
    const int sample = std::clamp(static_cast<int>(after - _cumulative.begin()) - 1, 0, intervals - 1);
    float low = TableParameter(sample);
    float high = TableParameter(sample + 1);
    const float wanted = distance - _cumulative[static_cast<size_t>(sample)];
    const float span = _cumulative[static_cast<size_t>(sample) + 1] - _cumulative[static_cast<size_t>(sample)];
    if (span <= kTiny) return low;

    // Newton's method on the arc length, kept inside the stretch by bisection.
    const float start = low;
    float t = low + (high - low) * (wanted / span);
    for (int i = 0; i < kParameterIterations; ++i) {
        const float error = ArcLength(start, t) - wanted;
        if (std::abs(error) <= kTiny * std::max(1.0f, Length())) break;
        (error > 0.0f ? high : low) = t;
        const float speed = glm::length(Derivative(t));
        const float next = speed > kTiny ? t - error / speed : low;
        t = (next > low && next < high) ? next : 0.5f * (low + high);
    }
    return t;
}

void Spline::BuildSegments() {
    _segments.clear();
    const int count = static_cast<int>(_nodes.size()) - 1;
    for (int i = 0; i < count; ++i) _segments.push_back(MakeSegment(i));
}

void Spline::BuildLengthTable() {
    _cumulative.clear();
    if (_segments.empty()) return;
    const int samples = SegmentCount() * kSamplesPerSegment;
    _cumulative.reserve(static_cast<size_t>(samples) + 1);
    _cumulative.push_back(0.0f);
    for (int i = 0; i < samples; ++i) {
        _cumulative.push_back(_cumulative.back() + ArcLength(TableParameter(i), TableParameter(i + 1)));
    }
}

Spline::Segment Spline::MakeSegment(int index) const {
    const auto at = [this](int i) { return _nodes[static_cast<size_t>(i)]; };
    const int last = static_cast<int>(_nodes.size()) - 1;
    const glm::vec3 p1 = at(index);
    const glm::vec3 p2 = at(index + 1);
    Segment segment;
    segment.d = p1;
    const float span = glm::length(p2 - p1);
    if (span <= kTiny) return segment;  // a repeated node: the curve holds still here

    // Outer nodes that are missing (the ends) or repeated are replaced by reflections, so the
    // curve leaves or reaches the node heading straight along its own stretch.
    glm::vec3 p0 = index > 0 ? at(index - 1) : p1;
    glm::vec3 p3 = index + 1 < last ? at(index + 2) : p2;
    if (glm::length(p1 - p0) <= kTiny) p0 = 2.0f * p1 - p2;
    if (glm::length(p3 - p2) <= kTiny) p3 = 2.0f * p2 - p1;

    // Centripetal knots: each interval is the square root of its chord length.
    const float d0 = std::sqrt(glm::length(p1 - p0));
    const float d1 = std::sqrt(span);
    const float d2 = std::sqrt(glm::length(p3 - p2));
    const glm::vec3 m1 = ((p1 - p0) / d0 - (p2 - p0) / (d0 + d1) + (p2 - p1) / d1) * d1;
    const glm::vec3 m2 = ((p2 - p1) / d1 - (p3 - p1) / (d1 + d2) + (p3 - p2) / d2) * d1;

    // The cubic Hermite stretch from p1 to p2 with those end tangents.
    segment.a = 2.0f * (p1 - p2) + m1 + m2;
    segment.b = 3.0f * (p2 - p1) - 2.0f * m1 - m2;
    segment.c = m1;
    return segment;
}

void Spline::Locate(float t, int& segment, float& u) const {
    const float scaled = ClampedParameter(t) * static_cast<float>(SegmentCount());
    segment = std::min(static_cast<int>(scaled), SegmentCount() - 1);
    u = scaled - static_cast<float>(segment);
}

glm::vec3 Spline::Derivative(float t) const {
    if (_segments.empty()) return glm::vec3(0.0f);
    int index = 0;
    float u = 0.0f;
    Locate(t, index, u);
    const Segment& segment = _segments[static_cast<size_t>(index)];
    const glm::vec3 perStretch = (3.0f * segment.a * u + 2.0f * segment.b) * u + segment.c;
    return perStretch * static_cast<float>(SegmentCount());
}

float Spline::ArcLength(float fromT, float toT) const {
    const float half = 0.5f * (toT - fromT);
    const float middle = 0.5f * (toT + fromT);
    float sum = 0.0f;
    for (size_t i = 0; i < kGaussNodes.size(); ++i) {
        sum += kGaussWeights[i] * glm::length(Derivative(middle + half * kGaussNodes[i]));
    }
    return sum * half;
}

float Spline::TableParameter(int sample) const {
    return static_cast<float>(sample) / static_cast<float>(SegmentCount() * kSamplesPerSegment);
}

glm::vec3 Spline::FallbackDirection(float t) const {
    if (_segments.empty()) return glm::vec3(0.0f, 0.0f, 1.0f);
    // A momentary stall inside a stretch: the direction across it.
    t = ClampedParameter(t);
    const glm::vec3 across = Position(std::min(1.0f, t + kProbeStep)) - Position(std::max(0.0f, t - kProbeStep));
    if (glm::length(across) > kTiny) return glm::normalize(across);
    // A repeated node: the direction of the nearest stretch that moves, the one ahead first.
    int index = 0;
    float u = 0.0f;
    Locate(t, index, u);
    for (int step = 1; step < SegmentCount(); ++step) {
        for (const int candidate : {index + step, index - step}) {
            if (candidate < 0 || candidate >= SegmentCount()) continue;
            const Segment& segment = _segments[static_cast<size_t>(candidate)];
            const glm::vec3 direction = candidate > index ? segment.c : 3.0f * segment.a + 2.0f * segment.b + segment.c;
            if (glm::length(direction) > kTiny) return glm::normalize(direction);
        }
    }
    return glm::vec3(0.0f, 0.0f, 1.0f);
}

}  // namespace KorvEngine
