/*
 * Plays, cross-fades and queues an object's clips, and poses its bones from them. Requests such as
 * Play and CrossFade change the clip states and the queue; time moves only in Sample, which runs
 * fades, playheads, events, ended clips, the queue and the pose in that order. Pending events and
 * ends carry the generation their state had when they were collected; starting or stopping a state
 * raises it, so outdated entries no longer match and are dropped. Queue and pending entries name
 * states by index, which holds because _states only grows.
 */
#include "platform/animation/Animation.h"

#include "platform/animation/AnimationSystem.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace KorvEngine {
namespace {

// Frame times summed in floats drift by a few ulps; a playhead this close to the end is at it.
constexpr float kTimeTolerance = 1e-5f;
// A frame longer than this many loops of a looping clip fires the events of this many loops.
constexpr int kMaxLoopsPerFrame = 64;

// NaN, infinite, zero and negative lengths all become 0, which StartState and FadeOutOthers treat
// as an instant switch.
float CheckedFade(float fadeLength) { return std::isfinite(fadeLength) && fadeLength > 0.0f ? fadeLength : 0.0f; }

// The first descendant of a placement with this name, depth first; null when there is none.
Transform* FindDescendant(const Transform& root, std::string_view name) {
    for (int index = 0; index < root.childCount(); ++index) {
        Transform& child = root.GetChild(index);
        if (child.gameObject().name() == name) return &child;
        // A child's whole subtree is searched before its next sibling, so a deep match under an
        // earlier child wins over a shallow one under a later child.
        if (Transform* found = FindDescendant(child, name)) return found;
    }
    return nullptr;
}

}  // namespace

Animation::Animation() = default;

Animation::~Animation() {
    // OnDestroy sets _system to null after removing the component, so this acts only when that has
    // not happened.
    if (_system != nullptr) _system->Remove(*this);
}

bool Animation::AddClip(std::string_view name) {
    if (HasClip(name)) return true;
    if (scene().IsTearingDown()) return false;
    std::shared_ptr<const AnimationClip> found = scene().GetService<AnimationSystem>().clips().Find(name);
    if (!found) {
        Log::Warning("The clip '{}' asked for by '{}' is not in the clip file", name, gameObject().name());
        return false;
    }
    return AddClip(std::move(found), scene().GetService<AnimationSystem>().motions().Find(name));
}

bool Animation::AddClip(std::shared_ptr<const AnimationClip> clip, std::shared_ptr<const ClipMotion> motion) {
    if (!clip) return false;
    // The negated comparison also turns down NaN. AdvanceLooping relies on a positive length: it
    // subtracts it loop by loop and takes a remainder by it.
    if (!(clip->length > 0.0f) || !std::isfinite(clip->length)) {
        Log::Warning("The clip '{}' given to '{}' is {} s long; only clips longer than 0 s can play", clip->name,
                     gameObject().name(), clip->length);
        return false;
    }
    if (HasClip(clip->name)) return true;
    if (_defaultClip.empty()) _defaultClip = clip->name;
    _states.push_back(std::make_unique<AnimationState>(std::move(clip), _wrapMode, std::move(motion)));
    return true;
}

AnimationState* Animation::State(std::string_view name) {
    for (const auto& state : _states) {
        if (state->name() == name) return state.get();
    }
    return nullptr;
}

const AnimationState* Animation::State(std::string_view name) const {
    for (const auto& state : _states) {
        if (state->name() == name) return state.get();
    }
    return nullptr;
}

bool Animation::SetClip(std::string_view name) {
    if (!HasClip(name)) return false;
    _defaultClip = std::string(name);
    return true;
}

void Animation::SetWrapMode(WrapMode mode) {
    _wrapMode = mode;
    for (const auto& state : _states) state->SetWrapMode(mode);
}

void Animation::SetSpeed(float speed) {
    if (!std::isfinite(speed) || speed < 0.0f) {
        Log::Warning("The clips of '{}' were given a speed of {}; they play at speed 0 instead", gameObject().name(), speed);
        speed = 0.0f;
    }
    // Reaches only the clips added so far; unlike the wrap mode, the speed is not kept for later
    // ones.
    for (const auto& state : _states) state->SetSpeed(speed);
}

bool Animation::Play() {
    if (_defaultClip.empty()) {
        Log::Warning("'{}' was asked to play its clip but has none", gameObject().name());
        return false;
    }
    return Play(_defaultClip);
}

