#pragma once

#include "platform/input/InputScript.h"
#include "platform/core/Log.h"
#include "platform/window/Window.h"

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
    std::filesystem::path scriptFile;               // empty: no script
    std::optional<KorvEngine::InputScript> script;  // read from scriptFile, already checked
    std::filesystem::path traceFile;                // empty: no trace file
    bool checkConfig = false;  // check the game data, report and exit instead of playing
    KorvEngine::WindowOptions window;         // the window's size (--window WxH)
    bool mute = false;                        // play without sound
    bool stats = false;                       // print the frame times at exit
    std::optional<int> fps;                   // frames per second of a window (0: uncapped); none: the screen's
    std::filesystem::path screenshotFile;     // empty: no screenshot; else render, write a PNG, exit
    bool showcase = false;                    // show the engine's test scene instead of the game
    bool autoplay = false;                    // the bot plays the player's part (touches and keys)
    float skill = kDefaultSkill;              // how well the bot plays, from 0 (never reacts) to 1
    std::optional<int> untilResult;           // stop once this many results (matches) have been reached

    // How well the bot plays when --skill is not given.
    static constexpr float kDefaultSkill = 0.8f;
};

// The outcome of reading the command line: options to run with, or an exit status
// (after --help, --version or a bad option).
struct ParsedCommandLine {
    LaunchOptions options;
    std::optional<int> exitStatus;
};

// Reads the command line and the script it names; help and version go to out, a bad option,
// an unreadable script or a bad script line to err as one line.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments, std::ostream& out,
                                   std::ostream& err);

// Exit status of a bad command line.
constexpr int kUsageErrorStatus = 2;

}  // namespace KorvApp
