#pragma once

#include "CommandLine.h"
#include "ResultCounter.h"
#include "RunSummary.h"
#include "StuckWatch.h"
#include "platform/core/Event.h"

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
    // after kScriptQuitWaitSeconds of game time. With --until-result K it plays until the frame
    // of the K-th result, or stops as stuck when the game status stays the same for
    // StuckWatch::kStuckSeconds of game time. An autoplay or --until-result run ends its trace
    // with a summary record of the matches played (RunSummary), stuck or not. With
    // --check-config only checks the game data and reports; with --screenshot renders the
    // frames and writes the last one. The process
    // exit status: 0, kUsageErrorStatus for a trace file that cannot be written, kRunErrorStatus
    // when the window cannot be opened, the screenshot cannot be taken, the script's quit
    // never came or the run got stuck.
    int Run();

    // Frames a run without a window plays when --frames is not given.
    static constexpr int kDefaultHeadlessFrames = 600;
    // Frames a screenshot run renders when --frames is not given.
    static constexpr int kDefaultScreenshotFrames = 1;
    // Exit status of a run that could not do what it was asked (no window, no screenshot, a
    // script that never reached its quit, a run of matches that got stuck).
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
    void StartWatchingTheRun(KorvEngine::Engine& engine);
    void WatchRecord(const KorvEngine::TraceRecord& record);
    bool ReachedTheResults() const;
    bool StoppedAsStuck(KorvEngine::Engine& engine);
    void StopWatchingTheRun(KorvEngine::Engine& engine);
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
    ResultCounter _resultCounter;    // the results reached, for --until-result
    StuckWatch _stuckWatch;          // how long the game status has not changed, for --until-result
    std::optional<RunSummary> _summary;  // what the matches came to, for autoplay and --until-result
    KorvEngine::EventHandle _runRecords;  // the subscription that feeds the three above
    bool _stuck = false;             // the run of matches stopped because the game got stuck
};

}  // namespace KorvApp
