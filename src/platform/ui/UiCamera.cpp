/*
 * Converts between screen pixels and canvas units, reading the canvas's rect and scale on each
 * call so that no stale fit is used.
 */
#include "platform/ui/UiCamera.h"

#include "platform/ui/Canvas.h"

namespace KorvEngine {

glm::vec2 UiCamera::ScreenToCanvas(glm::vec2 pixel) const {
    // Subtracting the centre makes it the origin: with the centre at (960, 540) and 2 pixels per
    // unit, pixel (1160, 540) becomes (100, 0).
    return ScreenToCanvasMovement(pixel - _canvas.PixelRect().center());
}

glm::vec2 UiCamera::CanvasToScreen(glm::vec2 canvasPoint) const {
    return _canvas.PixelRect().center() + CanvasToScreenMovement(canvasPoint);
}

glm::vec2 UiCamera::ScreenToCanvasMovement(glm::vec2 pixels) const { return pixels / _canvas.PixelsPerUnit(); }

glm::vec2 UiCamera::CanvasToScreenMovement(glm::vec2 canvasUnits) const {
    return canvasUnits * _canvas.PixelsPerUnit();
}

glm::vec3 UiCamera::ScreenToWorldPoint(glm::vec3 screenPoint) const {
    return {ScreenToCanvas(glm::vec2(screenPoint)), screenPoint.z};
}

glm::vec3 UiCamera::WorldToScreenPoint(glm::vec3 worldPoint) const {
    return {CanvasToScreen(glm::vec2(worldPoint)), worldPoint.z};
}

}  // namespace KorvEngine
