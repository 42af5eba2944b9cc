/*
 * Converts between world points, screen pixels and rays for a perspective camera, and builds the
 * matching matrices for the renderer. Points pass through two middle steps: camera space, where z
 * is the depth ahead, and a view offset that runs from -1 to 1 across the picture. The pixel
 * conversions and the projection matrix use the same angle and aspect, so they agree on where a
 * point appears. Setters refuse unusable values and keep the old ones, which lets the conversions
 * divide without checks.
 */
#include "platform/camera/Camera.h"

#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace KorvEngine {
namespace {

// Depths closer to the camera's own plane than this are treated as this far (on their side), so
// a point beside the camera lands far outside the picture instead of at infinity.
constexpr float kSmallestDepth = 1e-6f;

}  // namespace

Camera* Camera::main() {
    const Scene* current = Scene::Current();
    return current != nullptr ? main(*current) : nullptr;
}

// The first match in the scene's object order wins. A tagged object without a usable camera does
// not end the search.
Camera* Camera::main(const Scene& scene) {
    // Looked up every frame by the renderer: the tag is checked first and nothing is allocated.
    for (const auto& object : scene.objects()) {
        if (!object->CompareTag(kMainCameraTag) || !object->activeInHierarchy()) continue;
        Camera* camera = object->GetComponent<Camera>();
        if (camera != nullptr && camera->isActiveAndEnabled()) return camera;
    }
    return nullptr;
}

void Camera::SetFieldOfView(float degrees) {
    // Written as a negated range so that NaN, which fails every comparison, is refused too.
    if (!(degrees > 0.0f && degrees < 180.0f)) {
        Log::Warning("Camera '{}' refuses a field of view of {} degrees; it keeps {}", name(), degrees, _fieldOfView);
        return;
    }
    _fieldOfView = degrees;
}

void Camera::SetNearClipPlane(float distance) { SetClipPlanes(distance, _farClipPlane); }

void Camera::SetFarClipPlane(float distance) { SetClipPlanes(_nearClipPlane, distance); }

// The single-plane setters come through here with the other plane unchanged. From 0.3 and 1000,
// moving to 2000 and 5000 needs this call, because setting near to 2000 first would be refused.
void Camera::SetClipPlanes(float nearDistance, float farDistance) {
    if (!AcceptClipPlanes(nearDistance, farDistance)) return;
    _nearClipPlane = nearDistance;
    _farClipPlane = farDistance;
}

// A rectangle that was set wins; otherwise the size is read from the device on each call, so the
// picture follows a change of screen size.
Device::Rect Camera::pixelRect() const {
    if (_pixelRect) return *_pixelRect;
    if (const Device* device = ScreenDevice()) {
        return {0.0f, 0.0f, static_cast<float>(device->ScreenWidth()), static_cast<float>(device->ScreenHeight())};
    }
    return {0.0f, 0.0f, static_cast<float>(Device::DEFAULT_SCREEN_WIDTH),
            static_cast<float>(Device::DEFAULT_SCREEN_HEIGHT)};
}

void Camera::SetPixelRect(const Device::Rect& rect) {
    // The negated tests also refuse NaN. A positive height keeps aspect from dividing by zero.
    if (!(rect.width > 0.0f) || !(rect.height > 0.0f)) {
        Log::Warning("Camera '{}' refuses a picture of {} x {} pixels; it keeps its rectangle", name(), rect.width,
                     rect.height);
        return;
    }
    _pixelRect = rect;
}

float Camera::aspect() const {
    const Device::Rect rect = pixelRect();
    return rect.width / rect.height;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& worldPoint) const {
    const glm::vec3 local = WorldToCameraSpace(worldPoint);
    // copysign keeps the point on its own side of the camera plane. Only the division uses this
    // adjusted depth; the returned z is the true one.
    const float depth = std::abs(local.z) < kSmallestDepth ? std::copysign(kSmallestDepth, local.z) : local.z;
    // Dividing by the half view size at this depth gives the offset. At 60 degrees the half height
    // is about 0.577 per unit of depth, so a point 5.77 up at depth 10 has offset 1, the top edge.
    const glm::vec2 offset = glm::vec2(local) / (depth * HalfViewAtUnitDepth());
    return {ViewOffsetToPixel(offset), local.z};
}

