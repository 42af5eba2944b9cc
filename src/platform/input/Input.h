#pragma once

#include "platform/core/Event.h"
#include "platform/scene/FrameSystem.h"
#include "platform/input/FingerMap.h"
#include "platform/input/GestureSource.h"
#include "platform/input/InputEvents.h"
#include "platform/scene/SceneService.h"

#include <array>
#include <vector>

namespace KorvEngine {

class Scene;

// The player's touches and keys as the game reads them: gestures (finger down, drag begin,
// drag move, drag end, finger up) raised in the input phase of a frame, and the keys that
// went down this frame. Reached through scene.GetService<Input>().
//
// Gestures from pointer samples, per finger and independent of the other fingers:
//   - Down raises finger down;
//   - once the finger is more than kDragThreshold pixels from where it went down, drag begin
//     (position: where it is then; start: where it went down);
//   - after that, one drag move per frame in which the finger moved, with the movement since
//     its previous drag event (the first move is measured from the drag-begin position);
//   - Up raises drag end when the finger was dragging (after a last drag move if it moved
//     since), then finger up (wasDrag tells which).
// An Up is also a last movement: it can begin a drag at the moment it ends. A Down of a finger
// that is already down lifts it first; Move and Up of a finger that is not down are ignored.
class Input : public SceneService, public FrameSystem {
public:
    // How far (in pixels) a finger must move from where it went down before a drag begins.
    static constexpr float kDragThreshold = 10.0f;

    explicit Input(Scene& scene);
    ~Input() override;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // Chooses where touches and keys come from (not owned; null for none).
    void SetSource(GestureSource* source) { _source = source; }
    // Where touches and keys come from, or null.
    GestureSource* source() const { return _source; }

    // Hands in a pointer sample directly (tests, the UI); handled in the next input phase,
    // before the source's samples.
    void PushPointer(const PointerSample& sample) { _pushed.pointers.push_back(sample); }
    // Hands in a key that went down; it counts as down in the next input phase.
    void PushKey(Key key) { _pushed.keysDown.push_back(key); }

    // Whether the key went down this frame.
    bool GetKeyDown(Key key) const;
    // Whether the finger is touching the screen now.
    bool IsFingerDown(int finger) const { return _fingers.contains(finger); }

    // A finger touched the screen.
    EventOf<const FingerDownGesture&> onFingerDown;
    // A finger moved past the drag threshold.
    EventOf<const DragBeginGesture&> onDragBegin;
    // A dragging finger moved this frame.
    EventOf<const DragMoveGesture&> onDragMove;
    // A dragging finger was lifted.
    EventOf<const DragEndGesture&> onDragEnd;
    // A finger was lifted.
    EventOf<const FingerUpGesture&> onFingerUp;

    // Turns this frame's samples and keys into gestures and key states (the scene calls it).
    void Step(Scene& scene, float dt) override;

private:
    struct Finger {
        glm::vec2 downAt{0.0f};
        glm::vec2 position{0.0f};
        glm::vec2 lastDragEventAt{0.0f};
        bool dragging = false;
    };

    void CollectFrame();
    void ApplyKeys();
    void HandleSample(const PointerSample& sample);
    void PutDown(int finger, glm::vec2 position);
    void MoveTo(int finger, Finger& state, glm::vec2 position);
    void Lift(int finger, glm::vec2 position);
    void RaiseMoveIfMoved(int finger, Finger& state);
    void RaiseFrameMoves();

    Scene& _scene;
    GestureSource* _source = nullptr;
    InputReport _pushed;
    InputReport _frame;
    FingerMap<Finger> _fingers;  // by finger index: moves are raised in finger order
    std::array<bool, static_cast<size_t>(Key::Count)> _keysDown{};
};

}  // namespace KorvEngine
