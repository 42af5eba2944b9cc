#pragma once

#include <glm/glm.hpp>

namespace KorvEngine {

// One step of a drag as a widget sees it: where the finger is and how far it moved since the
// previous notice of this drag, in screen pixels (origin bottom left) and in canvas units.
struct UiDragEvent {
    int finger = 0;
    glm::vec2 position{0.0f};        // screen pixels
    glm::vec2 delta{0.0f};           // screen pixels since the previous notice
    glm::vec2 canvasPosition{0.0f};  // canvas units
    glm::vec2 canvasDelta{0.0f};     // canvas units since the previous notice
};

// What a component of the interface implements to be told of drags that begin on it (a slider,
// a scrolling list, a swipe box). The receiver is the nearest active, enabled handler at or above
// the topmost raycast target where the finger went down; it gets the drag's notices while it
// stays active and enabled, and a finger whose drag it took makes no click.
class UiDragHandler {
public:
    virtual ~UiDragHandler() = default;

    // The drag began; its movement is the way from where the finger went down to where it is.
    virtual void OnBeginDrag(const UiDragEvent& drag) { (void)drag; }
    // The finger moved during the drag.
    virtual void OnDrag(const UiDragEvent& drag) { (void)drag; }
    // The finger was lifted; no movement.
    virtual void OnEndDrag(const UiDragEvent& drag) { (void)drag; }
};

}  // namespace KorvEngine
