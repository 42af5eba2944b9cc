/*
 * Multiplies each frame's small turn onto the right of the local rotation, hence about the
 * object's own axes.
 */
#include "art/Spinner.h"

#include "platform/scene/Transform.h"

#include <glm/gtc/quaternion.hpp>

namespace KorvArt {

void Spinner::Update(float dt) {
    const glm::quat turn(glm::radians(_degreesPerSecond * dt));
    transform().SetLocalRotation(transform().localRotation() * turn);
}

}  // namespace KorvArt
