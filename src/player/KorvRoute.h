#pragma once

#include "platform/scene/Component.h"

namespace KorvProject {

// The ball's route after a kick: a curve through four control points, sampled for the flight.
class KorvRoute : public KorvEngine::Component {
public:
    // Samples the route's curve for the ball's flight.
    void CalculateSegments();
};

}  // namespace KorvProject
