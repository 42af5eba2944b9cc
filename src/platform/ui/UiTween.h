#pragma once

#include "platform/scene/Component.h"
#include "platform/motion/Ease.h"
#include "platform/core/Event.h"

#include <vector>

namespace KorvEngine {

class GameObject;

// How a UI tween goes on when it reaches its end.
enum class UiTweenStyle {
    Once,      // stops at the end, disables itself and raises onFinished
    Loop,      // starts again from the beginning
    PingPong,  // turns round and runs back, then forward again, for ever
};

// The base of the interface's tween components (scale, position, colour, alpha), the animations
// that templates carry: a pop-up label growing and fading, a banner sliding in, a new-best
// effect. A tween runs from its start value to its end value over its duration, after its delay,
// on an ease curve, in its own Update with the frame time, so only while it is enabled and its
// object active: a disabled tween does not advance, and enabling it plays it on from where it
// stands. Its group number lets a screen start a set of tweens together.
//
// The playhead is a time fraction 0…1; playing forward moves it to 1, playing in reverse to 0.
// ResetToBeginning puts it at the start of the current direction, applies that value at once and
// arms the delay again; PlayForward then plays it. A tween that reached its end stays there:
// playing it forward again finishes at once, so restart it with ResetToBeginning first (or
// Restart).
class UiTween : public Component {
public:
    // Raised when a Once tween reaches its end (after the end value is applied and the tween
    // has disabled itself).
    Event onFinished;

    // Seconds from start to end.
    float duration() const { return _duration; }
    // Changes the length; a negative or non-finite length is refused with a warning.
    void SetDuration(float seconds);
    // Seconds to wait before moving, after each reset.
    float delay() const { return _delay; }
    // Changes the wait; a negative or non-finite wait is refused with a warning.
    void SetDelay(float seconds);
    // The curve from start to end.
    EaseType ease() const { return _ease; }
    // Changes the curve.
    void SetEase(EaseType ease) { _ease = ease; }
    // What happens at the end.
    UiTweenStyle style() const { return _style; }
    // Changes what happens at the end.
    void SetStyle(UiTweenStyle style) { _style = style; }
    // The group number screens start tweens by (0 unless set).
    int tweenGroup() const { return _tweenGroup; }
    // Puts the tween in a group.
    void SetTweenGroup(int group) { _tweenGroup = group; }

    // The playhead: the time fraction 0…1 reached (before easing).
    float factor() const { return _factor; }
    // Whether it plays (or would play, once enabled) towards its end value.
    bool playsForward() const { return _direction > 0.0f; }

    // Plays towards the end value from where the playhead stands (enables the tween).
    void PlayForward();
    // Plays back towards the start value from where the playhead stands (enables the tween).
    void PlayReverse();
    // Puts the playhead at the start of the current direction, applies that value now and arms
    // the delay again; does not enable the tween.
    void ResetToBeginning();
    // Plays the tween forward from its very beginning: its start value at once, then the delay.
    void Restart();

    // Every tween on the object and its descendants, inactive ones included, in hierarchy order.
    static std::vector<UiTween*> FindAll(GameObject& root);
    // Restarts (from the beginning, forward) every tween of a group on the object and its
    // descendants; answers how many.
    static int RestartGroup(GameObject& root, int group);
    // Restarts every tween on the object and its descendants; answers how many.
    static int RestartAll(GameObject& root);

protected:
    // Puts the value at this eased fraction of the way from start to end (may pass 0…1 with an
    // overshooting ease).
    virtual void Apply(float easedFraction) = 0;

    void Update(float dt) override;

private:
    float WaitOutDelay(float dt);
    void Advance(float dt);
    bool ReachedEnd() const;
    void Sample();
    void Finish();

    float _duration = 1.0f;
    float _delay = 0.0f;
    EaseType _ease = EaseType::Linear;
    UiTweenStyle _style = UiTweenStyle::Once;
    int _tweenGroup = 0;
    float _factor = 0.0f;
    float _direction = 1.0f;
    float _delayLeft = 0.0f;
    bool _delayArmed = true;  // the delay still has to be waited out before the next move
};

}  // namespace KorvEngine
