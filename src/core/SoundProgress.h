#pragma once

#include "core/KorvEnums.h"
#include "platform/scene/Component.h"

namespace KorvProject {

// The sound cue table: turns game events into sound effects, and times how long the player has
// been in the current step (the near-miss sound grows louder with it).
class SoundProgress : public KorvEngine::Component {
public:
    // Plays the sounds of one game event.
    void SoundProgessEvent(AllStatus soundEvent);

    // Seconds since the step's PlayerIdle event, counted while SoundTimeCount is on.
    float TimeSound = 0.0f;
    // Whether TimeSound is counting.
    bool SoundTimeCount = false;

protected:
    void Update(float dt) override;

private:
    void StartStepTimer();
    void StopStepTimer();
};

}  // namespace KorvProject
