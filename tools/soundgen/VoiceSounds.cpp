#include "Biquad.h"
#include "Noise.h"
#include "Recipes.h"
#include "Voice.h"

#include <algorithm>
#include <cmath>

namespace KorvSoundGen {

Sound PlayerGroan() {
    // A man going down: "uhh-oh" sinking in pitch, strained at first, trailing off.
    const double seconds = 0.8;
    const auto pitch = [](double t) { return static_cast<float>(150.0 - 55.0 * t + 6.0 * std::sin(2 * 3.14159 * 5.0 * t)); };
    const auto loudness = [&](double t) {
        return Swell(t, 0.07, seconds, 0.3) * static_cast<float>(1.0 - 0.35 * t);
    };
    const auto towardsOh = [](double t) { return static_cast<float>(std::clamp((t - 0.25) / 0.4, 0.0, 1.0)); };
    return Voice(seconds, pitch, loudness, kVowelUh, kVowelOh, towardsOh, 0.25f, 41);
}

Sound RefereeOof() {
    // A surprised "oof": a short, high, rounded vowel cut off into a breathy "f".
    const double seconds = 0.42;
    const auto pitch = [](double t) { return static_cast<float>(215.0 - 150.0 * t); };
    const auto loudness = [](double t) { return Swell(t, 0.012, 0.26, 0.08); };
    const auto steady = [](double t) { return static_cast<float>(std::clamp(t / 0.2, 0.0, 1.0)); };
    Sound sound = Voice(seconds, pitch, loudness, kVowelUh, kVowelOo, steady, 0.15f, 42);

    Noise noise(43);
    Biquad hiss;
    hiss.HighPass(1600.0f, 0.7f, kRate);
    Biquad soften;
    soften.LowPass(6000.0f, 0.7f, kRate);
    for (size_t i = 0; i < sound.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        sound[i] += 0.35f * soften.Process(hiss.Process(noise.White())) * Swell(t - 0.2, 0.04, 0.22, 0.12);
    }
    return sound;
}

}  // namespace KorvSoundGen
