#pragma once

#include "platform/animation/AnimationClipLibrary.h"
#include "platform/animation/ClipMotionLibrary.h"
#include "platform/scene/FrameSystem.h"
#include "platform/scene/SceneService.h"

#include <vector>

namespace KorvEngine {

class Animation;
class Scene;

// The scene's animation service: holds the game's clips (read from the clip file on first use)
// and samples every active Animation once a frame at FramePhase::Animation, in the order the
// animations woke. An Animation woken during the step is first sampled on the next frame.
class AnimationSystem : public SceneService, public FrameSystem {
public:
    explicit AnimationSystem(Scene& scene);
    ~AnimationSystem() override;
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    // The game's clips, loaded from the clip file the first time they are asked for.
    AnimationClipLibrary& clips();
    // The motion of the game's clips, loaded from the motion file the first time it is asked for.
    ClipMotionLibrary& motions();
    // Starts sampling an animation every frame.
    void Add(Animation& animation);
    // Stops sampling an animation (safe during the step).
    void Remove(Animation& animation);
    // How many animations are sampled.
    int count() const { return _count; }

    // Samples every active animation for one frame of dt seconds (the scene calls this).
    void Step(Scene& scene, float dt) override;

private:
    void Compact();

    Scene& _scene;
    AnimationClipLibrary _clips;
    ClipMotionLibrary _motions;
    std::vector<Animation*> _animations;  // wake order; null where one was removed during a step
    int _count = 0;
    bool _clipsLoaded = false;
    bool _motionsLoaded = false;
    bool _stepping = false;
};

}  // namespace KorvEngine
