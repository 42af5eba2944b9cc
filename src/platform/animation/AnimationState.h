#pragma once

#include "platform/animation/AnimationClip.h"
#include "platform/animation/ClipMotion.h"
#include "platform/animation/WrapMode.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace KorvEngine {

// How one clip plays on one object: its playhead, speed, wrap mode and blend weight. An
// Animation keeps one state per clip it has; game code reaches it by the clip's name.
class AnimationState {
public:
    AnimationState(std::shared_ptr<const AnimationClip> clip, WrapMode wrapMode,
                   std::shared_ptr<const ClipMotion> motion = nullptr);

    // The clip's name.
    const std::string& name() const { return _clip->name; }
    // The clip this state plays.
    const AnimationClip& clip() const { return *_clip; }
    // The clip's motion; null when it only keeps time and fires events.
    const ClipMotion* motion() const { return _motion.get(); }
    // The clip's length in seconds.
    float length() const { return _clip->length; }

    // Playback speed: 1 is the clip's own pace, 0 holds the pose where it is.
    float speed() const { return _speed; }
    // Sets the playback speed (a negative or non-finite speed counts as 0, with a warning).
    void SetSpeed(float speed);

    // Where the playhead is, in seconds from the clip's start.
    float time() const { return _time; }
    // Moves the playhead; the next play-now start keeps this time instead of rewinding.
    void SetTime(float seconds);
    // Where the playhead is as a fraction of the length (0 at the start, 1 at the end).
    float normalizedTime() const { return _time / _clip->length; }
    // Moves the playhead to a fraction of the length (as SetTime).
    void SetNormalizedTime(float fraction);

    // The wrap mode the game set (Default: the clip's own).
    WrapMode wrapMode() const { return _wrapMode; }
    // Sets the wrap mode; Default goes back to the clip's own.
    void SetWrapMode(WrapMode mode) { _wrapMode = mode; }
    // The wrap mode it plays with: the one set, else the clip's own.
    WrapMode effectiveWrapMode() const;

    // Blend weight, 0 to 1: rises during a fade-in, falls during a fade-out.
    float weight() const { return _weight; }
    // Whether the clip is playing (fading in or out included).
    bool enabled() const { return _enabled; }
    // Whether the clip is fading out (it still poses the object but fires no events).
    bool fadingOut() const { return _enabled && _targetWeight == 0.0f; }

private:
    friend class Animation;

    std::shared_ptr<const AnimationClip> _clip;
    std::shared_ptr<const ClipMotion> _motion;
    std::vector<int> _trackBones;  // per motion track, its bone in the Animation's pose; -1 when missing
    WrapMode _wrapMode;
    float _speed = 1.0f;
    float _time = 0.0f;
    float _weight = 0.0f;
    float _targetWeight = 0.0f;
    float _fadeRate = 0.0f;       // weight per second toward the target; 0 when not fading
    float _frameEndTime = 0.0f;   // where this frame's advance put the playhead
    uint32_t _generation = 0;     // changes whenever the clip starts, stops or its time is set
    bool _enabled = false;
    bool _timeSetSincePlayed = false;
    bool _includeStartEvents = false;  // events exactly at the playhead fire on the next move
    bool _haltedThisFrame = false;     // an event handler stopped the playhead at its event
};

}  // namespace KorvEngine
