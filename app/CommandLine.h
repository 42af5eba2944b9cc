#pragma once

#include "platform/Log.h"

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace KorvApp {

// What the player or a script asked for on the command line.
struct LaunchOptions {
    bool headless = false;
    std::optional<int> frames;
    uint64_t seed = 0;
    float dt = 1.0f / 60.0f;
    std::filesystem::path dataDir;     // empty: found next to the executable
    std::filesystem::path profileDir;  // empty: the default profile folder
    KorvEngine::LogLevel logLevel = KorvEngine::LogLevel::Info;
};

// The outcome of reading the command line: options to run with, or an exit status
// (after --help, --version or a bad option).
struct ParsedCommandLine {
    LaunchOptions options;
    std::optional<int> exitStatus;
};

// Reads the command line; help and version go to out, a bad option to err as one line.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments, std::ostream& out,
                                   std::ostream& err);

// Exit status of a bad command line.
constexpr int kUsageErrorStatus = 2;

}  // namespace KorvApp
