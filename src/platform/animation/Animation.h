#pragma once

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationState.h"
#include "platform/animation/QueueMode.h"
#include "platform/animation/WrapMode.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace KorvEngine {

class AnimationSystem;
class GameObject;

// Plays an object's clips by name: play, cross-fade with a fade length and a queue mode, wrap
// modes, per-clip speed and time, is-playing, stop. The animation service samples it once a
// frame (FramePhase::Animation); clip events then call their message, with its argument, on the
// components of the object (Component's named messages).
//
// Rules the game relies on:
// - A play-now cross-fade starts its clip from the beginning, also when it is already playing,
//   unless the clip's time was set since it last played (then it starts from that time). It
//   fades the other clips out and drops the clips queued behind them.
// - A complete-others cross-fade waits until every other clip has ended: a clip playing once at
//   its end, a looping clip at the end of the loop it is in, a clamped clip once it holds its
//   last pose. With nothing else playing it starts at once.
// - IsPlaying is false for a name the object has no clip of, for a clip that has ended and for
//   one still waiting in the queue; true while a clip fades in, plays, or fades out.
// - Only a clip that plays or fades in fires events; each fires once when the playhead crosses
//   it (on every loop of a looping clip); a clip fading out fires none.
// - The events a frame crosses are taken before any of them runs, so a handler may change the
//   animation; a clip changed by a handler (restarted, stopped, its time set, faded out) fires
//   nothing more that frame. A handler that sets the clip's speed to 0 leaves the playhead at
//   its event: a long frame never runs on past a wind-up event into the next one.
// - An event nobody receives is one warning per message name, never a failure.
// - Clips with motion pose the bones they name, found by name among the object's descendants
//   (depth first), after the frame's events: each bone gets the blend of the playing clips that
//   move it, by their weights (a cross-fade halfway gives the halfway pose). A bone no playing
//   clip moves keeps its pose; a bone the object lacks (or that was destroyed) is left out, with
//   one warning for a missing bone, never a failure.
class Animation : public Component {
public:
    Animation();
    ~Animation() override;

    // Gives the object the clip of this name from the game's clip file; false (and a warning)
    // when the file has none. A clip the object already has stays as it is.
    bool AddClip(std::string_view name);
    // Gives the object a clip made in code, with its motion if it has one; false (and a warning)
    // when it is empty or not longer than 0 s. A clip of that name the object already has stays.
    bool AddClip(std::shared_ptr<const AnimationClip> clip, std::shared_ptr<const ClipMotion> motion = nullptr);
    // Whether the object has a clip of this name.
    bool HasClip(std::string_view name) const { return State(name) != nullptr; }
    // The state of the clip of this name; null when the object has no such clip.
    AnimationState* State(std::string_view name);
    const AnimationState* State(std::string_view name) const;
    // Every clip state, in the order the clips were added.
    const std::vector<std::unique_ptr<AnimationState>>& states() const { return _states; }

    // The name of the clip Play() plays (the first clip added unless set).
    const std::string& clip() const { return _defaultClip; }
    // Makes a clip the object has the one Play() plays; false when it has none of that name.
    bool SetClip(std::string_view name);

    // The wrap mode last set for every clip (Default until set).
    WrapMode wrapMode() const { return _wrapMode; }
    // Sets the wrap mode of every clip, and of clips added later.
    void SetWrapMode(WrapMode mode);
    // Sets the playback speed of every clip (0 freezes the object where it is).
    void SetSpeed(float speed);

    // Plays the default clip at once (see Play(name)); false when there is none.
    bool Play();
    // Plays a clip at once at full weight and stops every other; a clip already playing goes
    // on from where it is. False (and a warning) for a clip the object does not have.
    bool Play(std::string_view name);
    // Blends to a clip over fadeLength seconds, now or after the others (see the rules above).
    // False (and a warning) for a clip the object does not have.
    bool CrossFade(std::string_view name, float fadeLength = 0.3f, QueueMode mode = QueueMode::PlayNow);
    // Whether this clip is playing (see the rules above).
    bool IsPlaying(std::string_view name) const;
    // Whether any clip is playing.
    bool IsPlaying() const;
    // Stops every clip and empties the queue; stopped clips rewind to their start.
    void Stop();
    // Stops one clip (and takes it out of the queue); a clip waiting behind it may start.
    void Stop(std::string_view name);

    // Moves the clips on by dt seconds of frame time and fires the events they cross; the
    // animation service calls this once a frame.
    void Sample(float dt);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct PendingEvent {
        uint32_t state;
        uint32_t event;
        uint32_t generation;
    };
    struct PendingEnd {
        uint32_t state;
        uint32_t generation;
    };
    struct Queued {
        uint32_t state;
        float fadeLength;
    };
    // One bone the clips pose, and the blend it gathers this frame.
    struct PoseBone {
        Ref<GameObject> object;  // empty once the bone's object is destroyed
        glm::quat rotation{0.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 position{0.0f};
        glm::vec3 scale{0.0f};
        float rotationWeight = 0.0f;
        float positionWeight = 0.0f;
        float scaleWeight = 0.0f;
    };

    AnimationState* Require(std::string_view name, std::string_view what);
    uint32_t IndexOf(const AnimationState& state) const;
    void StartState(AnimationState& state, float fadeLength);
    void FadeOutOthers(const AnimationState& keep, float fadeLength);
    static void StopState(AnimationState& state);
    void Enqueue(const AnimationState& state, float fadeLength);
    void RemoveFromQueue(const AnimationState& state);
    bool OthersDone(const AnimationState& waiting) const;
    void StartQueuedWhenReady();

    void AdvanceFades(float dt);
    void AdvancePlayheads(float dt);
    void AdvanceState(uint32_t index, float dt, bool endLoops);
    void AdvanceLooping(uint32_t index, float from, float to, bool includeFrom, bool eventsOn);
    void CollectEvents(uint32_t index, float from, float to, bool includeFrom);
    void DispatchEvents();
    void Dispatch(const PendingEvent& pending);
    void FinishEnded();
    void WarnNoReceiver(const AnimationState& state, const AnimationEvent& event);
    void BindBones(AnimationState& state);
    int BoneIndex(const std::string& name);
    void ApplyPose();
    void GatherPose(const AnimationState& state);
    void WritePose();

    std::vector<std::unique_ptr<AnimationState>> _states;
    std::vector<Queued> _queue;
    std::vector<PendingEvent> _pendingEvents;  // the frame's snapshot of crossed events
    std::vector<PendingEnd> _pendingEnds;      // clips that reached their end this frame
    std::vector<std::string> _warnedMessages;
    std::vector<PoseBone> _poseBones;          // every bone a clip with motion names
    std::string _defaultClip;
    WrapMode _wrapMode = WrapMode::Default;
    AnimationSystem* _system = nullptr;
};

}  // namespace KorvEngine
