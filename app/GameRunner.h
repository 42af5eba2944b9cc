#pragma once

#include "CommandLine.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <cstdint>
#include <optional>
#include <vector>

namespace KorvEngine {
class Engine;
class FramePacer;
class FrameStats;
class ScriptRunner;
class Window;
}  // namespace KorvEngine

namespace KorvProject {
class AutoPlayer;
}  // namespace KorvProject

namespace KorvApp {

// Sets up the engine for the options, assembles the game scene (or the showcase) and runs its
// frames: in a window with the measured frame time, or headless with the fixed step.
class GameRunner {
public:
    GameRunner(LaunchOptions options, std::filesystem::path executable);

    // Runs the game until its frames are done or it quits (closing the window, a script ending
    // in "quit", or --frames if that comes first); a run that waits for its script's quit stops
    // after kScriptQuitWaitSeconds of game time. With --check-config only checks the game data
    // and reports; with --screenshot renders the frames and writes the last one. The process
    // exit status: 0, kUsageErrorStatus for a trace file that cannot be written, kRunErrorStatus
    // when the window cannot be opened, the screenshot cannot be taken or the script's quit
    // never came.
    int Run();

    // Frames a run without a window plays when --frames is not given.
    static constexpr int kDefaultHeadlessFrames = 600;
    // Frames a screenshot run renders when --frames is not given.
    static constexpr int kDefaultScreenshotFrames = 1;
    // Exit status of a run that could not do what it was asked (no window, no screenshot, a
    // script that never reached its quit).
    static constexpr int kRunErrorStatus = 1;
    // Game time a run without --frames waits for its script's "quit": a line whose trigger
    // never comes would otherwise keep it running for ever.
    static constexpr double kScriptQuitWaitSeconds = 3600.0;
    // The program that stands in for the browser in headless and screenshot runs: it does nothing.
    static constexpr const char* kNoLinkOpener = "true";

private:
    std::filesystem::path DataDir() const;
    std::filesystem::path ProfileDir() const;
    std::optional<int> FramesToRun() const;
    bool screenshot() const { return !_options.screenshotFile.empty(); }
    bool ScreenshotFolderExists() const;
    std::unique_ptr<KorvEngine::Window> OpenWindow() const;
    bool OpenTrace(KorvEngine::Engine& engine) const;
    void KeepLinksUnopened(KorvEngine::Engine& engine) const;
    bool StartRenderer(KorvEngine::Engine& engine) const;
    void StartAudio(KorvEngine::Engine& engine) const;
    void BuildScene(KorvEngine::Engine& engine, bool withWindow) const;
    void StartScript(KorvEngine::Engine& engine, std::optional<KorvEngine::ScriptRunner>& runner) const;
    void StartAutoplay(KorvEngine::Engine& engine, std::unique_ptr<KorvProject::AutoPlayer>& bot) const;
    bool KeepPlaying(KorvEngine::Engine& engine, int played, std::optional<int> frames);
    bool WaitedTooLongForQuit(KorvEngine::Engine& engine, std::optional<int> frames) const;
    int PlayFrames(KorvEngine::Engine& engine, KorvEngine::FrameStats& stats);
    int PlayWindowFrames(KorvEngine::Engine& engine, KorvEngine::Window& window, KorvEngine::FrameStats& stats);
    KorvEngine::FramePacer MakePacer(KorvEngine::Window& window) const;
    bool CaptureFrame(KorvEngine::Engine& engine);
    int WriteScreenshot() const;

    LaunchOptions _options;
    std::filesystem::path _executable;
    std::chrono::steady_clock::time_point _startedAt;  // when the runner was made, at start-up
    std::vector<uint8_t> _capturedPixels;  // the screenshot's frame, RGBA, rows from the top
    int _capturedWidth = 0;
    int _capturedHeight = 0;
    bool _quitNeverCame = false;  // the script's quit did not come within kScriptQuitWaitSeconds
};

}  // namespace KorvApp
