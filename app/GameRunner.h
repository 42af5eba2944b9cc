#pragma once

#include "CommandLine.h"

#include <filesystem>

namespace KorvApp {

// Sets up the engine for the options, assembles the game scene and runs its frames.
class GameRunner {
public:
    GameRunner(LaunchOptions options, std::filesystem::path executable);

    // Runs the game until its frames are done or it quits; the process exit status.
    int Run();

    // Frames a run without a window plays when --frames is not given.
    static constexpr int kDefaultHeadlessFrames = 600;

private:
    std::filesystem::path DataDir() const;
    std::filesystem::path ProfileDir() const;
    int FramesToRun() const;

    LaunchOptions _options;
    std::filesystem::path _executable;
};

}  // namespace KorvApp
