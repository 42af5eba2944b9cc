#include "AllocationCounter.h"

#include "platform/animation/Animation.h"
#include "platform/animation/AnimationClipLibrary.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

using namespace KorvEngine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Four clips as a character has: two strides that hand over to each other with a 0.2 s
// cross-fade at their "Swap" event (so half the time a character is cross-fading), a step
// event in each, an idle and a one-shot that are added but idle.
std::vector<std::shared_ptr<const AnimationClip>> CharacterClips() {
    return {
        std::make_shared<const AnimationClip>(
            AnimationClip{"StrideA", 0.6f, WrapMode::Loop, {{0.15f, "Step", "Left"}, {0.45f, "Swap", "StrideB"}}, 0}),
        std::make_shared<const AnimationClip>(
            AnimationClip{"StrideB", 0.7f, WrapMode::Loop, {{0.2f, "Step", "Right"}, {0.5f, "Swap", "StrideA"}}, 0}),
        std::make_shared<const AnimationClip>(AnimationClip{"Idle", 2.0f, WrapMode::Loop, {}, 0}),
        std::make_shared<const AnimationClip>(AnimationClip{"Trip", 1.2f, WrapMode::Once, {{1.2f, "Done", ""}}, 0}),
    };
}

// Receives the clip events: counts steps and cross-fades to the stride named by "Swap".
class Strider : public Component {
public:
    int steps = 0;

protected:
    void Awake() override {
        RegisterMessage("Step", [this](std::string_view) { ++steps; });
        RegisterMessage("Swap", [this](std::string_view next) { GetComponent<Animation>()->CrossFade(next, 0.2f); });
    }
};

// One frame of a scene with N animated characters (nothing else in it, so the time is the
// animation phase's own: fades, playheads and the clip events with their handlers); reports
// heap allocations per steady frame.
void BM_AnimationFrame(benchmark::State& state) {
    Scene scene;
    const auto clips = CharacterClips();
    std::vector<Strider*> striders;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject& character = scene.CreateObject("Character");
        Animation& anim = character.AddComponent<Animation>();
        for (const auto& clip : clips) anim.AddClip(clip);
        striders.push_back(&character.AddComponent<Strider>());
        anim.Play("StrideA");
        anim.State("StrideA")->SetTime(0.02f * static_cast<float>(i));  // out of step with each other
    }
    for (int warmUp = 0; warmUp < 120; ++warmUp) scene.Tick(kFrame);

    const auto stepsSoFar = [&striders] {
        long long steps = 0;
        for (const Strider* strider : striders) steps += strider->steps;
        return steps;
    };
    const long long stepsBefore = stepsSoFar();
    const long long allocationsBefore = KorvBench::allocationCount.load();
    for (auto _ : state) scene.Tick(kFrame);
    const long long allocations = KorvBench::allocationCount.load() - allocationsBefore;
    const double frames = static_cast<double>(state.iterations());
    state.counters["step_events_per_frame"] = benchmark::Counter(static_cast<double>(stepsSoFar() - stepsBefore) / frames);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / frames);
    state.counters["animations"] = static_cast<double>(scene.GetService<AnimationSystem>().count());
}
BENCHMARK(BM_AnimationFrame)->Arg(30)->Unit(benchmark::kMicrosecond);

}  // namespace

// Reads a clip file of N clips, each with an event, as the game reads its clip file: every
// clip's name is checked against those read before it.
void BM_ClipFileRead(benchmark::State& state) {
    std::string text;
    for (int i = 0; i < state.range(0); ++i) text += "Clip" + std::to_string(i) + " 1.0 Loop | 0.5 Step Left\n";
    for (auto _ : state) {
        AnimationClipLibrary library;
        library.Read(text, "Clips.txt");
        benchmark::DoNotOptimize(library.count());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ClipFileRead)->RangeMultiplier(4)->Range(1024, 262144)->Unit(benchmark::kMillisecond)->Complexity();
