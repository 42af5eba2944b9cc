#include "core/SoundProgress.h"

namespace KorvProject {

void SoundProgress::SoundProgessEvent(AllStatus soundEvent) {
    // Only the step timer is kept so far; the sounds of each event come with the audio layer.
    switch (soundEvent) {
        case AllStatus::PlayerIdle:
            StartStepTimer();
            break;
        case AllStatus::PlayerWin:
        case AllStatus::PlayerLose:
            StopStepTimer();
            break;
        default:
            break;
    }
}

void SoundProgress::Update(float dt) {
    if (SoundTimeCount) TimeSound += dt;
}

void SoundProgress::StartStepTimer() {
    TimeSound = 0.0f;
    SoundTimeCount = true;
}

void SoundProgress::StopStepTimer() {
    SoundTimeCount = false;
}

}  // namespace KorvProject
