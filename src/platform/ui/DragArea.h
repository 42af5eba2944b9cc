#pragma once

#include "platform/scene/Component.h"
#include "platform/core/Event.h"
#include "platform/ui/UiDragHandler.h"

namespace KorvEngine {

// A touch area that passes on the drags begun on it as events (a swipe box of a tutorial, a
// scrolling shop list). It needs a raycast target (an image, possibly see-through) on its object
// or a child to be found by touches, and it is told of drags only while enabled.
class DragArea : public Component, public UiDragHandler {
public:
    // A drag began on the area.
    EventOf<const UiDragEvent&> onBeginDrag;
    // A drag begun on the area moved.
    EventOf<const UiDragEvent&> onDrag;
    // A drag begun on the area ended.
    EventOf<const UiDragEvent&> onEndDrag;

    // Passes the beginning of a drag on.
    void OnBeginDrag(const UiDragEvent& drag) override { onBeginDrag.Raise(drag); }
    // Passes a movement of a drag on.
    void OnDrag(const UiDragEvent& drag) override { onDrag.Raise(drag); }
    // Passes the end of a drag on.
    void OnEndDrag(const UiDragEvent& drag) override { onEndDrag.Raise(drag); }
};

}  // namespace KorvEngine
