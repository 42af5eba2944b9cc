#include "AllocationCounter.h"

#include "config/ConfigManager.h"
#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/Resources.h"
#include "platform/render/UiDrawList.h"
#include "platform/text/FontAtlas.h"
#include "scene/GameScene.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

using KorvProject::GameStatus;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The whole game scene on the shipped data with a throw-away profile, standing on one screen.
class ScreenScene {
public:
    explicit ScreenScene(GameStatus status) {
        std::string pattern = (std::filesystem::temp_directory_path() / "korv-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) _profileDir = pattern;
        KorvEngine::Log::SetLevel(KorvEngine::LogLevel::Error);
        KorvProject::ConfigManager::instance().UnLoad();
        _engine = std::make_unique<KorvEngine::Engine>(
            KorvEngine::EngineConfig{KorvEngine::Resources::DataDir(), _profileDir, 7});
        manager = &KorvProject::GameScene::Build(_engine->scene());
        Tick();
        if (status != GameStatus::Menu) manager->SetStatus(status);
        for (int frame = 0; frame < 30; ++frame) Tick();
    }
    ~ScreenScene() {
        _engine.reset();
        KorvProject::ConfigManager::instance().UnLoad();
        std::error_code ignored;
        if (!_profileDir.empty()) std::filesystem::remove_all(_profileDir, ignored);
    }
    ScreenScene(const ScreenScene&) = delete;
    ScreenScene& operator=(const ScreenScene&) = delete;

    void Tick() { _engine->Tick(kFrame); }
    KorvEngine::Scene& scene() { return _engine->scene(); }

    KorvProject::GameManager* manager = nullptr;

private:
    std::filesystem::path _profileDir;
    std::unique_ptr<KorvEngine::Engine> _engine;
};

void CountAllocations(benchmark::State& state, long long before) {
    const long long allocations = KorvBench::allocationCount.load() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

// One frame of a screen once warm: the scene's frame (buttons' pressed looks, tweens, layout)
// and the interface's triangles at 405 × 720, the CPU part of drawing it.
void ScreenFrame(benchmark::State& state, GameStatus status) {
    ScreenScene screen(status);
    KorvEngine::UiDrawList list(KorvEngine::FontAtlas::Default());
    for (int warm = 0; warm < 10; ++warm) {
        screen.Tick();
        list.Build(screen.scene(), 0.5f);
    }
    const long long before = KorvBench::allocationCount.load();
    for (auto _ : state) {
        screen.Tick();
        list.Build(screen.scene(), 0.5f);
        benchmark::DoNotOptimize(list.vertices().data());
    }
    CountAllocations(state, before);
    state.counters["vertices"] = static_cast<double>(list.vertices().size());
}

void BM_MenuFrame(benchmark::State& state) { ScreenFrame(state, GameStatus::Menu); }
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

void BM_BoostShopFrame(benchmark::State& state) { ScreenFrame(state, GameStatus::BoostShop); }
BENCHMARK(BM_BoostShopFrame)->Unit(benchmark::kMicrosecond);

// Making a screen from its template and the first frame it is shown on (its start and layout);
// the screen it replaces closes in the same step.
void ScreenFirstFrame(benchmark::State& state, GameStatus status, GameStatus other) {
    ScreenScene screen(other);
    for (auto _ : state) {
        screen.manager->SetStatus(status);
        screen.Tick();
        state.PauseTiming();
        screen.manager->SetStatus(other);
        screen.Tick();
        state.ResumeTiming();
    }
}

void BM_MenuFirstFrame(benchmark::State& state) { ScreenFirstFrame(state, GameStatus::Menu, GameStatus::Setting); }
BENCHMARK(BM_MenuFirstFrame)->Unit(benchmark::kMicrosecond);

void BM_BoostShopFirstFrame(benchmark::State& state) {
    ScreenFirstFrame(state, GameStatus::BoostShop, GameStatus::Menu);
}
BENCHMARK(BM_BoostShopFirstFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
