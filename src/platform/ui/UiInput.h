#pragma once

#include "platform/core/Event.h"
#include "platform/input/FingerMap.h"
#include "platform/input/InputEvents.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneService.h"
#include "platform/ui/UiDragHandler.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace KorvEngine {

class Component;
class GameObject;
class Input;
class Scene;
class TouchBlocker;
class UiGraphic;

// How the interface takes touches: which widget a finger lands on, clicks, drags handed to
// widgets, and the hovered and selected UI objects the game reads. Reached through
// scene.GetService<UiInput>(); it listens to the scene's Input gestures from the moment it is
// made (the first image, label or touch blocker makes it), and its gesture handlers can be
// called directly as well.
//
// - A touch lands on the topmost raycast target under the finger: an active, enabled image or
//   label whose raycast flag is on and whose world rect holds the point. Of two targets, the one
//   under a top rect of higher sort order is on top; then the one drawn later: a later sibling,
//   or a child over its parent.
// - While a touch blocker is active, every touch lands on it instead, wherever it is.
// - The hovered object is what the latest finger that is still down landed on when it went
//   down (the blocker while one is active), or null; swipes that begin on a button see it set.
// - A click is a finger going down and coming up over the same click handler (a button, a
//   toggle: the nearest one at or above the target), unless a widget took the finger's drag;
//   the handler's object becomes the selected object before the handler runs.
// - A drag goes to the nearest drag handler at or above the target where the finger went down.
class UiInput : public SceneService {
public:
    // Made by scene.GetService<UiInput>(): starts listening to the scene's Input.
    explicit UiInput(Scene& scene);
    ~UiInput() override;
    UiInput(const UiInput&) = delete;
    UiInput& operator=(const UiInput&) = delete;

    // A finger went down: it presses what it lands on.
    void HandleFingerDown(const FingerDownGesture& gesture);
    // A finger began to drag: the widget under where it went down is told.
    void HandleDragBegin(const DragBeginGesture& gesture);
    // A dragging finger moved: its widget is told how far.
    void HandleDragMove(const DragMoveGesture& gesture);
    // A dragging finger was lifted: its widget is told the drag ended.
    void HandleDragEnd(const DragEndGesture& gesture);
    // A finger was lifted: a click when it comes up over the button it pressed.
    void HandleFingerUp(const FingerUpGesture& gesture);

    // What a touch at this screen pixel lands on: an active touch blocker, else the topmost
    // raycast target, else null.
    GameObject* Raycast(glm::vec2 screenPixel) const;
    // The UI object a finger that is down landed on (the touch blocker while one is active),
    // or null when no finger is down over the interface.
    GameObject* HoveredObject() const;
    // The object of the last click, or null before any click or once it has been destroyed.
    GameObject* SelectedObject() const { return _selected.get(); }
    // The name of the object of the last click (empty before any click), kept after it is gone.
    const std::string& SelectedObjectName() const { return _selectedName; }
    // The touch blocker that is active now, or null.
    TouchBlocker* ActiveBlocker() const;

private:
    friend class UiGraphic;
    friend class TouchBlocker;

    // What one finger pressed when it went down.
    struct Press {
        Ref<GameObject> target;        // the raycast target it landed on
        Ref<Component> clickHandler;   // the button or toggle that a release over it clicks
        Ref<Component> dragHandler;    // the widget its drag goes to
        bool dragTaken = false;        // a widget took its drag: the release is no click
        uint64_t sequence = 0;         // the order fingers went down in
    };
    using DragNotice = void (UiDragHandler::*)(const UiDragEvent&);

    void AddGraphic(UiGraphic& graphic);
    void RemoveGraphic(UiGraphic& graphic);
    void AddBlocker(TouchBlocker& blocker);
    void RemoveBlocker(TouchBlocker& blocker);

    Press& PressOf(int finger);
    GameObject* TopmostTarget(glm::vec2 screenPixel) const;
    static Component* ClickHandlerAt(GameObject* target);
    static Component* DragHandlerAt(GameObject* target);
    UiDragEvent DragEvent(int finger, glm::vec2 position, glm::vec2 delta) const;
    void Notify(Press& press, DragNotice notice, std::string_view noticeName, const UiDragEvent& drag);
    void Click(Component& handler);

    Scene& _scene;
    Input& _input;
    EventHandle _fingerDownSubscription;
    EventHandle _dragBeginSubscription;
    EventHandle _dragMoveSubscription;
    EventHandle _dragEndSubscription;
    EventHandle _fingerUpSubscription;
    std::vector<UiGraphic*> _graphics;     // active and enabled
    std::vector<TouchBlocker*> _blockers;  // active and enabled, oldest first
    FingerMap<Press> _presses;             // fingers that are down
    uint64_t _pressCount = 0;
    Ref<GameObject> _selected;
    std::string _selectedName;
};

}  // namespace KorvEngine
