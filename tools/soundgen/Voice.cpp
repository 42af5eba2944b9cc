/*
 * Renders a voice by feeding one source, a sawtooth plus breath noise, through three parallel
 * band-pass filters and summing them. The caller's curves are read at every sample, but the
 * filters are retuned only every 32 samples, starting with the first.
 */
#include "Voice.h"

#include "Biquad.h"
#include "Noise.h"
#include "Oscillator.h"

namespace KorvSoundGen {

Sound Voice(double seconds, const std::function<float(double)>& pitch, const std::function<float(double)>& loudness,
            const Vowel& a, const Vowel& b, const std::function<float(double)>& vowelMix, float breathiness,
            uint64_t seed) {
    Sound sound = Silence(seconds);
    Oscillator throat(kRate);
    Noise noise(seed);
    std::array<Biquad, 3> formants;
    float jitter = 0.0f;
    for (size_t i = 0; i < sound.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const float mix = vowelMix(t);
        if (i % 32 == 0) {
            for (size_t f = 0; f < formants.size(); ++f) {
                const float hz = a.hz[f] + (b.hz[f] - a.hz[f]) * mix;
                formants[f].BandPass(hz, 5.0f + 2.0f * static_cast<float>(f), kRate);
            }
            // A smoothed random walk that stays within ±1, so the pitch strays by at most 2%. It
            // draws from the same noise as the breath, so changing the interval alters both.
            jitter = 0.9f * jitter + 0.1f * noise.White();  // a throat never holds a pitch exactly
        }
        const float source = throat.Saw(pitch(t) * (1.0f + 0.02f * jitter)) + breathiness * noise.White();
        float out = 0.0f;
        for (size_t f = 0; f < formants.size(); ++f) {
            out += formants[f].Process(source) * (a.gain[f] + (b.gain[f] - a.gain[f]) * mix);
        }
        sound[i] = out * loudness(t);
    }
    return sound;
}

}  // namespace KorvSoundGen
