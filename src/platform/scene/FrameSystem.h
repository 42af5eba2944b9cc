#pragma once

namespace KorvEngine {

class Scene;

// The points of a frame where the engine's services run, in the order the scene's Tick calls them.
// Audio comes first: a sound started during a frame counts its playing time from the next one.
enum class FramePhase { Audio, Physics, Input, Tasks, Tweens, Animation, Render, Count };

// An engine service stepped once a frame at its phase (physics, input, tasks, tweens, …).
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    // Does this service's work for one frame of dt seconds.
    virtual void Step(Scene& scene, float dt) = 0;
};

}  // namespace KorvEngine
