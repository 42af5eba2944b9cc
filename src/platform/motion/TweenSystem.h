#pragma once

#include "platform/motion/Ease.h"
#include "platform/scene/FrameSystem.h"
#include "platform/scene/SceneService.h"
#include "platform/motion/Tween.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace KorvEngine {

class GameObject;
class Scene;

// How a tween runs besides its start, end and duration.
struct TweenOptions {
    // The curve from start to end.
    EaseType ease = EaseType::Linear;
    // Seconds of frame time to wait before moving. A position tween that starts from where its
    // object stands reads that position when the wait ends, not when the tween is made.
    float delay = 0.0f;
    // Runs once, after the last update has put the end value in place.
    std::function<void()> onComplete{};
};

// What stopping a tween does with its completion callback.
enum class TweenStop {
    Silently,       // the callback never runs (the usual stop: a slide interrupted by a fall)
    RunCompletion,  // the callback runs at once, with the value left where it was stopped
};

// The scene's tweens: local-position slides of objects and numbers run from one value to another,
// each with an ease curve, an optional delay and a completion callback. Time is frame time: every
// frame, at FramePhase::Tweens, each tween moves on by that frame's dt, so a 1 s tween ticked
// with dt 0.25 sits exactly at its end value after the 4th tick.
//
// Tweens advance in the order they were started. A tween started from a callback during the
// step (a completion that starts the next slide) first moves on the next frame. Tweens keep
// running on inactive objects; a tween whose object has been destroyed ends silently and never
// touches the object again. Storage is pooled: a steady frame allocates nothing.
class TweenSystem : public SceneService, public FrameSystem {
public:
    explicit TweenSystem(Scene& scene);
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // Slides an object's local position from where it stands to a target over a duration.
    TweenHandle MoveLocal(GameObject& object, const glm::vec3& to, float duration, TweenOptions options = {});
    // Slides an object's local position from a given start to a target over a duration.
    TweenHandle MoveLocal(GameObject& object, const glm::vec3& from, const glm::vec3& to, float duration,
                          TweenOptions options = {});
    // Runs a number from one value to another over a duration, handing every frame's value to
    // onUpdate (a music fade, a score count-up, a camera angle). With an owner, the tween ends
    // silently when the owner is destroyed and StopAll of the owner stops it; owner may be null.
    TweenHandle Value(GameObject* owner, float from, float to, float duration, std::function<void(float)> onUpdate,
                      TweenOptions options = {});

    // Stops a tween where it is now; the object keeps the position it has at that moment and is
    // never moved by this tween again. The completion callback runs only with RunCompletion.
    // False when the handle names no running tween (ended already, or empty).
    bool Stop(TweenHandle handle, TweenStop mode = TweenStop::Silently);
    // Stops, silently, every tween that moves or belongs to the object; answers how many.
    int StopAll(const GameObject& object);

    // Whether the tween is still running or waiting out its delay.
    bool IsTweening(TweenHandle handle) const;
    // Whether any tween moves or belongs to the object.
    bool IsTweening(const GameObject& object) const;
    // Seconds the tween has moved so far (0 while it waits out its delay, never more than its
    // duration); empty once the tween has ended or for an empty handle.
    std::optional<float> Elapsed(TweenHandle handle) const;
    // How many tweens are running or waiting.
    int ActiveCount() const { return _liveCount; }

    // Moves every tween on by one frame of dt seconds (the scene calls this each frame).
    void Step(Scene& scene, float dt) override;

private:
    struct Slot;
    enum class Kind : uint8_t;

    uint32_t Launch(Kind kind, GameObject* object, float duration, TweenOptions options);
    uint32_t TakeFreeSlot();
    void AddChunk();
    Slot& SlotAt(uint32_t index) const;
    const Slot* LiveSlot(TweenHandle handle) const;
    TweenHandle HandleOf(uint32_t index) const;
    void Begin(Slot& slot);
    void Advance(Slot& slot, float dt);
    void Apply(Slot& slot, bool reachedEnd);
    void Retire(Slot& slot);
    void Complete(Slot& slot);
    void ReleaseEnded();
    static bool ObjectGone(const Slot& slot);
    static float CheckedSeconds(float seconds, const char* what);

    Scene& _scene;
    std::vector<std::unique_ptr<Slot[]>> _chunks;  // slots never move, so callbacks run in place
    std::vector<uint32_t> _free;                   // slots ready for a new tween
    std::vector<uint32_t> _order;                  // started tweens, in start order
    int _liveCount = 0;
};

}  // namespace KorvEngine