bool Animation::Play(std::string_view name) {
    AnimationState* state = Require(name, "play");
    if (state == nullptr) return false;
    _queue.clear();
    for (const auto& other : _states) {
        if (other.get() != state && other->_enabled) StopState(*other);
    }
    // StartState would rewind the clip, so one already playing only gets its full weight back,
    // which also cancels a fade-out under way.
    if (!state->_enabled) {
        StartState(*state, 0.0f);
        return true;
    }
    state->_weight = 1.0f;
    state->_targetWeight = 1.0f;
    state->_fadeRate = 0.0f;
    return true;
}

bool Animation::CrossFade(std::string_view name, float fadeLength, QueueMode mode) {
    AnimationState* state = Require(name, "cross-fade to");
    if (state == nullptr) return false;
    fadeLength = CheckedFade(fadeLength);
    if (mode == QueueMode::CompleteOthers && !OthersDone(*state)) {
        Enqueue(*state, fadeLength);
        return true;
    }
    // Reached by a play-now call and by a complete-others call with nothing left to wait for; both
    // drop whatever is still queued.
    _queue.clear();
    StartState(*state, fadeLength);
    FadeOutOthers(*state, fadeLength);
    return true;
}

bool Animation::IsPlaying(std::string_view name) const {
    const AnimationState* state = State(name);
    return state != nullptr && state->_enabled;
}

bool Animation::IsPlaying() const {
    return std::any_of(_states.begin(), _states.end(), [](const auto& state) { return state->_enabled; });
}

void Animation::Stop() {
    _queue.clear();
    for (const auto& state : _states) {
        if (state->_enabled) StopState(*state);
    }
}

void Animation::Stop(std::string_view name) {
    AnimationState* state = State(name);
    if (state == nullptr) return;
    // Must come before the last step, which could otherwise start the very clip being stopped.
    RemoveFromQueue(*state);
    if (state->_enabled) StopState(*state);
    StartQueuedWhenReady();
}

void Animation::Sample(float dt) {
    // The negated test catches NaN too. With dt 0 no playhead moves and no event is collected, but
    // the queue and the pose are still brought up to date.
    if (!(dt > 0.0f) || !std::isfinite(dt)) dt = 0.0f;
    _pendingEvents.clear();
    _pendingEnds.clear();
    // Fades go first, so a clip whose fade-out finishes in this frame is stopped before its
    // playhead would move.
    AdvanceFades(dt);
    AdvancePlayheads(dt);
    // Events run before ended clips are stopped, because stopping raises the generation and would
    // void them. The queue follows the ends it waits for, and the pose comes last so that it shows
    // what the handlers changed.
    DispatchEvents();
    FinishEnded();
    StartQueuedWhenReady();
    ApplyPose();
}

void Animation::Awake() {
    // The service is remembered so that OnDestroy and the destructor can sign off without asking
    // the scene for it.
    _system = &scene().GetService<AnimationSystem>();
    _system->Add(*this);
}

void Animation::OnDestroy() {
    if (_system != nullptr) _system->Remove(*this);
    _system = nullptr;
}

// ---- Starting, stopping and the queue ----------------------------------------------------------

AnimationState* Animation::Require(std::string_view name, std::string_view what) {
    AnimationState* state = State(name);
    if (state == nullptr) Log::Warning("'{}' was asked to {} the clip '{}', which it does not have", gameObject().name(), what, name);
    return state;
}

uint32_t Animation::IndexOf(const AnimationState& state) const {
    for (size_t index = 0; index < _states.size(); ++index) {
        if (_states[index].get() == &state) return static_cast<uint32_t>(index);
    }
    // Reached only for a state outside _states; the callers pass states they have looked up there.
    return 0;
}

void Animation::StartState(AnimationState& state, float fadeLength) {
    // A playhead marked as set since the last play is kept for this one start; clearing the mark
    // makes the next start rewind again.
    if (!state._timeSetSincePlayed) state._time = 0.0f;
    state._timeSetSincePlayed = false;
    state._includeStartEvents = true;
    ++state._generation;
    state._enabled = true;
    state._targetWeight = 1.0f;
    if (fadeLength > 0.0f && state._weight < 1.0f) {
        // The rate covers the missing weight in the given time: from weight 0.25 with a 0.3 s fade
        // it is 0.75 / 0.3 = 2.5 per second, so the clip is at full weight after 0.3 s.
        state._fadeRate = (1.0f - state._weight) / fadeLength;
    } else {
        state._weight = 1.0f;
        state._fadeRate = 0.0f;
    }
}

