/*
 * Keeps the list of animations to sample each frame and loads the clips and motions on first
 * request. The list may change while Step walks it, so removals then only blank a slot, and
 * Compact closes the gaps afterwards.
 */
#include "platform/animation/AnimationSystem.h"

#include "platform/animation/Animation.h"
#include "platform/scene/Scene.h"

#include <algorithm>

namespace KorvEngine {

AnimationSystem::AnimationSystem(Scene& scene) : _scene(scene) { _scene.AddFrameSystem(FramePhase::Animation, *this); }

AnimationSystem::~AnimationSystem() { _scene.RemoveFrameSystem(FramePhase::Animation, *this); }

AnimationClipLibrary& AnimationSystem::clips() {
    if (!_clipsLoaded) {
        // Set before loading, so a file that cannot be read is not tried again on every call.
        _clipsLoaded = true;
        _clips.Load();
    }
    return _clips;
}

ClipMotionLibrary& AnimationSystem::motions() {
    if (!_motionsLoaded) {
        _motionsLoaded = true;
        _motions.Load();
    }
    return _motions;
}

void AnimationSystem::Add(Animation& animation) {
    if (std::find(_animations.begin(), _animations.end(), &animation) != _animations.end()) return;
    _animations.push_back(&animation);
    ++_count;
}

void AnimationSystem::Remove(Animation& animation) {
    const auto found = std::find(_animations.begin(), _animations.end(), &animation);
    if (found == _animations.end()) return;
    *found = nullptr;
    --_count;
    if (!_stepping) Compact();
}

void AnimationSystem::Step(Scene&, float dt) {
    _stepping = true;
    // The count is fixed up front and slots are read by index, as an Add during the walk may
    // reallocate the vector. If A, in A B C, removes B and adds D, then C is still sampled, D
    // waits, and A C D remain.
    const size_t sampled = _animations.size();
    for (size_t index = 0; index < sampled; ++index) {
        Animation* animation = _animations[index];
        if (animation != nullptr && animation->isActiveAndEnabled() && !animation->IsDestroyed()) animation->Sample(dt);
    }
    _stepping = false;
    Compact();
}

void AnimationSystem::Compact() { std::erase(_animations, nullptr); }

}  // namespace KorvEngine
