#include "Biquad.h"
#include "Noise.h"
#include "Oscillator.h"
#include "Recipes.h"

#include <cmath>

namespace KorvSoundGen {
namespace {

constexpr double kPi = 3.14159265358979323846;

// One blast of a pea whistle: a high tone that the rattling pea warbles in pitch and loudness
// many times a second, with the breath hissing around it.
Sound Blast(double seconds, float pitch, float warbleHz, uint64_t seed) {
    Sound blast = Silence(seconds);
    Oscillator tone(kRate);
    Oscillator overtone(kRate);
    Noise noise(seed);
    Biquad breath;
    breath.BandPass(pitch, 6.0f, kRate);
    for (size_t i = 0; i < blast.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The pea does not spin evenly: two rates beat against each other.
        const double rattle = std::sin(2 * kPi * warbleHz * t) + 0.4 * std::sin(2 * kPi * warbleHz * 1.37 * t + 1.0);
        const float onset = 1.0f - 0.05f * Decay(t, 0.02);  // the pitch settles as the breath builds
        const auto hz = static_cast<float>(pitch * onset * (1.0 + 0.025 * rattle));
        const auto loud = static_cast<float>(0.72 + 0.2 * rattle);
        const float sample = tone.Sine(hz) + 0.12f * overtone.Sine(hz * 2.0f) + 0.5f * breath.Process(noise.White());
        blast[i] = sample * loud * Swell(t, 0.015, seconds, 0.045);
    }
    return blast;
}

}  // namespace

Sound WhistleKickOff() { return Blast(0.38, 2850.0f, 31.0f, 11); }

Sound WhistleCard() { return Blast(1.25, 3250.0f, 38.0f, 12); }

Sound WhistleFullTime() {
    Sound sound = Silence(1.95);
    Mix(sound, Blast(0.3, 2900.0f, 33.0f, 13), 0.0, 1.0f);
    Mix(sound, Blast(0.3, 2900.0f, 33.0f, 14), 0.45, 1.0f);
    Mix(sound, Blast(1.0, 2950.0f, 35.0f, 15), 0.9, 1.0f);
    return sound;
}

}  // namespace KorvSoundGen
