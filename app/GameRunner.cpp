#include "GameRunner.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/SettingsStore.h"
#include "scene/GameScene.h"

#include <csignal>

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
    const std::filesystem::path profileDir = ProfileDir();
    Log::OpenFile(profileDir / KorvEngine::Engine::kLogFileName);

    if (!_options.headless && !_options.frames) {
        Log::Info("Korv has no window yet: running headless for {} frames (--frames N to change)",
                  kDefaultHeadlessFrames);
    }

    KorvEngine::Engine engine({DataDir(), profileDir, _options.seed});
    KorvProject::GameScene::Build(engine.scene());

    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    const int frames = FramesToRun();
    int played = 0;
    while (played < frames && !engine.device().QuitRequested() && !s_interrupted) {
        engine.Tick(_options.dt);
        ++played;
    }
    Log::Info("Played {} frames ({:.2f} s of game time)", played, engine.scene().time().timeSinceLevelLoad());
    return 0;
}

std::filesystem::path GameRunner::DataDir() const {
    return _options.dataDir.empty() ? KorvEngine::Resources::FindDataDir(_executable) : _options.dataDir;
}

std::filesystem::path GameRunner::ProfileDir() const {
    return _options.profileDir.empty() ? KorvEngine::SettingsStore::DefaultDirectory() : _options.profileDir;
}

int GameRunner::FramesToRun() const { return _options.frames.value_or(kDefaultHeadlessFrames); }

}  // namespace KorvApp
