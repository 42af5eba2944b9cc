#pragma once

#include "Synth.h"

#include <array>
#include <cstdint>
#include <functional>

namespace KorvSoundGen {

// The resonances of the mouth that make a vowel: three formant frequencies and their loudness.
struct Vowel {
    std::array<float, 3> hz;
    std::array<float, 3> gain;
};

// Vowels our voices use (a low, open "uh", a round "oo", an open "ah", a rounded "oh", "eh").
constexpr Vowel kVowelUh{{640.0f, 1190.0f, 2390.0f}, {1.0f, 0.5f, 0.25f}};
constexpr Vowel kVowelOo{{330.0f, 850.0f, 2250.0f}, {1.0f, 0.3f, 0.12f}};
constexpr Vowel kVowelAh{{750.0f, 1220.0f, 2600.0f}, {1.0f, 0.6f, 0.3f}};
constexpr Vowel kVowelOh{{500.0f, 880.0f, 2450.0f}, {1.0f, 0.45f, 0.15f}};
constexpr Vowel kVowelEh{{550.0f, 1800.0f, 2500.0f}, {1.0f, 0.55f, 0.3f}};

// One synthetic voice: a buzzing throat tone (with a little breath) shaped by a vowel's formants.
// pitch(t) gives the throat's pitch, loudness(t) the envelope and vowelMix(t) a blend from vowel
// a (0) to vowel b (1), each over the seconds of the sound.
Sound Voice(double seconds, const std::function<float(double)>& pitch, const std::function<float(double)>& loudness,
            const Vowel& a, const Vowel& b, const std::function<float(double)>& vowelMix, float breathiness,
            uint64_t seed);

}  // namespace KorvSoundGen
