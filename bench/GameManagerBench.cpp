#include "AllocationCounter.h"

#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/Resources.h"
#include "scene/GameScene.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

using KorvProject::GameManager;
using KorvProject::GameStatus;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The whole game scene on the shipped data, with its profile in a throw-away folder, left in
// the running part of a match that never runs out.
class RunningMatch {
public:
    RunningMatch() {
        std::string pattern = (std::filesystem::temp_directory_path() / "korv-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) _profileDir = pattern;
        KorvEngine::Log::SetLevel(KorvEngine::LogLevel::Error);
        _engine = std::make_unique<KorvEngine::Engine>(
            KorvEngine::EngineConfig{KorvEngine::Resources::DataDir(), _profileDir, 7});
        _manager = &KorvProject::GameScene::Build(_engine->scene());
        _manager->timePlay = 1.0e9f;
        _engine->Tick(kFrame);
        _manager->userData.isTutorialDone = true;
        _manager->SetStatus(GameStatus::BoostShop);
        _manager->PlayerReplay();
        for (int frame = 0; frame < 600 && _manager->currentStatus() != GameStatus::Run; ++frame) _engine->Tick(kFrame);
    }
    ~RunningMatch() {
        _engine.reset();
        std::error_code ignored;
        if (!_profileDir.empty()) std::filesystem::remove_all(_profileDir, ignored);
    }
    RunningMatch(const RunningMatch&) = delete;
    RunningMatch& operator=(const RunningMatch&) = delete;

    KorvEngine::Engine& engine() { return *_engine; }
    GameManager& manager() { return *_manager; }
    bool running() const { return _manager->currentStatus() == GameStatus::Run; }

    // Switches off every top-level object but the game manager's, so a frame is its work alone
    // (plus the frame loop itself).
    void KeepOnlyTheGameManager() {
        for (const auto& object : _engine->scene().objects()) {
            if (object->transform().parent() == nullptr && object.get() != &_manager->gameObject()) object->SetActive(false);
        }
    }

private:
    std::filesystem::path _profileDir;
    std::unique_ptr<KorvEngine::Engine> _engine;
    GameManager* _manager = nullptr;
};

void CountAllocations(benchmark::State& state, long long before) {
    const long long allocations = KorvBench::allocationCount.load() - before;
    state.counters["allocs_per_iter"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

// Frames of a running match, timed one by one.
void TimeFrames(benchmark::State& state, bool onlyTheGameManager) {
    RunningMatch match;
    if (!match.running()) return state.SkipWithError("the match did not reach its running part");
    if (onlyTheGameManager) match.KeepOnlyTheGameManager();
    for (int warmUp = 0; warmUp < 10; ++warmUp) match.engine().Tick(kFrame);
    const long long before = KorvBench::allocationCount.load();
    for (auto _ : state) match.engine().Tick(kFrame);
    CountAllocations(state, before);
}

// One frame of a running match with only the game manager active: the match clock, the HUD's
// clock and the double-score timer.
void BM_GameManagerFrame(benchmark::State& state) { TimeFrames(state, true); }
BENCHMARK(BM_GameManagerFrame)->Unit(benchmark::kMicrosecond);

// One frame of the whole game scene in a running match, for comparison.
void BM_GameSceneFrame(benchmark::State& state) { TimeFrames(state, false); }
BENCHMARK(BM_GameSceneFrame)->Unit(benchmark::kMicrosecond);

// One SetStatus(Run) in a running match with 5 StatusChange subscribers besides the game's own
// screens: the event, the trace record and the screen step (the cached score table).
void BM_SetStatusFiveSubscribers(benchmark::State& state) {
    RunningMatch match;
    if (!match.running()) return state.SkipWithError("the match did not reach its running part");
    GameManager& manager = match.manager();
    int calls = 0;
    KorvEngine::EventHandle handles[5];
    for (KorvEngine::EventHandle& handle : handles) handle = manager.StatusChange.Subscribe([&calls] { ++calls; });
    const long long before = KorvBench::allocationCount.load();
    for (auto _ : state) manager.SetStatus(GameStatus::Run);
    CountAllocations(state, before);
    benchmark::DoNotOptimize(calls);
    state.counters["subscribers"] = static_cast<double>(manager.StatusChange.SubscriberCount());
    for (KorvEngine::EventHandle& handle : handles) manager.StatusChange.Unsubscribe(handle);
}
BENCHMARK(BM_SetStatusFiveSubscribers)->Unit(benchmark::kMicrosecond);

}  // namespace
