#include "RunningMatch.h"

#include "config/ConfigManager.h"
#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/Resources.h"
#include "platform/device/SettingsStore.h"
#include "scene/GameScene.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace KorvBench {

using KorvProject::GameStatus;

RunningMatch::RunningMatch() : RunningMatch(Profile::TutorialDone) {}

RunningMatch::RunningMatch(Profile profile)
    : RunningMatch(KorvEngine::Resources::DataDir(), [](KorvProject::GameManager&) {}, profile) {}

RunningMatch::RunningMatch(const std::filesystem::path& dataDir,
                           const std::function<void(KorvProject::GameManager&)>& beforeTheMatch, Profile profile)
    : _dataDirBefore(KorvEngine::Resources::DataDir()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "korv-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) _profileDir = pattern;
    KorvEngine::Log::SetLevel(KorvEngine::LogLevel::Error);
    // The tables are read again from this data (a match before may have read others).
    KorvProject::ConfigManager::instance().UnLoad();
    _engine = std::make_unique<KorvEngine::Engine>(
        KorvEngine::EngineConfig{dataDir, _profileDir, 7});
    // A profile that has played the tutorial, so its hints do not catch the drags.
    if (profile == Profile::TutorialDone) _engine->settings().SetInt("isTutorialDone", 1);
    _manager = &KorvProject::GameScene::Build(_engine->scene());
    // More than a day of play, so the match never runs out during a bench, yet small enough
    // for a float clock to go down by every frame (at 1e9 it moves in steps of 64 s, and the
    // clock's digits would first show minutes into a bench).
    _manager->timePlay = 1.0e5f;
    beforeTheMatch(*_manager);
    Tick();
    _manager->SetStatus(GameStatus::BoostShop);
    _manager->PlayerReplay();
    for (int frame = 0; frame < 600 && !running(); ++frame) Tick();
}

RunningMatch::~RunningMatch() {
    _engine.reset();
    KorvProject::ConfigManager::instance().UnLoad();
    // The next benchmark reads the data the process started with.
    KorvEngine::Resources::SetDataDir(_dataDirBefore);
    std::error_code ignored;
    if (!_profileDir.empty()) std::filesystem::remove_all(_profileDir, ignored);
}

bool RunningMatch::running() const { return _manager->currentStatus() == GameStatus::Run; }

void RunningMatch::Tick() { _engine->Tick(kFrame); }

void RunningMatch::KeepOnlyTheGameManager() {
    for (const auto& object : _engine->scene().objects()) {
        if (object->transform().parent() == nullptr && object.get() != &_manager->gameObject()) object->SetActive(false);
    }
}

}  // namespace KorvBench
