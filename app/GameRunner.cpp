#include "GameRunner.h"

#include "ConfigCheckCommand.h"
#include "art/Showcase.h"
#include "bot/AutoPlayer.h"
#include "bot/BotTuning.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/QuotedText.h"
#include "platform/core/Trace.h"
#include "platform/device/Resources.h"
#include "platform/device/SettingsStore.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptRunner.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/PngWriter.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/window/FramePacer.h"
#include "platform/window/FrameStats.h"
#include "platform/window/FrameTimeCounter.h"
#include "platform/window/FrameTimer.h"
#include "platform/window/SdlEvents.h"
#include "platform/window/SdlGestureSource.h"
#include "platform/window/Window.h"
#include "scene/GameScene.h"

#include <chrono>
#include <csignal>
#include <iostream>

namespace KorvApp {
namespace {

volatile std::sig_atomic_t s_interrupted = 0;

void OnInterrupt(int) { s_interrupted = 1; }

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

GameRunner::GameRunner(LaunchOptions options, std::filesystem::path executable)
    : _options(std::move(options)), _executable(std::move(executable)), _startedAt(std::chrono::steady_clock::now()) {}

int GameRunner::Run() {
    using KorvEngine::Log;
    Log::SetLevel(_options.logLevel);
    if (_options.checkConfig) return ConfigCheckCommand(DataDir()).Run(std::cout);
    const std::filesystem::path profileDir = ProfileDir();
    Log::OpenFile(profileDir / KorvEngine::Engine::kLogFileName);

    if (screenshot() && !ScreenshotFolderExists()) return kRunErrorStatus;

    // The window outlives the engine: the scene's GL objects go while the context is there.
    std::unique_ptr<KorvEngine::Window> window;
    if (!_options.headless) {
        window = OpenWindow();
        if (!window) return kRunErrorStatus;
    }
    KorvEngine::Engine engine({DataDir(), profileDir, _options.seed});
    if (!OpenTrace(engine)) return kUsageErrorStatus;
    if (_options.headless || screenshot()) KeepLinksUnopened(engine);
    if (window) {
        // The interface is laid out for the window from its first frame.
        engine.device().SetScreenSize(window->drawableWidth(), window->drawableHeight());
        if (!StartRenderer(engine)) return kRunErrorStatus;
    }
    StartAudio(engine);
    BuildScene(engine, window != nullptr);
    std::optional<KorvEngine::ScriptRunner> script;
    StartScript(engine, script);
    std::unique_ptr<KorvProject::AutoPlayer> bot;
    StartAutoplay(engine, bot);
    StartWatchingTheRun(engine);

    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    KorvEngine::FrameStats stats;
    const int played = window ? PlayWindowFrames(engine, *window, stats) : PlayFrames(engine, stats);
    Log::Info("Played {} frames ({:.2f} s of game time)", played, engine.scene().time().timeSinceLevelLoad());
    if (_options.stats) std::cout << stats.Summary() << std::endl;
    if (script || bot) engine.scene().GetService<KorvEngine::Input>().SetSource(nullptr);
    StopWatchingTheRun(engine);
    if (_quitNeverCame || _stuck) return kRunErrorStatus;
    return screenshot() ? WriteScreenshot() : 0;
}

std::filesystem::path GameRunner::DataDir() const {
    return _options.dataDir.empty() ? KorvEngine::Resources::FindDataDir(_executable) : _options.dataDir;
}

std::filesystem::path GameRunner::ProfileDir() const {
    return _options.profileDir.empty() ? KorvEngine::SettingsStore::DefaultDirectory() : _options.profileDir;
}

std::optional<int> GameRunner::FramesToRun() const {
    if (_options.frames) return _options.frames;
    if (_options.untilResult) return std::nullopt;  // until the results are reached
    if (_options.script && _options.script->EndsWithQuit()) return std::nullopt;  // until it quits
    if (screenshot()) return kDefaultScreenshotFrames;
    if (!_options.headless) return std::nullopt;  // until the player closes the window
    return kDefaultHeadlessFrames;
}

bool GameRunner::ScreenshotFolderExists() const {
    const std::filesystem::path folder = _options.screenshotFile.parent_path();
    if (folder.empty() || std::filesystem::is_directory(folder)) return true;
    KorvEngine::Log::Error("No screenshot can be written to {}: the folder {} does not exist",
                           _options.screenshotFile.string(), folder.string());
    return false;
}

std::unique_ptr<KorvEngine::Window> GameRunner::OpenWindow() const {
    std::string error;
    std::unique_ptr<KorvEngine::Window> window = KorvEngine::Window::Open(_options.window, error);
    if (!window) KorvEngine::Log::Error("Korv cannot open its window: {}", error);
    return window;
}

bool GameRunner::OpenTrace(KorvEngine::Engine& engine) const {
    if (_options.traceFile.empty()) return true;
    return engine.scene().GetService<KorvEngine::Trace>().Open(_options.traceFile);
}

// Nobody plays a headless or screenshot run by hand: a link it opens (the store page of the
// rating question) goes to a program that does nothing instead of a browser.
void GameRunner::KeepLinksUnopened(KorvEngine::Engine& engine) const {
    engine.device().SetLinkOpener(kNoLinkOpener);
    KorvEngine::Log::Info("Links are not opened in a run without a player ({} stands in for the browser)", kNoLinkOpener);
}

bool GameRunner::StartRenderer(KorvEngine::Engine& engine) const {
    std::string error;
    std::unique_ptr<KorvEngine::GlRenderer> renderer = KorvEngine::GlRenderer::Create(error);
    if (!renderer) {
        KorvEngine::Log::Error("Korv cannot draw in its window: {}", error);
        return false;
    }
    // A screenshot run draws for the picture only; nobody sees its hidden window.
    renderer->SetPresenting(!screenshot());
    engine.scene().GetService<KorvEngine::RenderSystem>().UseRenderer(std::move(renderer));
    return true;
}

void GameRunner::StartAudio(KorvEngine::Engine& engine) const {
    auto& audio = engine.scene().GetService<KorvEngine::AudioSystem>();
    if (_options.headless) {
        audio.StartSilent("--headless");
    } else if (screenshot()) {
        audio.StartSilent("--screenshot");
    } else if (_options.mute) {
        audio.StartSilent("--mute");
    } else {
        audio.OpenDevice();
    }
    // Sounds played in a window are timed by the wall clock, as a player hears them; every other
    // run keeps to frame time, so the same script gives the same sounds.
    if (!_options.headless && !screenshot()) engine.scene().time().UseClock(KorvEngine::Time::ClockSource::RealTime);
}

void GameRunner::BuildScene(KorvEngine::Engine& engine, bool withWindow) const {
    if (_options.showcase) {
        KorvArt::BuildShowcase(engine.scene());
    } else {
        KorvProject::GameScene::Build(engine.scene());
    }
    if (withWindow) KorvEngine::FrameTimeCounter::AddTo(engine.scene());
}

void GameRunner::StartScript(KorvEngine::Engine& engine, std::optional<KorvEngine::ScriptRunner>& runner) const {
    if (!_options.script) return;
    KorvEngine::Log::Info("Playing the script {} ({} lines)", _options.scriptFile.string(),
                          _options.script->steps().size());
    runner.emplace(engine.scene(), *_options.script);
    KorvEngine::Canvas& canvas = engine.scene().GetService<KorvEngine::Canvas>();
    runner->SetLocator([&canvas](std::string_view name) { return canvas.ScreenCentreOf(name); });
    engine.scene().GetService<KorvEngine::Input>().SetSource(&*runner);
}

// With --autoplay the bot plays the player's part instead of the mouse and keys (in a window
// too, where closing it still quits).
void GameRunner::StartAutoplay(KorvEngine::Engine& engine, std::unique_ptr<KorvProject::AutoPlayer>& bot) const {
    if (!_options.autoplay) return;
    KorvEngine::Log::Info("The bot plays at skill {}", _options.skill);
    bot = std::make_unique<KorvProject::AutoPlayer>(engine.scene(), _options.skill, _options.seed,
                                                    KorvProject::BotTuning::LoadShipped());
    engine.scene().GetService<KorvEngine::Input>().SetSource(bot.get());
}

bool GameRunner::KeepPlaying(KorvEngine::Engine& engine, int played, std::optional<int> frames) {
    if (frames && played >= *frames) return false;
    if (engine.device().QuitRequested() || s_interrupted) return false;
    if (ReachedTheResults() || StoppedAsStuck(engine)) return false;
    if (WaitedTooLongForQuit(engine, frames)) {
        _quitNeverCame = true;
        const std::string text = fmt::format("the script's quit did not come within {:.0f} s of game time; the run stops",
                                             kScriptQuitWaitSeconds);
        KorvEngine::Log::Error("Script {}: {}", KorvEngine::QuotedText(_options.scriptFile.string(),
                                                                      KorvEngine::kQuotedPathLength), text);
        engine.scene().GetService<KorvEngine::Trace>().Add("error", {{"text", text}});
        return false;
    }
    return true;
}

bool GameRunner::WaitedTooLongForQuit(KorvEngine::Engine& engine, std::optional<int> frames) const {
    if (frames || !_options.script || !_options.script->EndsWithQuit()) return false;
    return engine.scene().time().timeSinceLevelLoad() >= kScriptQuitWaitSeconds;
}

// A run of matches counts its results, watches the game status and sums up the matches
// through the trace records the game writes (listeners get them with no trace file open).
void GameRunner::StartWatchingTheRun(KorvEngine::Engine& engine) {
    if (!_options.untilResult && !_options.autoplay) return;
    _summary.emplace(RunSummary::ForTheGameTables());
    _runRecords = engine.scene().GetService<KorvEngine::Trace>().onRecord.Subscribe(
        [this](const KorvEngine::TraceRecord& record) { WatchRecord(record); });
}

void GameRunner::WatchRecord(const KorvEngine::TraceRecord& record) {
    _resultCounter.Take(record);
    _stuckWatch.Take(record);
    _summary->Take(record);
}

bool GameRunner::ReachedTheResults() const {
    return _options.untilResult && _resultCounter.Reached(*_options.untilResult);
}

// A stuck run says in one line in which status the game stayed, on stderr and in the trace.
bool GameRunner::StoppedAsStuck(KorvEngine::Engine& engine) {
    if (!_options.untilResult) return false;
    const std::optional<std::string> text = _stuckWatch.StuckText(engine.scene().time().timeSinceLevelLoad());
    if (!text) return false;
    _stuck = true;
    KorvEngine::Log::Error("{}", *text);
    engine.scene().GetService<KorvEngine::Trace>().Add("error", {{"text", *text}});
    return true;
}

// The summary is the trace's last record.
void GameRunner::StopWatchingTheRun(KorvEngine::Engine& engine) {
    if (!_summary) return;
    KorvEngine::Trace& trace = engine.scene().GetService<KorvEngine::Trace>();
    trace.onRecord.Unsubscribe(_runRecords);
    trace.Add(RunSummary::kKind, _summary->Fields());
}

int GameRunner::PlayFrames(KorvEngine::Engine& engine, KorvEngine::FrameStats& stats) {
    const std::optional<int> frames = FramesToRun();
    int played = 0;
    while (KeepPlaying(engine, played, frames)) {
        const auto frameStart = std::chrono::steady_clock::now();
        engine.Tick(_options.dt);
        stats.Add(SecondsSince(frameStart));
        ++played;
    }
    return played;
}

int GameRunner::PlayWindowFrames(KorvEngine::Engine& engine, KorvEngine::Window& window,
                                 KorvEngine::FrameStats& stats) {
    KorvEngine::Input& input = engine.scene().GetService<KorvEngine::Input>();
    KorvEngine::SdlGestureSource gestures;
    KorvEngine::SdlEvents events(engine.device(), gestures, &window);
    // A script, when there is one, plays the player's part instead of the mouse and keys.
    if (input.source() == nullptr) input.SetSource(&gestures);

    const std::optional<int> frames = FramesToRun();
    KorvEngine::FramePacer pacer = MakePacer(window);
    KorvEngine::FrameTimer timer;
    int played = 0;
    while (KeepPlaying(engine, played, frames)) {
        const auto frameStart = std::chrono::steady_clock::now();
        events.Pump();
        // Screenshots step like headless runs, so the same frames give the same picture.
        const float step = timer.Next();
        engine.Tick(screenshot() ? _options.dt : step);
        ++played;
        // The picture is the last frame: the one asked for, or the one the script quit on.
        if (screenshot() && ((frames && played == *frames) || engine.device().QuitRequested())) CaptureFrame(engine);
        window.SwapBuffers();
        const double asleep = std::chrono::duration<double>(pacer.Pace()).count();
        stats.Add(SecondsSince(frameStart), asleep);
        if (played == 1) {
            KorvEngine::Log::Info("First frame shown {:.0f} ms after start", SecondsSince(_startedAt) * 1000.0);
        }
    }
    if (input.source() == &gestures) input.SetSource(nullptr);
    return played;
}

// Holds the frames to the rate asked for or the screen's refresh rate where vsync does not; a
// screenshot run draws as fast as it can (nobody watches its frames), and so does --fps 0.
KorvEngine::FramePacer GameRunner::MakePacer(KorvEngine::Window& window) const {
    if (screenshot()) return KorvEngine::FramePacer(0, false);
    const int rate = KorvEngine::FramePacer::RateFor(_options.fps, window.refreshRate());
    if (rate == 0) {
        window.SetVsync(false);
        KorvEngine::Log::Info("Frames are not held to a rate (--fps 0): as many as the machine draws");
    } else {
        KorvEngine::Log::Info("Frames are held to {} fps ({})", rate,
                              window.vsync() ? "by vsync, unless it does not hold them" : "by sleeping: no vsync");
    }
    return KorvEngine::FramePacer(rate, window.vsync());
}

bool GameRunner::CaptureFrame(KorvEngine::Engine& engine) {
    KorvEngine::Renderer& renderer = engine.scene().GetService<KorvEngine::RenderSystem>().renderer();
    return renderer.ReadPixels(_capturedPixels, _capturedWidth, _capturedHeight);
}

int GameRunner::WriteScreenshot() const {
    using KorvEngine::Log;
    const std::string file = _options.screenshotFile.string();
    if (_capturedPixels.empty()) {
        Log::Error("No screenshot written to {}: no frame was drawn to take it from", file);
        return kRunErrorStatus;
    }
    if (!KorvEngine::WritePng(_options.screenshotFile, _capturedPixels, _capturedWidth, _capturedHeight)) {
        Log::Error("No screenshot written: {} cannot be written", file);
        return kRunErrorStatus;
    }
    Log::Info("Wrote the screenshot {} ({} x {} pixels)", file, _capturedWidth, _capturedHeight);
    return 0;
}

}  // namespace KorvApp
