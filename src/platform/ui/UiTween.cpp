/*
 * Moves a playhead between 0 and 1 and hands its eased value to the subclass through Apply. Update
 * first spends the frame on the delay; Advance then moves the playhead by the frame's share of the
 * duration, deals with a passed end as the style asks and samples. The play methods set only the
 * direction and the enabled flag, leaving the movement to Update, while a reset also samples at
 * once.
 */
#include "platform/ui/UiTween.h"

#include "platform/scene/GameObject.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace KorvEngine {
namespace {

bool IsUsableSeconds(float seconds) { return std::isfinite(seconds) && seconds >= 0.0f; }

void CollectTweens(GameObject& object, std::vector<UiTween*>& into) {
    for (UiTween* tween : object.GetComponents<UiTween>()) into.push_back(tween);
    const Transform& placement = object.transform();
    for (int i = 0; i < placement.childCount(); ++i) CollectTweens(placement.GetChild(i).gameObject(), into);
}

}  // namespace

void UiTween::SetDuration(float seconds) {
    if (!IsUsableSeconds(seconds)) {
        Log::Warning("{} on '{}' cannot last {} s; it keeps {} s", TypeName(), name(), seconds, _duration);
        return;
    }
    _duration = seconds;
}

void UiTween::SetDelay(float seconds) {
    if (!IsUsableSeconds(seconds)) {
        Log::Warning("{} on '{}' cannot wait {} s; it keeps {} s", TypeName(), name(), seconds, _delay);
        return;
    }
    // A wait already running keeps its remaining time; the new delay counts from the next arming.
    _delay = seconds;
}

void UiTween::PlayForward() {
    _direction = 1.0f;
    SetEnabled(true);
}

void UiTween::PlayReverse() {
    _direction = -1.0f;
    SetEnabled(true);
}

void UiTween::ResetToBeginning() {
    _factor = playsForward() ? 0.0f : 1.0f;
    _delayArmed = true;
    Sample();
}

void UiTween::Restart() {
    // The direction comes before the reset, which would otherwise put a tween last played in
    // reverse at 1 instead of 0.
    _direction = 1.0f;
    ResetToBeginning();
    PlayForward();
}

std::vector<UiTween*> UiTween::FindAll(GameObject& root) {
    std::vector<UiTween*> tweens;
    CollectTweens(root, tweens);
    return tweens;
}

int UiTween::RestartGroup(GameObject& root, int group) {
    int restarted = 0;
    for (UiTween* tween : FindAll(root)) {
        if (tween->tweenGroup() != group) continue;
        tween->Restart();
        ++restarted;
    }
    return restarted;
}

int UiTween::RestartAll(GameObject& root) {
    const std::vector<UiTween*> tweens = FindAll(root);
    for (UiTween* tween : tweens) tween->Restart();
    return static_cast<int>(tweens.size());
}

void UiTween::Update(float dt) {
    const float moving = WaitOutDelay(dt);
    if (_delayLeft > 0.0f) return;
    Advance(moving);
}

// Spends the frame on the delay first; answers the part of the frame left for moving.
float UiTween::WaitOutDelay(float dt) {
    if (_delayArmed) {
        _delayLeft = _delay;
        _delayArmed = false;
    }
    if (_delayLeft <= 0.0f) return dt;
    _delayLeft -= dt;
    if (_delayLeft > 0.0f) return 0.0f;
    // What the delay did not use goes to the movement: with 0.02 s left to wait and a 0.05 s
    // frame, the tween moves for 0.03 s in this same frame.
    const float left = -_delayLeft;
    _delayLeft = 0.0f;
    return left;
}

void UiTween::Advance(float dt) {
    const float step = _duration > 0.0f ? dt / _duration : 2.0f;  // no length: straight to the end
    _factor += _direction * step;
    switch (_style) {
        case UiTweenStyle::Once:
            _factor = std::clamp(_factor, 0.0f, 1.0f);
            break;
        case UiTweenStyle::Loop:
            // Keeps the part beyond the end, so the loop loses no time: 1.25 becomes 0.25, and in
            // reverse -0.25 becomes 0.75.
            if (_factor > 1.0f || _factor < 0.0f) _factor -= std::floor(_factor);
            break;
        case UiTweenStyle::PingPong:
            if (_factor > 1.0f) {
                // The overshoot is reflected: 1.2 becomes 0.8, now running backwards.
                _factor = 1.0f - (_factor - std::floor(_factor));
                _direction = -_direction;
            } else if (_factor < 0.0f) {
                _factor = -_factor;
                _factor -= std::floor(_factor);
                _direction = -_direction;
            }
            break;
    }
    Sample();
    if (_style == UiTweenStyle::Once && ReachedEnd()) Finish();
}

bool UiTween::ReachedEnd() const { return playsForward() ? _factor >= 1.0f : _factor <= 0.0f; }

void UiTween::Sample() { Apply(Ease(_ease, _factor)); }

void UiTween::Finish() {
    // Disabled before the event, so a handler that restarts the tween leaves it enabled.
    SetEnabled(false);
    onFinished.Raise();
}

}  // namespace KorvEngine
