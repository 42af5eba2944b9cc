#pragma once

#include "platform/device/Device.h"
#include "platform/scene/Scene.h"
#include "platform/device/SettingsStore.h"

#include <cstdint>
#include <filesystem>
#include <memory>

namespace KorvEngine {

// How the engine is set up for one run.
struct EngineConfig {
    std::filesystem::path dataDir;     // where Config/, Scene/, Sounds/ … are read from
    std::filesystem::path profileDir;  // where the saved profile and the log file go
    uint64_t seed = 0;                 // seed of the run's random generator
};

// The engine of one run: the device, the settings store and the scene being played.
// Game code reaches it through Engine::Current().
class Engine {
public:
    explicit Engine(const EngineConfig& config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this run, or null before it exists.
    static Engine* Current();

    // The scene being played.
    Scene& scene() { return *_scene; }
    // The device services (screen, network, links, quitting, clock).
    Device& device() { return _device; }
    // The saved profile store.
    SettingsStore& settings() { return _settings; }
    // The configuration this run started with.
    const EngineConfig& config() const { return _config; }

    // Runs one frame of dt seconds.
    void Tick(float dt) { _scene->Tick(dt); }

    // Name of the profile file inside the profile folder.
    static constexpr const char* kSettingsFileName = "settings.db";
    // Name of the log file inside the profile folder.
    static constexpr const char* kLogFileName = "korv.log";

private:
    EngineConfig _config;
    Device _device;
    SettingsStore _settings;
    std::unique_ptr<Scene> _scene;
};

}  // namespace KorvEngine
