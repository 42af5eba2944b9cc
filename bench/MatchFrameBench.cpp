// The match as the player sees it: the whole game scene of the busiest shipped mission, drawn
// frame by frame by the GL renderer on SDL's offscreen driver (Mesa's software renderer), at a
// phone's window size. The footballer runs the mission's route (dodging the slides), kicks at
// the kick line and the ball flies at the goal and its keeper, with the HUD over it all; every
// part of the attack is timed. Reports the frame time (mean, 95th percentile, worst), the time
// the drawing alone takes, draw calls, triangles and meshes per frame, and heap allocations per
// frame once warm.
#include "AllocationCounter.h"
#include "AttackCycle.h"
#include "BusiestMission.h"
#include "Dodger.h"
#include "GlBenchWindow.h"
#include "MissionDataCopy.h"
#include "RunningMatch.h"

#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/device/Device.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Scene.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

using KorvBench::AttackCycle;
using KorvBench::BusiestMission;
using KorvBench::Dodger;
using KorvBench::RunningMatch;
using namespace KorvEngine;

namespace {

using Clock = std::chrono::steady_clock;

// The value below which this share of the samples lie (1: the largest); 0 with none.
double Percentile(std::vector<double> samples, double share) {
    if (samples.empty()) return 0.0;
    std::sort(samples.begin(), samples.end());
    const auto at = static_cast<size_t>(share * static_cast<double>(samples.size() - 1));
    return samples[at];
}

// Draws with the GL renderer and waits for the picture to be done, timing the drawing alone and
// summing its counts over the frames.
class TimedRenderer : public Renderer {
public:
    explicit TimedRenderer(std::unique_ptr<GlRenderer> gl) : _gl(std::move(gl)) { drawTimes.reserve(1 << 16); }

    void DrawFrame(Scene& scene, int widthPixels, int heightPixels) override {
        const Clock::time_point start = Clock::now();
        _gl->DrawFrame(scene, widthPixels, heightPixels);
        glFinish();
        drawTimes.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        const GlRenderer::FrameCounts& counts = _gl->lastFrame();
        drawCalls += counts.drawCalls;
        triangles += counts.triangles;
        meshes += counts.meshesDrawn;
        culled += counts.meshesCulled;
        mostDrawCalls = std::max(mostDrawCalls, counts.drawCalls);
        mostTriangles = std::max(mostTriangles, counts.triangles);
        ++frames;
    }
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override {
        return _gl->ReadPixels(rgba, width, height);
    }
    // Starts the sums again.
    void Reset() {
        drawTimes.clear();
        drawCalls = triangles = meshes = culled = mostTriangles = frames = 0;
        mostDrawCalls = 0;
    }

    std::vector<double> drawTimes;  // of each frame, in seconds
    long long drawCalls = 0;
    long long triangles = 0;
    long long meshes = 0;
    long long culled = 0;
    int mostDrawCalls = 0;
    long long mostTriangles = 0;
    long long frames = 0;

private:
    std::unique_ptr<GlRenderer> _gl;
};

// One frame of the busiest mission's match at state.range(0) × state.range(1) pixels.
void BM_MatchFrameGl(benchmark::State& state) {
    KorvBench::GlBenchWindow window(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!window.renderer()) return state.SkipWithError(window.error().c_str());
    std::unique_ptr<GlRenderer> gl = std::move(window.renderer());
    gl->SetPresenting(false);

    const BusiestMission busiest = BusiestMission::Find();
    const KorvBench::MissionDataCopy data = KorvBench::MissionDataCopy::OfMission(busiest.mission);
    if (busiest.rows == 0 || !data.ready()) return state.SkipWithError("no mission table to copy");
    RunningMatch match(data.dir(), [&](KorvProject::GameManager& manager) { manager.levelMissionType = busiest.OnlyItsBand(); });
    if (!match.running()) return state.SkipWithError("the match did not reach its running part");
    match.engine().device().SetScreenSize(window.width(), window.height());
    RenderSystem& render = match.engine().scene().GetService<RenderSystem>();
    render.SetSurfaceSize(window.width(), window.height());
    auto timed = std::make_unique<TimedRenderer>(std::move(gl));
    TimedRenderer& drawing = *timed;
    render.UseRenderer(std::move(timed));

    AttackCycle cycle(match);
    Dodger dodger(match, busiest.mission);
    long long allocations = 0;
    std::vector<double> frameSeconds;
    frameSeconds.reserve(1 << 16);
    const auto playFrame = [&] {
        dodger.BeforeFrame();
        const long long before = KorvBench::allocationCount.load();
        const Clock::time_point start = Clock::now();
        match.Tick();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        allocations += KorvBench::allocationCount.load() - before;
        return seconds;
    };
    // Warm-up: two whole attacks, uncounted.
    for (int attack = 0; attack < 2; ++attack) {
        for (int frame = 0; frame < AttackCycle::kMaxFramesOfAPart && cycle.Running(); ++frame) playFrame();
        if (!cycle.NextAttack()) return state.SkipWithError(cycle.problem().c_str());
    }
    allocations = 0;
    drawing.Reset();
    frameSeconds.clear();
    const KorvBench::AllocationStacks stacks;
    // The runs are played frame by frame under the benchmark's clock; the kick, the flight and the
    // wait for the next attack (AttackCycle's parts) are drawn and counted, but not timed whole.
    for (auto _ : state) {
        if (!cycle.Running()) {
            state.PauseTiming();
            const bool next = cycle.NextAttack();
            state.ResumeTiming();
            if (!next) return state.SkipWithError(cycle.problem().c_str());
        }
        frameSeconds.push_back(playFrame());
    }
    const double frames = static_cast<double>(std::max(1LL, drawing.frames));
    double drawSeconds = 0.0;
    for (const double seconds : drawing.drawTimes) drawSeconds += seconds;
    state.counters["run_p95_ms"] = Percentile(frameSeconds, 0.95) * 1e3;
    state.counters["run_worst_ms"] = Percentile(frameSeconds, 1.0) * 1e3;
    state.counters["draw_ms"] = drawSeconds * 1e3 / frames;
    state.counters["draw_p95_ms"] = Percentile(drawing.drawTimes, 0.95) * 1e3;
    state.counters["draw_worst_ms"] = Percentile(drawing.drawTimes, 1.0) * 1e3;
    state.counters["mission"] = static_cast<double>(busiest.mission);
    state.counters["draw_calls"] = static_cast<double>(drawing.drawCalls) / frames;
    state.counters["most_draw_calls"] = static_cast<double>(drawing.mostDrawCalls);
    state.counters["triangles"] = static_cast<double>(drawing.triangles) / frames;
    state.counters["most_triangles"] = static_cast<double>(drawing.mostTriangles);
    state.counters["meshes"] = static_cast<double>(drawing.meshes) / frames;
    state.counters["culled"] = static_cast<double>(drawing.culled) / frames;
    state.counters["run_allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(std::max<size_t>(1, frameSeconds.size()));
    render.UseRenderer(nullptr);
}
BENCHMARK(BM_MatchFrameGl)->Args({405, 720})->Args({1080, 1920})->Iterations(60 * 30)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