void Animation::FadeOutOthers(const AnimationState& keep, float fadeLength) {
    for (const auto& other : _states) {
        if (other.get() == &keep || !other->_enabled) continue;
        // A clip at weight 0 would get a rate of 0, which AdvanceFades skips, and would stay
        // enabled; it is stopped at once instead.
        if (fadeLength > 0.0f && other->_weight > 0.0f) {
            other->_targetWeight = 0.0f;
            other->_fadeRate = other->_weight / fadeLength;
        } else {
            StopState(*other);
        }
    }
}

void Animation::StopState(AnimationState& state) {
    state._enabled = false;
    state._weight = 0.0f;
    state._targetWeight = 0.0f;
    state._fadeRate = 0.0f;
    state._time = 0.0f;
    state._timeSetSincePlayed = false;
    state._includeStartEvents = false;
    // Voids the events and the end already collected for this clip in the current frame.
    ++state._generation;
}

void Animation::Enqueue(const AnimationState& state, float fadeLength) {
    const uint32_t index = IndexOf(state);
    for (Queued& queued : _queue) {
        if (queued.state == index) {
            // A clip already waiting keeps its place in the queue and only takes the new fade
            // length.
            queued.fadeLength = fadeLength;
            return;
        }
    }
    _queue.push_back({index, fadeLength});
}

void Animation::RemoveFromQueue(const AnimationState& state) {
    const uint32_t index = IndexOf(state);
    std::erase_if(_queue, [index](const Queued& queued) { return queued.state == index; });
}

// Whether every clip but this one has ended, is fading out, or holds its clamped last pose.
bool Animation::OthersDone(const AnimationState& waiting) const {
    for (const auto& other : _states) {
        if (other.get() == &waiting || !other->_enabled || other->fadingOut()) continue;
        // A clamped clip is never put among the pending ends and stays enabled, so its playhead
        // has to tell whether it is done. Other clips are disabled by FinishEnded when they end.
        const bool holdsLastPose =
            other->effectiveWrapMode() == WrapMode::ClampForever && other->_time + kTimeTolerance >= other->length();
        if (!holdsLastPose) return false;
    }
    return true;
}

void Animation::StartQueuedWhenReady() {
    while (!_queue.empty()) {
        // Copied, since erasing the front would leave a reference on the next entry. Once started,
        // this clip normally holds back the rest of the queue, as it has not ended itself.
        const Queued head = _queue.front();
        AnimationState& state = *_states[head.state];
        if (!OthersDone(state)) return;
        _queue.erase(_queue.begin());
        StartState(state, head.fadeLength);
        FadeOutOthers(state, head.fadeLength);
    }
}

// ---- One frame ---------------------------------------------------------------------------------

void Animation::AdvanceFades(float dt) {
    for (const auto& state : _states) {
        if (!state->_enabled || state->_fadeRate <= 0.0f) continue;
        const float change = state->_fadeRate * dt;
        state->_weight = state->_weight < state->_targetWeight ? std::min(state->_targetWeight, state->_weight + change)
                                                               : std::max(state->_targetWeight, state->_weight - change);
        // Rounding may leave the weight a hair off its target. Snapping to the exact value lets
        // the test against 0 below recognise a finished fade-out.
        if (std::fabs(state->_weight - state->_targetWeight) > kTimeTolerance) continue;
        state->_weight = state->_targetWeight;
        state->_fadeRate = 0.0f;
        if (state->_targetWeight == 0.0f) StopState(*state);
    }
}

void Animation::AdvancePlayheads(float dt) {
    // A looping clip that someone waits for ends at the end of the loop it is in.
    const bool endLoops = !_queue.empty();
    for (size_t index = 0; index < _states.size(); ++index) AdvanceState(static_cast<uint32_t>(index), dt, endLoops);
}

void Animation::AdvanceState(uint32_t index, float dt, bool endLoops) {
    AnimationState& state = *_states[index];
    state._haltedThisFrame = false;
    // Set even when the clip does not move, as Dispatch puts the playhead back to this time after
    // a handler.
    state._frameEndTime = state._time;
    const float step = dt * state._speed;
    // Leaving before the start flag is cleared lets a clip frozen at its start fire its start
    // events once it moves.
    if (!state._enabled || !(step > 0.0f)) return;
    const bool eventsOn = !state.fadingOut();
    const bool includeFrom = state._includeStartEvents;
    state._includeStartEvents = false;
    const float length = state.length();
    const WrapMode wrap = state.effectiveWrapMode();
    float to = state._time + step;
    if (wrap == WrapMode::Loop && !endLoops) {
        AdvanceLooping(index, state._time, to, includeFrom, eventsOn);
    } else {
        // With length 1, a playhead at 0.999995 is taken as 1, so an event on the very end fires
        // now and the clip ends without an extra frame.
        if (to + kTimeTolerance >= length) to = length;
        if (eventsOn) CollectEvents(index, state._time, to, includeFrom);
        state._time = to;
        // The end is only noted here, because stopping would void the events just collected. A
        // clamped clip stays at its length; later frames then run from the length to the length
        // and collect nothing.
        if (to >= length && wrap != WrapMode::ClampForever) _pendingEnds.push_back({index, state._generation});
    }
    state._frameEndTime = state._time;
}

