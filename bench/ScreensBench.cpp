#include "AllocationCounter.h"

#include "config/ConfigManager.h"
#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/Resources.h"
#include "platform/render/UiDrawList.h"
#include "platform/text/FontAtlas.h"
#include "platform/scene/GameObject.h"
#include "scene/GameScene.h"
#include "screens/GuiManager.h"
#include "screens/NoticeViewController.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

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
    {
        const KorvBench::AllocationStacks stacks;
        for (auto _ : state) {
            screen.Tick();
            list.Build(screen.scene(), 0.5f);
            benchmark::DoNotOptimize(list.vertices().data());
        }
    }
    CountAllocations(state, before);
    state.counters["vertices"] = static_cast<double>(list.vertices().size());
}

void BM_MenuFrame(benchmark::State& state) { ScreenFrame(state, GameStatus::Menu); }
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

void BM_BoostShopFrame(benchmark::State& state) { ScreenFrame(state, GameStatus::BoostShop); }
BENCHMARK(BM_BoostShopFrame)->Unit(benchmark::kMicrosecond);

// The settings screen opened from the menu, and the result screen once its count-up is over.
void BM_SettingFrame(benchmark::State& state) { ScreenFrame(state, GameStatus::Setting); }
BENCHMARK(BM_SettingFrame)->Unit(benchmark::kMicrosecond);

void BM_ResultFrame(benchmark::State& state) { ScreenFrame(state, GameStatus::Result); }
BENCHMARK(BM_ResultFrame)->Unit(benchmark::kMicrosecond);

// Making a screen from its template and the first frame it is shown on (its start and layout);
// the screen it replaces closes in the same step.
void ScreenFirstFrame(benchmark::State& state, GameStatus status, GameStatus other) {
    ScreenScene screen(other);
    for (auto _ : state) {
        screen.manager->SetStatus(status);
        screen.Tick();
        state.PauseTiming();
        if (screen.manager->currentStatus() != status) {
            state.SkipWithError("the status did not hold for its first frame");
            return;
        }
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

// The result screen's first frame, reached from the menu: the screen made and filled, the
// game saved and the result advert asked for, as on a match's first arrival at its result.
void BM_ResultFirstFrame(benchmark::State& state) { ScreenFirstFrame(state, GameStatus::Result, GameStatus::Menu); }
BENCHMARK(BM_ResultFirstFrame)->Unit(benchmark::kMicrosecond);

// The notice dialog's first frame: the quit question shown over the menu (the dialog is built
// with the scene and only shown and hidden); hidden again between rounds.
void BM_NoticeFirstFrame(benchmark::State& state) {
    ScreenScene screen(GameStatus::Menu);
    KorvProject::NoticeViewController* notice = KorvProject::NoticeViewController::instance();
    for (auto _ : state) {
        notice->ShowMe(KorvProject::KorvMessageType::Question, "Quit game", "Do you want to quit the game?", {}, {});
        screen.Tick();
        state.PauseTiming();
        notice->Hide();
        screen.Tick();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NoticeFirstFrame)->Unit(benchmark::kMicrosecond);

// One instance of a screen template alone: built under the root panel and woken, without the
// status change or a frame; removed between rounds.
void TemplateBuild(benchmark::State& state, std::string_view path) {
    ScreenScene screen(GameStatus::Menu);
    KorvProject::GuiManager* gui = KorvProject::GuiManager::instance();
    for (auto _ : state) {
        KorvEngine::GameObject* instance = gui->InstanGui(path);
        state.PauseTiming();
        if (instance == nullptr) {
            state.SkipWithError("no template at this path");
            return;
        }
        screen.scene().Destroy(*instance);
        screen.scene().FlushDestroyed();
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(TemplateBuild, Menu, KorvProject::GuiManager::kMenuPath)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(TemplateBuild, BoostShop, KorvProject::GuiManager::kBoostPath)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(TemplateBuild, Pause, KorvProject::GuiManager::kPausePath)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(TemplateBuild, Setting, KorvProject::GuiManager::kSettingPath)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(TemplateBuild, ScoreTable, KorvProject::GuiManager::kScoreTablePath)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(TemplateBuild, Result, KorvProject::GuiManager::kResultPath)->Unit(benchmark::kMicrosecond);

}  // namespace
