/*
 * Guards the values game code sets on a playing clip, so that the speed stays finite and not
 * negative and the playhead stays within the clip. The clip pointer must not be null, as the
 * accessors read through it unchecked; the motion may be.
 */
#include "platform/animation/AnimationState.h"

#include "platform/core/Log.h"

#include <cmath>
#include <utility>

namespace KorvEngine {

AnimationState::AnimationState(std::shared_ptr<const AnimationClip> clip, WrapMode wrapMode,
                               std::shared_ptr<const ClipMotion> motion)
    : _clip(std::move(clip)), _motion(std::move(motion)), _wrapMode(wrapMode) {}

void AnimationState::SetSpeed(float speed) {
    if (std::isfinite(speed) && speed >= 0.0f) {
        _speed = speed;
        return;
    }
    Log::Warning("The clip '{}' was given a speed of {}; it plays at speed 0 instead", name(), speed);
    _speed = 0.0f;
}

void AnimationState::SetTime(float seconds) {
    if (!std::isfinite(seconds)) {
        Log::Warning("The clip '{}' was given a time of {}; its time is left as it was", name(), seconds);
        return;
    }
    // With a length of 2, a time of 3 becomes 2 and -1 becomes 0.
    _time = seconds < 0.0f ? 0.0f : (seconds > length() ? length() : seconds);
    _timeSetSincePlayed = true;
    _includeStartEvents = true;
    ++_generation;
}

void AnimationState::SetNormalizedTime(float fraction) { SetTime(fraction * length()); }

WrapMode AnimationState::effectiveWrapMode() const {
    if (_wrapMode != WrapMode::Default) return _wrapMode;
    // Never answers Default: a clip made in code may carry it, and then plays as Once.
    return _clip->wrapMode == WrapMode::Default ? WrapMode::Once : _clip->wrapMode;
}

}  // namespace KorvEngine
