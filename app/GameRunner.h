#pragma once

#include "CommandLine.h"

#include <filesystem>
#include <optional>

namespace KorvEngine {
class Engine;
class ScriptRunner;
}  // namespace KorvEngine

namespace KorvApp {

// Sets up the engine for the options, assembles the game scene and runs its frames.
class GameRunner {
public:
    GameRunner(LaunchOptions options, std::filesystem::path executable);

    // Runs the game until its frames are done or it quits (a script ending in "quit" runs until
    // it quits, or --frames if that comes first); with --check-config only checks the game data
    // and reports. The process exit status.
    int Run();

    // Frames a run without a window plays when --frames is not given.
    static constexpr int kDefaultHeadlessFrames = 600;

private:
    std::filesystem::path DataDir() const;
    std::filesystem::path ProfileDir() const;
    std::optional<int> FramesToRun() const;
    bool OpenTrace(KorvEngine::Engine& engine) const;
    void StartScript(KorvEngine::Engine& engine, std::optional<KorvEngine::ScriptRunner>& runner) const;
    int PlayFrames(KorvEngine::Engine& engine) const;

    LaunchOptions _options;
    std::filesystem::path _executable;
};

}  // namespace KorvApp
