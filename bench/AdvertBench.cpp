#include "AllocationCounter.h"

#include "platform/core/Log.h"
#include "platform/device/HouseAdvertSource.h"
#include "platform/scene/Scene.h"
#include "services/AdMediationManager.h"
#include "services/ServicesConfig.h"

#include <benchmark/benchmark.h>

using namespace KorvEngine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Frames of a scene whose house adverts never fill: the rewarded load fails and is tried again
// every 11 s for as long as the game runs. Warmed up through two tries, then every frame is
// counted, tries included; reports heap allocations per frame and the tries measured.
void BM_AdvertFramesWithoutFill(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Scene scene;
    KorvProject::AdvertSettings settings;
    settings.house.fillRate = 0.0f;
    auto& adverts = scene.CreateObject("KorvSystem").AddComponent<KorvProject::AdMediationManager>();
    adverts.Configure(settings);
    adverts.Init();
    auto& house = scene.GetService<HouseAdvertSource>();
    long long tries = 0;
    EventHandle failed = house.rewardedEvents.loadFailed.Subscribe([&tries](const std::string&, AdvertErrorCode) { ++tries; });
    while (tries < 2) scene.Tick(kFrame);

    const long long triesBefore = tries;
    const long long before = KorvBench::allocationCount.load();
    for (auto _ : state) scene.Tick(kFrame);
    const long long allocations = KorvBench::allocationCount.load() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["retries"] = static_cast<double>(tries - triesBefore);
    house.rewardedEvents.loadFailed.Unsubscribe(failed);
    Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_AdvertFramesWithoutFill)->Iterations(60 * 60 * 10)->Unit(benchmark::kMicrosecond);

}  // namespace
