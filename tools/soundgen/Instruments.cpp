/*
 * Builds each instrument as a fresh mono buffer, running oscillators and filtered noise sample by
 * sample and multiplying them by Decay or Swell envelopes. Pitched instruments first turn MIDI
 * numbers into hertz through NoteHz. Oscillators, filters and noise sources live inside one call,
 * so equal arguments give equal samples and notes can be rendered in any order. Balance between
 * instruments is left to the gain that callers pass to Mix.
 */
#include "Instruments.h"

#include "Biquad.h"
#include "Noise.h"
#include "Oscillator.h"

#include <cmath>

namespace KorvSoundGen {

// Twelve semitones double the frequency: note 81 gives 440 * 2^(12/12) = 880 Hz, note 57 gives 220
// Hz.
float NoteHz(int midiNote) { return 440.0f * std::pow(2.0f, static_cast<float>(midiNote - 69) / 12.0f); }

Sound KickDrum() {
    Sound sound = Silence(0.35);
    Oscillator body(kRate);
    for (size_t i = 0; i < sound.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The pitch drops from 158 Hz towards 48 Hz, passing about 88 Hz after 0.03 s; the
        // oscillator accumulates phase, so the sweep has no jumps.
        sound[i] = body.Sine(48.0f + 110.0f * Decay(t, 0.03)) * Decay(t, 0.12);
    }
    SoftClip(sound, 2.0f);
    return sound;
}

Sound Snare(uint64_t seed) {
    Sound sound = Silence(0.25);
    Noise noise(seed);
    Biquad band;
    band.BandPass(1900.0f, 0.9f, kRate);
    Oscillator head(kRate);
    for (size_t i = 0; i < sound.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // A clap is a few quick slaps: the noise flickers for the first 30 ms.
        const float flicker = t < 0.03 ? static_cast<float>(0.6 + 0.4 * std::cos(2 * 3.14159 * 110.0 * t)) : 1.0f;
        sound[i] = 1.4f * band.Process(noise.White()) * Decay(t, 0.07) * flicker + 0.5f * head.Sine(190.0f) * Decay(t, 0.04);
    }
    return sound;
}

Sound HiHat(bool open, uint64_t seed) {
    // Each length is a little over three decay times, so the tail has sunk to about 4% where the
    // buffer ends.
    Sound sound = Silence(open ? 0.22 : 0.06);
    Noise noise(seed);
    Biquad high;
    high.HighPass(7000.0f, 0.8f, kRate);
    for (size_t i = 0; i < sound.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        sound[i] = high.Process(noise.White()) * Decay(t, open ? 0.07 : 0.018);
    }
    return sound;
}

Sound BassNote(int midiNote, double seconds) {
    Sound sound = Silence(seconds);
    Oscillator saw(kRate);
    Oscillator sub(kRate);
    Biquad filter;
    const float hz = NoteHz(midiNote);
    for (size_t i = 0; i < sound.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Runs at i = 0 too, so the filter is tuned before its first sample. The cutoff falls from
        // 1650 Hz towards 250 Hz, which makes the pluck.
        if (i % 32 == 0) filter.LowPass(250.0f + 1400.0f * Decay(t, 0.05), 1.2f, kRate);
        const float tone = filter.Process(saw.Saw(hz)) + 0.6f * sub.Sine(hz);
        sound[i] = tone * Swell(t, 0.004, seconds, 0.03);
    }
    return sound;
}

Sound Brass(const std::vector<int>& midiNotes, double seconds, uint64_t seed) {
    // The extra 0.08 s holds the release, so a note stays up for the full requested time: 0.85 s
    // starts fading at 0.85 and ends at 0.93.
    Sound sound = Silence(seconds + 0.08);
    Noise noise(seed);
    for (const int note : midiNotes) {
        const float hz = NoteHz(note);
        for (const float detune : {0.996f, 1.0f, 1.005f}) {
            // The noise only supplies start phases, one draw per saw, so reordering the notes
            // changes the result even with the same seed.
            Oscillator saw(kRate, noise.Unit());
            Biquad filter;
            for (size_t i = 0; i < sound.size(); ++i) {
                const double t = static_cast<double>(i) / kRate;
                if (i % 32 == 0) {
                    const double blow = 1.0 - Decay(t, 0.035);  // the filter opens as the lips start to buzz
                    // The cutoff follows the note, from 1.5 to 6.5 times its pitch (660 to 2860 Hz
                    // for A4), so low and high notes open alike.
                    filter.LowPass(static_cast<float>(hz * (1.5 + 5.0 * blow)), 1.1f, kRate);
                }
                const double vibrato = t > 0.25 ? 0.004 * std::sin(2 * 3.14159 * 5.5 * t) : 0.0;
                const float sample = filter.Process(saw.Saw(static_cast<float>(hz * detune * (1.0 + vibrato))));
                sound[i] += sample * Swell(t, 0.02, seconds + 0.08, 0.08);
            }
        }
    }
    return sound;
}

Sound Timpani(int midiNote) {
    Sound sound = Silence(0.9);
    Oscillator head(kRate);
    Oscillator overtone(kRate);
    Noise noise(99);
    Biquad mallet;
    mallet.LowPass(900.0f, 0.7f, kRate);
    const float hz = NoteHz(midiNote);
    for (size_t i = 0; i < sound.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        sound[i] = (head.Sine(hz * (1.0f + 0.05f * Decay(t, 0.02))) + 0.4f * overtone.Sine(hz * 1.5f)) * Decay(t, 0.3) +
                   0.5f * mallet.Process(noise.White()) * Decay(t, 0.015);
    }
    return sound;
}

}  // namespace KorvSoundGen
