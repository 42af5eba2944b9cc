#pragma once

#include "platform/scene/Component.h"

#include <glm/glm.hpp>

namespace KorvArt {

// Carries its object round a level circle, bobbing up and down twice a lap (a spark flying
// loops so its trail shows).
class OrbitMover : public KorvEngine::Component {
public:
    OrbitMover(glm::vec3 centre, float radius, float secondsPerLap, float bob)
        : _centre(centre), _radius(radius), _secondsPerLap(secondsPerLap), _bob(bob) {}

    // Where on the loop the object is at this many seconds into its run.
    glm::vec3 PositionAt(float seconds) const;

protected:
    void Awake() override;
    void Update(float dt) override;

private:
    glm::vec3 _centre;
    float _radius;
    float _secondsPerLap;
    float _bob;
    float _elapsed = 0.0f;
};

}  // namespace KorvArt
