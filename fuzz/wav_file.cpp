// The WAV reader: the bytes decoded, then the sound made into a clip and played by an audio
// source, once and looping at two pitches, through an OpenAL loopback output that mixes it
// as a sound card would (a silent scene when OpenAL cannot make one).
#include "FuzzSupport.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/WavReader.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace KorvEngine;

// One scene with its sound output for the whole run: opening an output per input would cost
// more than the decoding.
Scene& SoundScene() {
    static Scene* scene = [] {
        auto* made = new Scene();
        made->GetService<AudioSystem>().OpenLoopbackDevice(22050);
        return made;
    }();
    return *scene;
}

void Play(Scene& scene, std::shared_ptr<const AudioClip> clip) {
    GameObject& object = scene.CreateObject("Speaker");
    AudioSource& source = object.AddComponent<AudioSource>();
    source.SetClip(std::move(clip));
    std::vector<float> mixed(256);
    AudioSystem& audio = scene.GetService<AudioSystem>();
    for (int round = 0; round < 2; ++round) {
        source.SetPitch(round == 0 ? 1.0f : 2.5f);
        source.SetLoop(round == 1);
        source.Play();
        for (int frame = 0; frame < 4; ++frame) {
            scene.Tick(0.05f);
            audio.RenderSamples(mixed);
            KorvFuzz::Keep(source.time());
        }
    }
    source.Stop();
    scene.Destroy(object);
    scene.FlushDestroyed();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    KorvFuzz::QuietLog();
    std::string problem;
    std::optional<WavReader::Pcm> pcm = WavReader::Decode(KorvFuzz::AsText(data, size), problem);
    if (!pcm) {
        if (problem.empty()) __builtin_trap();
        return 0;
    }
    if (pcm->samples.size() % static_cast<size_t>(pcm->channels) != 0 || pcm->samples.empty()) __builtin_trap();
    auto clip = std::make_shared<const AudioClip>("Sounds/Fuzz", pcm->sampleRate, pcm->channels, std::move(pcm->samples));
    KorvFuzz::Keep(clip->length());
    Play(SoundScene(), std::move(clip));
    return 0;
}
