#include "Crowd.h"
#include "Recipes.h"

namespace KorvSoundGen {
namespace {

void Shape(Sound& sound, double attack, double end, double release) {
    for (size_t i = 0; i < sound.size(); ++i) sound[i] *= Swell(static_cast<double>(i) / kRate, attack, end, release);
}

}  // namespace

Sound CrowdCheer() {
    // The crowd erupts: a roar that leaps up, voices shouting upwards, applause, then dies away.
    CrowdShape shape;
    shape.seconds = 3.2;
    shape.voices = 40;
    shape.lowPitch = 190.0f;
    shape.highPitch = 420.0f;
    shape.pitchChange = 0.2f;
    shape.vowels = {kVowelAh, kVowelEh, kVowelOh};
    shape.bedGain = 1.0f;
    shape.voiceGain = 0.45f;
    shape.claps = 90;
    shape.seed = 51;
    Sound sound = Crowd(shape);
    Shape(sound, 0.22, shape.seconds, 1.4);
    return sound;
}

Sound CrowdGroan() {
    // The crowd sighs: a falling "ohh" from many throats, low and short-lived.
    CrowdShape shape;
    shape.seconds = 2.0;
    shape.voices = 34;
    shape.lowPitch = 120.0f;
    shape.highPitch = 260.0f;
    shape.pitchChange = -0.3f;
    shape.vowels = {kVowelOh, kVowelUh, kVowelOo};
    shape.bedLowHz = 150.0f;
    shape.bedHighHz = 1400.0f;
    shape.bedGain = 0.6f;
    shape.voiceGain = 0.6f;
    shape.seed = 52;
    Sound sound = Crowd(shape);
    Shape(sound, 0.15, shape.seconds, 1.3);
    return sound;
}

Sound CrowdRoar() {
    // A steady, excited roar that loops without a seam; the game swells its volume.
    CrowdShape shape;
    shape.seconds = 3.6;
    shape.voices = 36;
    shape.lowPitch = 170.0f;
    shape.highPitch = 360.0f;
    shape.pitchChange = 0.1f;
    shape.vowels = {kVowelAh, kVowelOh, kVowelEh};
    shape.bedGain = 1.0f;
    shape.voiceGain = 0.35f;
    shape.claps = 20;
    shape.seed = 53;
    return LoopWithCrossfade(Crowd(shape), 3.0, 0.6);
}

}  // namespace KorvSoundGen
