#include "GameRunner.h"

#include "ConfigCheckCommand.h"
#include "platform/ui/Canvas.h"
#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/core/Log.h"
#include "platform/device/Resources.h"
#include "platform/input/ScriptRunner.h"
#include "platform/device/SettingsStore.h"
#include "platform/core/Trace.h"
#include "scene/GameScene.h"

#include <csignal>
#include <iostream>

namespace KorvApp {
namespace {

volatile std::sig_atomic_t s_interrupted = 0;

void OnInterrupt(int) { s_interrupted = 1; }

}  // namespace

GameRunner::GameRunner(LaunchOptions options, std::filesystem::path executable)
    : _options(std::move(options)), _executable(std::move(executable)) {}

int GameRunner::Run() {
    using KorvEngine::Log;
    Log::SetLevel(_options.logLevel);
    if (_options.checkConfig) return ConfigCheckCommand(DataDir()).Run(std::cout);
    const std::filesystem::path profileDir = ProfileDir();
    Log::OpenFile(profileDir / KorvEngine::Engine::kLogFileName);

    if (!_options.headless && FramesToRun() == kDefaultHeadlessFrames) {
        Log::Info("Korv has no window yet: running headless for {} frames (--frames N to change)",
                  kDefaultHeadlessFrames);
    }

    KorvEngine::Engine engine({DataDir(), profileDir, _options.seed});
    if (!OpenTrace(engine)) return kUsageErrorStatus;
    KorvProject::GameScene::Build(engine.scene());
    std::optional<KorvEngine::ScriptRunner> script;
    StartScript(engine, script);

    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    const int played = PlayFrames(engine);
    Log::Info("Played {} frames ({:.2f} s of game time)", played, engine.scene().time().timeSinceLevelLoad());
    if (script) engine.scene().GetService<KorvEngine::Input>().SetSource(nullptr);
    return 0;
}

std::filesystem::path GameRunner::DataDir() const {
    return _options.dataDir.empty() ? KorvEngine::Resources::FindDataDir(_executable) : _options.dataDir;
}

std::filesystem::path GameRunner::ProfileDir() const {
    return _options.profileDir.empty() ? KorvEngine::SettingsStore::DefaultDirectory() : _options.profileDir;
}

std::optional<int> GameRunner::FramesToRun() const {
    if (_options.frames) return _options.frames;
    if (_options.script && _options.script->EndsWithQuit()) return std::nullopt;  // until it quits
    return kDefaultHeadlessFrames;
}

bool GameRunner::OpenTrace(KorvEngine::Engine& engine) const {
    if (_options.traceFile.empty()) return true;
    return engine.scene().GetService<KorvEngine::Trace>().Open(_options.traceFile);
}

void GameRunner::StartScript(KorvEngine::Engine& engine, std::optional<KorvEngine::ScriptRunner>& runner) const {
    if (!_options.script) return;
    KorvEngine::Log::Info("Playing the script {} ({} lines)", _options.scriptFile.string(),
                          _options.script->steps().size());
    runner.emplace(engine.scene(), *_options.script);
    KorvEngine::Canvas& canvas = engine.scene().GetService<KorvEngine::Canvas>();
    runner->SetLocator([&canvas](std::string_view name) { return canvas.ScreenCentreOf(name); });
    engine.scene().GetService<KorvEngine::Input>().SetSource(&*runner);
}

int GameRunner::PlayFrames(KorvEngine::Engine& engine) const {
    const std::optional<int> frames = FramesToRun();
    int played = 0;
    while ((!frames || played < *frames) && !engine.device().QuitRequested() && !s_interrupted) {
        engine.Tick(_options.dt);
        ++played;
    }
    return played;
}

}  // namespace KorvApp
