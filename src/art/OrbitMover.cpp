/*
 * Derives the position purely from the elapsed seconds, so Awake's start and Update's steps lie on
 * one path.
 */
#include "art/OrbitMover.h"

#include "platform/scene/Transform.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace KorvArt {

glm::vec3 OrbitMover::PositionAt(float seconds) const {
    // A lap time of zero or below holds the object at angle 0.
    const float lap = _secondsPerLap > 0.0f ? seconds / _secondsPerLap : 0.0f;
    const float angle = lap * glm::two_pi<float>();
    return _centre + glm::vec3(std::cos(angle) * _radius, std::sin(angle * 2.0f) * _bob, std::sin(angle) * _radius);
}

void OrbitMover::Awake() { transform().SetPosition(PositionAt(0.0f)); }

void OrbitMover::Update(float dt) {
    _elapsed += dt;
    transform().SetPosition(PositionAt(_elapsed));
}

}  // namespace KorvArt
