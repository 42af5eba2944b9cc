#pragma once

#include "Synth.h"

#include <string_view>

namespace KorvSoundGen {

// How one of the game's clips is made.
struct Recipe {
    const char* name;  // the clip's file name: Sounds/<name>.wav
    Sound (*make)();   // synthesises it
    float peak;        // its loudest sample after normalising (0…1)
    bool loops;        // a loop keeps its edges as they are (they join seamlessly)
};

// The recipe for a clip name, or null.
const Recipe* FindRecipe(std::string_view name);

// Referee whistles (WhistleSounds.cpp).
Sound WhistleKickOff();
Sound WhistleCard();
Sound WhistleFullTime();
// Contact sounds (HitSounds.cpp).
Sound Swoosh();
Sound KickThump();
Sound BodyThud();
Sound PostClang();
// Voices (VoiceSounds.cpp).
Sound PlayerGroan();
Sound RefereeOof();
// The crowd (CrowdSounds.cpp).
Sound CrowdCheer();
Sound CrowdGroan();
Sound CrowdRoar();
// Music and interface sounds (MusicSounds.cpp).
Sound MusicStadium();
Sound GoalJingle();
Sound ButtonConfirm();
Sound ButtonTap();
Sound ComboChime();

}  // namespace KorvSoundGen
