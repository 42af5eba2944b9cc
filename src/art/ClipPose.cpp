/*
 * Picks the lean of the first listed clip that is playing, then turns the object's local rotation
 * towards it by a limited step each update.
 */
#include "art/ClipPose.h"

#include "platform/animation/Animation.h"
#include "platform/scene/Transform.h"

#include <algorithm>

namespace KorvArt {

float ClipPose::TargetLean() const {
    const KorvEngine::Animation* clips = _clips.get();
    if (clips == nullptr) return 0.0f;
    for (const Lean& lean : _leans) {
        if (!clips->IsPlaying(lean.clip)) continue;
        // A clip with motion poses the bones itself.
        const KorvEngine::AnimationState* state = clips->State(lean.clip);
        return state != nullptr && state->motion() != nullptr ? 0.0f : lean.degrees;
    }
    return 0.0f;
}

void ClipPose::Update(float dt) {
    const float target = TargetLean();
    const float step = kDegreesPerSecond * dt;
    // At 360 degrees a second and a dt of 0.02 the step is 7.2, so a 90 degree lean takes 13
    // updates and ends exactly on target.
    const float next = std::clamp(target, _lean - step, _lean + step);
    if (next == _lean) return;
    _lean = next;
    transform().SetLocalEulerAngles({_lean, 0.0f, 0.0f});
}

}  // namespace KorvArt
