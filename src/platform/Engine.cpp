/*
 * Sets up one run's engine, publishes it through a file-wide pointer and clears that pointer on
 * destruction.
 */
#include "platform/Engine.h"

#include "platform/device/Resources.h"

namespace KorvEngine {
namespace {
Engine* s_current = nullptr;
}

Engine::Engine(const EngineConfig& config)
    : _config(config), _settings(config.profileDir / kSettingsFileName), _scene(std::make_unique<Scene>()) {
    Resources::SetDataDir(config.dataDir);
    _scene->MakeCurrent();
    _scene->random().Seed(config.seed);
    s_current = this;
}

Engine::~Engine() {
    // The scene goes first, so settings changed during its teardown still reach the save below.
    _scene.reset();
    _settings.Save();
    if (s_current == this) s_current = nullptr;
}

Engine* Engine::Current() { return s_current; }

}  // namespace KorvEngine
