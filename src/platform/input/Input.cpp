/*
 * Turns a frame's raw pointer samples and key presses into gesture events and key flags. The
 * object registers itself for the scene's input phase for as long as it lives. Each Step gathers
 * the input, sets the key flags, runs the samples through the per-finger state, then raises the
 * drag moves. Movement of a dragging finger is only stored until that last step or a lift, so
 * several moves in one frame give one event.
 */
#include "platform/input/Input.h"

#include "platform/scene/Scene.h"

#include <glm/geometric.hpp>

#include <utility>

namespace KorvEngine {

Input::Input(Scene& scene) : _scene(scene) { _scene.AddFrameSystem(FramePhase::Input, *this); }

Input::~Input() { _scene.RemoveFrameSystem(FramePhase::Input, *this); }

bool Input::GetKeyDown(Key key) const {
    const auto index = static_cast<size_t>(key);
    return index < _keysDown.size() && _keysDown[index];
}

void Input::Step(Scene&, float) {
    CollectFrame();
    ApplyKeys();
    for (const PointerSample& sample : _frame.pointers) HandleSample(sample);
    RaiseFrameMoves();
}

void Input::CollectFrame() {
    // Handlers may push samples while this frame's are handled: those wait for the next frame.
    _frame.pointers.clear();
    _frame.keysDown.clear();
    // After the swap _pushed holds the emptied vectors, so a push from a handler does not touch
    // the list that Step is walking.
    std::swap(_frame, _pushed);
    if (_source) _source->Poll(_frame);
}

void Input::ApplyKeys() {
    _keysDown.fill(false);
    for (Key key : _frame.keysDown) {
        const auto index = static_cast<size_t>(key);
        if (index < _keysDown.size()) _keysDown[index] = true;
    }
}

void Input::HandleSample(const PointerSample& sample) {
    switch (sample.phase) {
        case PointerSample::Phase::Down:
            PutDown(sample.finger, sample.position);
            break;
        case PointerSample::Phase::Move:
            if (auto found = _fingers.find(sample.finger); found != _fingers.end()) {
                MoveTo(sample.finger, found->second, sample.position);
            }
            break;
        case PointerSample::Phase::Up:
            if (_fingers.contains(sample.finger)) Lift(sample.finger, sample.position);
            break;
    }
}

void Input::PutDown(int finger, glm::vec2 position) {
    // Lifted where it was last seen, so the new position does not count as movement of the old
    // touch.
    if (auto held = _fingers.find(finger); held != _fingers.end()) Lift(finger, held->second.position);
    _fingers[finger] = Finger{position, position, position, false};
    onFingerDown.Raise(FingerDownGesture{finger, position});
}

void Input::MoveTo(int finger, Finger& state, glm::vec2 position) {
    state.position = position;
    // For a finger down at (100, 100), a move to (110, 100) is exactly 10 pixels and begins
    // nothing, while (111, 100) begins the drag.
    if (state.dragging || glm::distance(position, state.downAt) <= kDragThreshold) return;
    state.dragging = true;
    state.lastDragEventAt = position;
    onDragBegin.Raise(DragBeginGesture{finger, position, state.downAt});
}

void Input::Lift(int finger, glm::vec2 position) {
    Finger& state = _fingers.at(finger);
    MoveTo(finger, state, position);
    const bool wasDrag = state.dragging;
    if (wasDrag) {
        RaiseMoveIfMoved(finger, state);
        onDragEnd.Raise(DragEndGesture{finger, position});
    }
    // Erased before the event, so that onFingerUp handlers find IsFingerDown false; wasDrag was
    // copied earlier because the state ends here.
    _fingers.erase(finger);
    onFingerUp.Raise(FingerUpGesture{finger, position, wasDrag});
}

void Input::RaiseMoveIfMoved(int finger, Finger& state) {
    if (state.position == state.lastDragEventAt) return;
    const glm::vec2 delta = state.position - state.lastDragEventAt;
    state.lastDragEventAt = state.position;
    onDragMove.Raise(DragMoveGesture{finger, state.position, delta});
}

void Input::RaiseFrameMoves() {
    for (auto& [finger, state] : _fingers) {
        if (state.dragging) RaiseMoveIfMoved(finger, state);
    }
}

}  // namespace KorvEngine
