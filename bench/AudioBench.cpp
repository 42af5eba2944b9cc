#include "AllocationCounter.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace KorvEngine;

namespace {

// The audio step of one frame with 20 sources, as a match has (music, crowd loop, effects),
// in silent mode: half looping, half short clips restarted when they end, a few waiting out a
// delay. Reports heap allocations per frame.
void BM_AudioStepSilent(benchmark::State& state) {
    Scene scene;
    AudioSystem& audio = scene.GetService<AudioSystem>();
    const auto shortClip = std::make_shared<const AudioClip>("Short", 22050, 1, std::vector<int16_t>(22050 / 4, 0));
    const auto longClip = std::make_shared<const AudioClip>("Long", 22050, 1, std::vector<int16_t>(22050 * 4, 0));
    std::vector<AudioSource*> sources;
    for (int i = 0; i < static_cast<int>(state.range(0)); ++i) {
        AudioSource& source = scene.CreateObject("Speaker").AddComponent<AudioSource>();
        const bool loops = i % 2 == 0;
        source.SetClip(loops ? longClip : shortClip);
        source.SetLoop(loops);
        source.SetPitch(1.0f + 0.05f * static_cast<float>(i % 5));
        if (i % 4 == 1) {
            source.PlayDelayed(0.3f);
        } else {
            source.Play();
        }
        sources.push_back(&source);
    }
    const long long allocationsBefore = KorvBench::allocationCount.load();
    for (auto _ : state) {
        audio.Step(scene, 1.0f / 60.0f);
        for (AudioSource* source : sources) {
            if (!source->isPlaying()) source->Play();
        }
    }
    const long long allocations = KorvBench::allocationCount.load() - allocationsBefore;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_AudioStepSilent)->Arg(20);

}  // namespace
