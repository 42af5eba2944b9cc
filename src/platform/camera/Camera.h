#pragma once

#include "platform/core/Ray.h"
#include "platform/device/Device.h"
#include "platform/scene/Component.h"

#include <glm/glm.hpp>

#include <optional>
#include <string_view>

namespace KorvEngine {

class Scene;

// A perspective camera that shows the 3-D scene from its object: it looks along the object's
// forward (+z), with the object's +y up and +x to the right of the picture. It turns world points
// into screen pixels (origin bottom left) and back, and casts rays through pixels (what a touch
// on the screen points at). The object's scale does not change the view.
//
// The picture fills a rectangle of the screen in pixels: by default the whole screen of the
// device given to UseDevice, else of the engine's device when the camera's scene is the
// engine's, else a headless screen of 810 × 1440.
class Camera : public Component {
public:
    // The tag that marks the camera the game plays through.
    static constexpr std::string_view kMainCameraTag = "MainCamera";

    // The first enabled camera on an active object tagged "MainCamera" in the current scene;
    // null when there is none (or no current scene).
    static Camera* main();
    // The same look-up in a given scene.
    static Camera* main(const Scene& scene);

    // Vertical opening angle of the view in degrees.
    float fieldOfView() const { return _fieldOfView; }
    // Widens or narrows the view; an angle outside 0…180 degrees (exclusive) is refused with a warning.
    void SetFieldOfView(float degrees);
    // Distance in front of the camera where the picture starts.
    float nearClipPlane() const { return _nearClipPlane; }
    // Moves the start of the picture; it must stay above 0 and below the far plane (else refused with a warning).
    void SetNearClipPlane(float distance);
    // Distance in front of the camera where the picture ends.
    float farClipPlane() const { return _farClipPlane; }
    // Moves the end of the picture; it must stay beyond the near plane (else refused with a warning).
    void SetFarClipPlane(float distance);
    // Sets both clip distances at once; refused with a warning unless 0 < near < far.
    void SetClipPlanes(float nearDistance, float farDistance);

    // The part of the screen the picture fills, in pixels (origin bottom left).
    Device::Rect pixelRect() const;
    // Makes the picture fill this part of the screen; an empty rectangle is refused with a warning.
    void SetPixelRect(const Device::Rect& rect);
    // Makes the picture fill the whole screen again, following its size.
    void UseWholeScreen() { _pixelRect.reset(); }
    // Reads the screen size from this device from now on (not owned; it must outlive the camera).
    void UseDevice(const Device& device) { _device = &device; }
    // Width over height of the picture.
    float aspect() const;

    // The screen pixel that shows a world point: x and y in pixels, z its depth in front of the
    // camera along the forward direction (negative behind the camera).
    glm::vec3 WorldToScreenPoint(const glm::vec3& worldPoint) const;
    // The world point under a screen pixel at a depth in front of the camera (z, as
    // WorldToScreenPoint gives it).
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screenPoint) const;
    // The ray from the camera through a screen pixel (only x and y count): it starts where the
    // picture starts (the near plane) and goes away from the camera, unit direction.
    Ray ScreenPointToRay(const glm::vec2& pixel) const;
    // The same ray for a screen point with a depth; the depth is ignored.
    Ray ScreenPointToRay(const glm::vec3& screenPoint) const { return ScreenPointToRay(glm::vec2(screenPoint)); }

    // Matrix from the world to the renderer's eye space (right-handed: the camera looks along −z).
    glm::mat4 worldToCameraMatrix() const;
    // The renderer's projection from eye space to clip space (OpenGL depth −1…1).
    glm::mat4 projectionMatrix() const;

private:
    glm::vec3 WorldToCameraSpace(const glm::vec3& worldPoint) const;
    glm::vec3 CameraSpaceToWorld(const glm::vec3& cameraPoint) const;
    glm::vec2 HalfViewAtUnitDepth() const;
    glm::vec2 PixelToViewOffset(const glm::vec2& pixel) const;
    glm::vec2 ViewOffsetToPixel(const glm::vec2& offset) const;
    const Device* ScreenDevice() const;
    bool AcceptClipPlanes(float nearDistance, float farDistance) const;

    float _fieldOfView = 60.0f;
    float _nearClipPlane = 0.3f;
    float _farClipPlane = 1000.0f;
    std::optional<Device::Rect> _pixelRect;
    const Device* _device = nullptr;
};

}  // namespace KorvEngine
