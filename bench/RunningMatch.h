#pragma once

#include <filesystem>
#include <functional>
#include <memory>

namespace KorvEngine {
class Engine;
}  // namespace KorvEngine

namespace KorvProject {
class GameManager;
}  // namespace KorvProject

namespace KorvBench {

// The whole game scene on the shipped data, with its profile in a throw-away folder, left in
// the running part of the first attack of a match that never runs out; unless asked otherwise the
// profile has played the tutorial.
class RunningMatch {
public:
    // The frame step the benchmarks play at.
    static constexpr float kFrame = 1.0f / 60.0f;
    // Whether the profile has played the tutorial, or launches the game for the first time.
    enum class Profile { TutorialDone, FirstLaunch };

    RunningMatch();
    explicit RunningMatch(Profile profile);
    // The same on the data in this folder; `beforeTheMatch` sets up the game manager (its scene
    // values) before the match starts.
    RunningMatch(const std::filesystem::path& dataDir, const std::function<void(KorvProject::GameManager&)>& beforeTheMatch,
                 Profile profile = Profile::TutorialDone);
    ~RunningMatch();
    RunningMatch(const RunningMatch&) = delete;
    RunningMatch& operator=(const RunningMatch&) = delete;

    // The engine the scene runs on.
    KorvEngine::Engine& engine() { return *_engine; }
    // The game manager of the scene.
    KorvProject::GameManager& manager() { return *_manager; }
    // Whether the match is in its running part.
    bool running() const;
    // Plays one frame.
    void Tick();

    // Switches off every top-level object but the game manager's, so a frame is its work alone
    // (plus the frame loop itself).
    void KeepOnlyTheGameManager();

private:
    std::filesystem::path _profileDir;
    std::filesystem::path _dataDirBefore;
    std::unique_ptr<KorvEngine::Engine> _engine;
    KorvProject::GameManager* _manager = nullptr;
};

}  // namespace KorvBench
