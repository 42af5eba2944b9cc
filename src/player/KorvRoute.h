#pragma once

#include "platform/motion/Spline.h"
#include "platform/scene/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <span>
#include <vector>

namespace KorvProject {

// The ball's route after a kick: a smooth curve from the ball at the foot through two bend
// points to the kick target, sampled at even steps of its parameter so the ball can be placed
// and turned along it every frame of its flight.
class KorvRoute : public KorvEngine::Component {
public:
    // How many control nodes the route's curve has: the ball, two bend points, the target.
    static constexpr int kNodeCount = 4;

    // The curve through the four control nodes, in order (starts as a straight run along +z).
    KorvEngine::Spline spline;
    // How many even steps of the curve's parameter are sampled.
    int numSegments = 32;
    // The curve's world position at each sample, numSegments + 1 of them after a sampling.
    std::vector<glm::vec3> positions;
    // The curve's orientation at each sample (forward along the direction of travel).
    std::vector<glm::quat> orientations;

    KorvRoute();

    // Whether the route has been sampled at least once.
    bool isValid() const { return !positions.empty(); }

    // The kick's control points: the ball's position, then for each bend sample (t, h) the point
    // at fraction t (clamped to 0…1) of the way from the ball to the target pushed h sideways
    // along world x, then the target.
    static std::vector<glm::vec3> KickPoints(const glm::vec3& ballPosition, const glm::vec3& target,
                                             std::span<const glm::vec2> bends);
    // Moves the route's nodes onto the kick's control points and samples it again; anything but
    // four finite points is refused with a warning and the last route is kept.
    void SetOption(std::span<const glm::vec3> points);
    // Lays the route as a straight shot from one point to another and samples it (where the
    // route lies in the scene before the first kick).
    void SetStraight(const glm::vec3& from, const glm::vec3& to);
    // Samples the curve through its current nodes.
    void CalculateSegments();
    // The point of the route at fraction t of the samples (t ≥ 1: the route's end).
    glm::vec3 GetPositionOnRoute(float t) const;
    // The ball's orientation on the route at fraction t (t ≥ 1: the orientation at the end).
    glm::quat GetOrientationOnRoute(float t) const;
    // The length of the curve through the current nodes, in world units.
    float GetLength() const;

private:
    // Which pair of samples t falls between and how far from the first it lies.
    struct Blend {
        size_t index = 0;
        float weight = 0.0f;
    };

    int SampleSteps() const;
    Blend BlendAt(float t) const;
    static glm::quat LinearBlend(const glm::quat& from, const glm::quat& to, float weight);
};

}  // namespace KorvProject
