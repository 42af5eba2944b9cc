#pragma once

#include <glm/glm.hpp>

namespace KorvEngine {

class Canvas;

// The camera that shows the interface: orthographic, one world unit per canvas unit, its origin
// at the canvas centre. It turns screen pixels (origin bottom left) into canvas units and back,
// which is how touches find widgets and how HUD markers are put over things of the 3-D scene.
// It follows the canvas's fit to the screen as the screen changes size.
class UiCamera {
public:
    explicit UiCamera(const Canvas& canvas) : _canvas(canvas) {}

    // The canvas point shown at a screen pixel; pixels beside the canvas (the bars of a screen
    // of another shape) give points beyond its edges.
    glm::vec2 ScreenToCanvas(glm::vec2 pixel) const;
    // The screen pixel that shows a canvas point.
    glm::vec2 CanvasToScreen(glm::vec2 canvasPoint) const;
    // A movement on the screen, in pixels, as a movement on the canvas.
    glm::vec2 ScreenToCanvasMovement(glm::vec2 pixels) const;
    // A movement on the canvas as a movement on the screen, in pixels.
    glm::vec2 CanvasToScreenMovement(glm::vec2 canvasUnits) const;
    // The interface's world point under a screen point: x and y in canvas units, z the screen
    // point's depth (the camera stands at the canvas centre and looks along +z). HUD markers are
    // put over things of the 3-D scene this way.
    glm::vec3 ScreenToWorldPoint(glm::vec3 screenPoint) const;
    // The screen point that shows a world point of the interface: x and y in pixels, z its depth.
    glm::vec3 WorldToScreenPoint(glm::vec3 worldPoint) const;

private:
    const Canvas& _canvas;
};

}  // namespace KorvEngine
