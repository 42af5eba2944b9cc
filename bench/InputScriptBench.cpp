#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/ScriptRunner.h"
#include "platform/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace KorvEngine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// N drag lines that all run on the first frame and last a second, so all N fingers are down
// together: each new drag has to find a free finger among those already down.
std::string OverlappingDrags(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "drag 10 10 400 900 1\n";
    return text;
}

}  // namespace

// Reads a script of N overlapping drags and plays it to its end (61 frames: every finger goes
// down on the first, moves on each, and is lifted after a second).
void BM_ScriptOverlappingDrags(benchmark::State& state) {
    const std::string text = OverlappingDrags(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        InputScript script;
        std::string error;
        if (!InputScript::Parse(text, "drags.txt", script, error)) state.SkipWithError(error.c_str());
        Scene scene;
        ScriptRunner runner(scene, std::move(script));
        scene.GetService<Input>().SetSource(&runner);
        while (!runner.IsFinished()) scene.Tick(kFrame);
        scene.GetService<Input>().SetSource(nullptr);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ScriptOverlappingDrags)->RangeMultiplier(4)->Range(256, 16384)->Unit(benchmark::kMillisecond)->Complexity();
