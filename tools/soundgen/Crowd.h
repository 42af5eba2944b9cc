#pragma once

#include "Synth.h"
#include "Voice.h"

#include <cstdint>
#include <vector>

namespace KorvSoundGen {

// What a crowd is doing over a sound.
struct CrowdShape {
    double seconds = 3.0;
    int voices = 30;               // single shouting voices over the roar
    float lowPitch = 160.0f;       // the range of their pitches
    float highPitch = 380.0f;
    float pitchChange = 0.0f;      // how far each voice bends over its shout (0.2 = a fifth of its pitch up)
    std::vector<Vowel> vowels;     // what they shout
    float bedLowHz = 250.0f;       // the band of the roar (many far-off voices as noise)
    float bedHighHz = 2600.0f;
    float bedGain = 1.0f;
    float voiceGain = 0.5f;
    int claps = 0;                 // hand claps scattered over the sound
    uint64_t seed = 1;
};

// A stadium crowd: a roar of band-limited noise that surges irregularly, many single voices
// shouting vowels at their own pitches and times, and claps. The envelope is left to the caller.
Sound Crowd(const CrowdShape& shape);

}  // namespace KorvSoundGen