void Animation::AdvanceLooping(uint32_t index, float from, float to, bool includeFrom, bool eventsOn) {
    AnimationState& state = *_states[index];
    const float length = state.length();
    int loops = 0;
    // With length 1, a step from 0.9 to 2.3 collects the events after 0.9 up to 1, then those from
    // 0 to 1, then those from 0 to 0.3, and leaves the playhead at 0.3.
    while (to + kTimeTolerance >= length && loops < kMaxLoopsPerFrame) {
        if (eventsOn) CollectEvents(index, from, length, includeFrom);
        to -= length;
        from = 0.0f;
        includeFrom = true;
        ++loops;
    }
    // Matters after the loop cap: the whole loops still left over are dropped without firing their
    // events.
    if (to + kTimeTolerance >= length) to = std::fmod(to, length);
    // The tolerance can count a loop as finished slightly early, which leaves a tiny negative
    // time.
    to = std::max(0.0f, to);
    if (eventsOn) CollectEvents(index, from, to, includeFrom);
    state._time = to;
}

void Animation::CollectEvents(uint32_t index, float from, float to, bool includeFrom) {
    const AnimationState& state = *_states[index];
    const std::vector<AnimationEvent>& events = state.clip().events;
    for (size_t event = 0; event < events.size(); ++event) {
        const float at = events[event].time;
        // The start is left out and the end included: an event at 0.5 belongs to the frame that
        // ends at 0.5, not to the next one. includeFrom adds the start for a fresh start or a new
        // loop.
        const bool crossed = (includeFrom ? at >= from : at > from) && at <= to;
        if (crossed) _pendingEvents.push_back({index, static_cast<uint32_t>(event), state._generation});
    }
}

void Animation::DispatchEvents() {
    for (const PendingEvent& pending : _pendingEvents) {
        // A handler that switches the object or this component off ends the frame's events.
        if (!isActiveAndEnabled()) return;
        Dispatch(pending);
    }
}

void Animation::Dispatch(const PendingEvent& pending) {
    // A handler may add clips and make _states grow; this reference survives, as each state is
    // held by its own pointer.
    AnimationState& state = *_states[pending.state];
    // Fading out is tested separately because a handler's cross-fade with a fade length does not
    // raise the generation of the clips it fades out.
    if (state._generation != pending.generation || state._haltedThisFrame || !state._enabled || state.fadingOut()) return;
    const AnimationEvent& event = state.clip().events[pending.event];
    if (!(state._speed > 0.0f)) {
        // Frozen by another clip's handler before reaching this event: wait here for it.
        state._time = event.time;
        // This event has not fired yet, so the clip must include its own position when it moves
        // again.
        state._includeStartEvents = true;
        state._haltedThisFrame = true;
        return;
    }
    state._time = event.time;  // handlers see the playhead at their event
    if (!gameObject().SendMessage(event.message, event.argument)) WarnNoReceiver(state, event);
    if (state._generation != pending.generation) return;  // the handler restarted, stopped or moved the clip
    // Here the event has fired, so the start flag stays off and the event is not repeated when the
    // clip resumes.
    if (!(state._speed > 0.0f)) {
        state._haltedThisFrame = true;  // the playhead stays at this event
        return;
    }
    // Undoes the move to the event's time, back to where this frame left the playhead.
    state._time = state._frameEndTime;
}

void Animation::FinishEnded() {
    for (const PendingEnd& ended : _pendingEnds) {
        AnimationState& state = *_states[ended.state];
        // A clip halted at an event has not really reached its end, and one restarted by a handler
        // has a new generation; both go on.
        if (state._generation != ended.generation || state._haltedThisFrame || !state._enabled) continue;
        StopState(state);
    }
}

void Animation::WarnNoReceiver(const AnimationState& state, const AnimationEvent& event) {
    if (std::find(_warnedMessages.begin(), _warnedMessages.end(), event.message) != _warnedMessages.end()) return;
    _warnedMessages.push_back(event.message);
    Log::Warning("The event '{}' of the clip '{}' on '{}' has no receiver; it is ignored", event.message, state.name(),
                 gameObject().name());
}

