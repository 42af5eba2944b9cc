#pragma once

#include "platform/scene/Component.h"

#include <glm/glm.hpp>

namespace KorvArt {

// Turns its object steadily about its own axes (a showpiece on a turntable).
class Spinner : public KorvEngine::Component {
public:
    explicit Spinner(glm::vec3 degreesPerSecond = {0.0f, 45.0f, 0.0f}) : _degreesPerSecond(degreesPerSecond) {}

    // How fast it turns about x, y and z, in degrees a second.
    glm::vec3 degreesPerSecond() const { return _degreesPerSecond; }

protected:
    void Update(float dt) override;

private:
    glm::vec3 _degreesPerSecond;
};

}  // namespace KorvArt
