/*
 * Casts a camera ray through a screen point onto one given collider.
 */
#include "player/KickTarget.h"

#include "platform/camera/Camera.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RaycastHit.h"

namespace KorvProject {

glm::vec3 KickTarget::UnderScreenPoint(const KorvEngine::Camera* camera, const KorvEngine::Collider* surface,
                                       glm::vec2 screenPoint) {
    if (camera == nullptr || surface == nullptr) return glm::vec3(0.0f);
    KorvEngine::RaycastHit hit;
    // Only this surface is tested, so nothing standing in front of it can block the aim.
    if (!surface->Raycast(camera->ScreenPointToRay(screenPoint), hit, kReach)) return glm::vec3(0.0f);
    return hit.point;
}

}  // namespace KorvProject
