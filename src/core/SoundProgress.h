#pragma once

#include "core/KorvEnums.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <span>

namespace KorvProject {

// The sound cue table: turns game events into sound effects, and times how long the player has
// been in the current step (the near-miss crowd swells louder with it).
class SoundProgress : public KorvEngine::Component {
public:
    // One sound an event plays: a sound id after a delay in seconds.
    struct Cue {
        int32_t id;
        float delay;
    };

    // Plays the sounds of one game event.
    void SoundProgessEvent(AllStatus soundEvent);
    // The plain sounds an event plays, in the order they start (the crowd swell and its end are
    // not among them: they act on the one crowd loop).
    static std::span<const Cue> CuesOf(AllStatus soundEvent);
    // The crowd's loudness for a near miss this many seconds into the step (full after 13 s).
    static float CrowdVolume(float timeSound);

    // Seconds since the step's PlayerIdle event, counted while SoundTimeCount is on.
    float TimeSound = 0.0f;
    // Whether TimeSound is counting.
    bool SoundTimeCount = false;

protected:
    void Update(float dt) override;

private:
    void StartStepTimer();
    void StopStepTimer();
    void PlayCues(AllStatus soundEvent);
    void SwellCrowd();
    void EndCrowd();
};

}  // namespace KorvProject
