#include "core/SoundManager.h"

namespace KorvProject {

void SoundManager::SetSoundBG() {
    // Background music comes with the audio layer.
}

}  // namespace KorvProject
