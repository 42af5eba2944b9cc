/*
 * Compares squared distances from the eye to this object and switches bodies, calling SetActive
 * only on a body whose state differs. Start runs the same choice once, so the right body shows
 * before the first update.
 */
#include "art/DetailByDistance.h"

#include "platform/camera/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <glm/glm.hpp>

namespace KorvArt {

void DetailByDistance::Choose(const glm::vec3& eye) {
    const glm::vec3 offset = transform().position() - eye;
    const bool far = glm::dot(offset, offset) > _distance * _distance;
    _showingFar = far;
    if (KorvEngine::GameObject* body = _near.get(); body != nullptr && body->activeSelf() == far) body->SetActive(!far);
    if (KorvEngine::GameObject* body = _far.get(); body != nullptr && body->activeSelf() != far) body->SetActive(far);
}

void DetailByDistance::Start() { Update(0.0f); }

void DetailByDistance::Update(float) {
    // Looked up again whenever the reference is empty; without a camera the bodies stay as they
    // are.
    if (!_camera) _camera = KorvEngine::Camera::main(scene());
    if (const KorvEngine::Camera* camera = _camera.get()) Choose(camera->transform().position());
}

}  // namespace KorvArt
