#pragma once

#include "platform/scene/SceneSingleton.h"

namespace KorvProject {

// The game's audio service: sound effects by id, the looping background music and the loop
// slots. Playback comes with the audio layer; for now it keeps the shared values the match
// flow sets.
class SoundManager : public KorvEngine::SceneSingleton<SoundManager> {
public:
    // Pitch of the rising sound (id 20), shared by every play of it; back to 1 at each mission.
    static inline float pitch = 1.0f;

    // Starts or stops the background music as the profile's music switch says.
    void SetSoundBG();
};

}  // namespace KorvProject