// ---- Posing the bones --------------------------------------------------------------------------

// Finds the bones of a clip's tracks the first time it poses, so bones built after the clip was
// added are found too.
void Animation::BindBones(AnimationState& state) {
    // There is one entry per track, so equal sizes mean the search is done. It is not repeated: a
    // bone missing at the first pose stays left out for this clip.
    if (state._trackBones.size() == state._motion->tracks.size()) return;
    state._trackBones.clear();
    for (const ClipMotion::Track& track : state._motion->tracks) state._trackBones.push_back(BoneIndex(track.bone));
}

int Animation::BoneIndex(const std::string& name) {
    // Clips that name the same bone share one entry, which is where their poses blend. Entries of
    // destroyed objects are passed over, so a new object of that name gets its own.
    for (size_t index = 0; index < _poseBones.size(); ++index) {
        const GameObject* object = _poseBones[index].object.get();
        if (object != nullptr && object->name() == name) return static_cast<int>(index);
    }
    Transform* bone = FindDescendant(gameObject().transform(), name);
    if (bone == nullptr) {
        Log::Warning("'{}' has no bone '{}' for its clips to move; the clips leave it out", gameObject().name(), name);
        return -1;
    }
    _poseBones.push_back({Ref<GameObject>(bone->gameObject())});
    return static_cast<int>(_poseBones.size() - 1);
}

void Animation::ApplyPose() {
    bool posing = false;
    for (const auto& state : _states) {
        if (!state->_enabled || state->_motion == nullptr || !(state->_weight > 0.0f)) continue;
        // Binding can add bones, so it is finished for every posing clip before the sums are
        // cleared and gathered.
        BindBones(*state);
        posing = true;
    }
    if (!posing) return;
    for (PoseBone& bone : _poseBones) {
        // An all-zero sum, not the identity rotation, which would mix into the blend.
        bone.rotation = glm::quat(0.0f, 0.0f, 0.0f, 0.0f);
        bone.position = glm::vec3(0.0f);
        bone.scale = glm::vec3(0.0f);
        bone.rotationWeight = 0.0f;
        bone.positionWeight = 0.0f;
        bone.scaleWeight = 0.0f;
    }
    for (const auto& state : _states) {
        if (state->_enabled && state->_motion != nullptr && state->_weight > 0.0f) GatherPose(*state);
    }
    WritePose();
}

// Adds a clip's pose at its playhead, by its weight, to the bones it moves.
void Animation::GatherPose(const AnimationState& state) {
    const std::vector<ClipMotion::Track>& tracks = state._motion->tracks;
    for (size_t track = 0; track < tracks.size(); ++track) {
        const int index = state._trackBones[track];
        if (index < 0) continue;
        PoseBone& bone = _poseBones[static_cast<size_t>(index)];
        // A track may lack rotations, positions or scales; each kind has its own weight, so a clip
        // without one does not dilute the others.
        if (!tracks[track].rotations.empty()) {
            glm::quat rotation = tracks[track].RotationAt(state._time);
            // Rotations blend the short way: one pointing away from the sum so far is turned round.
            if (bone.rotationWeight > 0.0f && glm::dot(bone.rotation, rotation) < 0.0f) rotation = -rotation;
            bone.rotation += rotation * state._weight;
            bone.rotationWeight += state._weight;
        }
        if (!tracks[track].positions.empty()) {
            bone.position += tracks[track].PositionAt(state._time) * state._weight;
            bone.positionWeight += state._weight;
        }
        if (!tracks[track].scales.empty()) {
            bone.scale += tracks[track].ScaleAt(state._time) * state._weight;
            bone.scaleWeight += state._weight;
        }
    }
}

void Animation::WritePose() {
    for (const PoseBone& bone : _poseBones) {
        GameObject* object = bone.object.get();
        if (object == nullptr) continue;
        // Opposing rotations can cancel to a zero quaternion, which cannot be normalised; the bone
        // then keeps its rotation.
        if (bone.rotationWeight > 0.0f && glm::length(bone.rotation) > 0.0f) {
            object->transform().SetLocalRotation(glm::normalize(bone.rotation));
        }
        // The weights need not add up to 1: x 2 at weight 1 and x 5 at weight 0.5 sum to 4.5, and
        // 4.5 / 1.5 gives 3.
        if (bone.positionWeight > 0.0f) object->transform().SetLocalPosition(bone.position / bone.positionWeight);
        if (bone.scaleWeight > 0.0f) object->transform().SetLocalScale(bone.scale / bone.scaleWeight);
    }
}

}  // namespace KorvEngine