// Undoes WorldToScreenPoint: the offset times the half view size at this depth gives x and y. At
// depth 0 every pixel gives the camera's own position.
glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screenPoint) const {
    const glm::vec2 offset = PixelToViewOffset(glm::vec2(screenPoint));
    const float depth = screenPoint.z;
    return CameraSpaceToWorld({offset * HalfViewAtUnitDepth() * depth, depth});
}

Ray Camera::ScreenPointToRay(const glm::vec2& pixel) const {
    const glm::vec2 offset = PixelToViewOffset(pixel);
    // With z equal to 1, multiplying by the near distance lands exactly on the near plane. The
    // vector is longer than 1 away from the centre, so the direction is normalised afterwards.
    const glm::vec3 localDirection{offset * HalfViewAtUnitDepth(), 1.0f};
    Ray ray;
    ray.origin = CameraSpaceToWorld(localDirection * _nearClipPlane);
    ray.direction = glm::normalize(transform().rotation() * localDirection);
    return ray;
}

glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform& placement = transform();
    const glm::mat4 cameraToWorld =
        glm::translate(glm::mat4(1.0f), placement.position()) * glm::mat4_cast(placement.rotation());
    // The camera looks along +z but the renderer's eye space looks along -z, so z is flipped last:
    // a point 10 ahead ends at z = -10.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraToWorld);
}

glm::mat4 Camera::projectionMatrix() const {
    return glm::perspectiveRH_NO(glm::radians(_fieldOfView), aspect(), _nearClipPlane, _farClipPlane);
}

glm::vec3 Camera::WorldToCameraSpace(const glm::vec3& worldPoint) const {
    const Transform& placement = transform();
    // The position is taken off before the rotation is undone, the reverse of CameraSpaceToWorld.
    // The object's scale is left out in both.
    return glm::inverse(placement.rotation()) * (worldPoint - placement.position());
}

glm::vec3 Camera::CameraSpaceToWorld(const glm::vec3& cameraPoint) const {
    const Transform& placement = transform();
    return placement.position() + placement.rotation() * cameraPoint;
}

// Half the width and height of the view one unit ahead; multiplied by a depth, they give the half
// size there.
glm::vec2 Camera::HalfViewAtUnitDepth() const {
    const float halfHeight = std::tan(glm::radians(_fieldOfView) * 0.5f);
    return {halfHeight * aspect(), halfHeight};
}

// The left or bottom edge gives -1, the centre 0 and the far edge 1: in a picture 810 wide
// starting at 0, x = 607.5 is 0.75 across and gives 0.5. Pixels outside the picture go beyond that
// range.
glm::vec2 Camera::PixelToViewOffset(const glm::vec2& pixel) const {
    const Device::Rect rect = pixelRect();
    const glm::vec2 fraction = (pixel - glm::vec2(rect.x, rect.y)) / glm::vec2(rect.width, rect.height);
    return fraction * 2.0f - 1.0f;
}

glm::vec2 Camera::ViewOffsetToPixel(const glm::vec2& offset) const {
    const Device::Rect rect = pixelRect();
    return glm::vec2(rect.x, rect.y) + (offset * 0.5f + 0.5f) * glm::vec2(rect.width, rect.height);
}

const Device* Camera::ScreenDevice() const {
    if (_device != nullptr) return _device;
    Engine* engine = Engine::Current();
    // The engine's device applies only to a camera in the engine's own scene; for others the null
    // result makes pixelRect use the default size.
    if (engine != nullptr && &engine->scene() == &scene()) return &engine->device();
    return nullptr;
}

bool Camera::AcceptClipPlanes(float nearDistance, float farDistance) const {
    // NaN fails these comparisons, and a finite far plane beyond near means near is finite as
    // well.
    if (nearDistance > 0.0f && farDistance > nearDistance && std::isfinite(farDistance)) return true;
    Log::Warning("Camera '{}' refuses clip planes at {} and {} (0 < near < far is needed); it keeps {} and {}",
                 name(), nearDistance, farDistance, _nearClipPlane, _farClipPlane);
    return false;
}

}  // namespace KorvEngine
