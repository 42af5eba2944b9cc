#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <span>
#include <vector>

namespace KorvEngine {

// A smooth curve through ordered world positions (the kick route uses four): a ball can be
// placed and turned along it, and moved along it at a given speed.
//
// The curve is a centripetal Catmull-Rom spline: between two nodes it bends according to the
// nodes on either side, weighted by the square root of their distances, so unevenly spaced nodes
// give no loops or cusps. At both ends the missing outer node is the reflection of the second
// node through the end node, so the curve leaves its first node heading for the second.
//
// The parameter t runs from 0 at the first node to 1 at the last, and node i of n is passed at
// exactly t = i / (n − 1): each stretch between two nodes gets an equal share of t, whatever its
// length. Arc length is a separate measure: LengthTo and ParameterAtDistance convert between them.
//
// Degenerate curves answer sensibly: with no nodes everything is at the origin, with one node
// everything is at that node; a node repeated in a row holds the curve still on that stretch.
// Where the curve has no direction of its own, Tangent falls back on the nearest direction it
// does have, and on world forward (0, 0, 1) for a curve that is a single point.
class Spline {
public:
    Spline() = default;
    // A curve through the given nodes, in order.
    explicit Spline(std::span<const glm::vec3> nodes);

    // Moves the curve onto new nodes. Nodes that are not finite numbers are refused with a
    // warning and the curve keeps its old nodes; false then.
    bool SetNodes(std::span<const glm::vec3> nodes);
    // The nodes the curve passes through, in order.
    const std::vector<glm::vec3>& nodes() const { return _nodes; }

    // The world position at parameter t (clamped to 0…1).
    glm::vec3 Position(float t) const;
    // The unit direction of travel at parameter t (clamped to 0…1).
    glm::vec3 Tangent(float t) const;
    // A rotation whose forward (+z) points along the curve at t and whose up leans to the world
    // up (0, 1, 0) as far as it can (where the curve runs straight up or down, +x stays world +x).
    glm::quat Orientation(float t) const;

    // The length of the whole curve in world units.
    float Length() const { return _cumulative.empty() ? 0.0f : _cumulative.back(); }
    // The length of the curve from its first node to parameter t (clamped to 0…1).
    float LengthTo(float t) const;
    // The parameter reached after travelling a distance along the curve from its first node
    // (clamped to 0…Length()); together with LengthTo it moves a ball at a steady speed.
    float ParameterAtDistance(float distance) const;

private:
    // One stretch between two nodes as a cubic in u = 0…1: ((a u + b) u + c) u + d.
    struct Segment {
        glm::vec3 a{0.0f};
        glm::vec3 b{0.0f};
        glm::vec3 c{0.0f};
        glm::vec3 d{0.0f};
    };

    void BuildSegments();
    void BuildLengthTable();
    Segment MakeSegment(int index) const;
    int SegmentCount() const { return static_cast<int>(_segments.size()); }
    void Locate(float t, int& segment, float& u) const;
    glm::vec3 Derivative(float t) const;
    float ArcLength(float fromT, float toT) const;
    float TableParameter(int sample) const;
    glm::vec3 FallbackDirection(float t) const;

    std::vector<glm::vec3> _nodes;
    std::vector<Segment> _segments;
    std::vector<float> _cumulative;  // length from the start to each sample of the table
};

}  // namespace KorvEngine
