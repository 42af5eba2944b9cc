#pragma once

#include <vector>

namespace KorvSoundGen {

// Every clip is written at this rate: enough for game effects, and half the bytes of 44.1 kHz.
constexpr int kSampleRate = 22050;
constexpr float kRate = static_cast<float>(kSampleRate);

// A mono sound, samples in about -1…1.
using Sound = std::vector<float>;

// The sample frames of this many seconds.
int Frames(double seconds);
// A sound of silence this long.
Sound Silence(double seconds);
// Adds part × gain into a sound from `at` seconds on; past the end it is cut, or with wrap it
// goes on from the start (how a loop carries the tail of its last notes into its first beat).
void Mix(Sound& into, const Sound& part, double at, float gain, bool wrap = false);
// Scales a sound so its loudest sample is peak.
void Normalize(Sound& sound, float peak);
// Fades the first and last seconds in and out, so a clip starts and ends without a click.
void FadeEdges(Sound& sound, double seconds);
// Rounds off peaks the way an overdriven amplifier does (drive > 0; 1 is gentle).
void SoftClip(Sound& sound, float drive);
// Makes a seamless loop of loopSeconds from a longer sound: its last fadeSeconds are
// cross-faded into its start.
Sound LoopWithCrossfade(const Sound& longer, double loopSeconds, double fadeSeconds);
// exp(-t / tau): a plucked, struck or ringing fade.
float Decay(double t, double tau);
// 0 → 1 over attack, 1 until end − release, → 0 at end (smooth sine-shaped ramps).
float Swell(double t, double attack, double end, double release);

}  // namespace KorvSoundGen
