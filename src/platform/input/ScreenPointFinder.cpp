/*
 * Resolves a name by one of two routes: an object with a rect goes through the canvas's camera,
 * any other through the main camera. Every way out fills either the pixel or the problem text, so
 * a caller need test only the pixel.
 */
#include "platform/input/ScreenPointFinder.h"

#include "platform/camera/Camera.h"
#include "platform/core/QuotedText.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <spdlog/fmt/fmt.h>

namespace KorvEngine {
namespace {

// Where a 3-D object is aimed at: the middle of its collider, or its position.
glm::vec3 AimPoint(const GameObject& object) {
    if (const Collider* collider = object.GetComponent<Collider>()) {
        // The collider's centre is relative to its object, so the transform carries it into the
        // world.
        return object.transform().TransformPoint(collider->center());
    }
    return object.transform().position();
}

}  // namespace

ScreenPointFinder::Answer ScreenPointFinder::Find(std::string_view objectName) const {
    const GameObject* object = _scene.Find(objectName);
    if (object == nullptr) return {std::nullopt, fmt::format("no active object is named '{}'", QuotedText(objectName))};
    if (const RectTransform* rect = object->GetComponent<RectTransform>()) {
        return {_scene.GetService<Canvas>().camera().CanvasToScreen(rect->WorldRect().center()), {}};
    }
    const Camera* camera = Camera::main(_scene);
    if (camera == nullptr) {
        return {std::nullopt, fmt::format("there is no main camera to see '{}' through", QuotedText(objectName))};
    }
    const glm::vec3 screen = camera->WorldToScreenPoint(AimPoint(*object));
    // Depth is tested before z is dropped, since x and y mean nothing for a point behind the
    // camera.
    if (screen.z <= 0.0f) return {std::nullopt, fmt::format("'{}' is behind the main camera", QuotedText(objectName))};
    return {glm::vec2(screen), {}};
}

}  // namespace KorvEngine
