#pragma once

#include "bot/BotTuning.h"
#include "bot/DodgePlanner.h"
#include "bot/KickPlanner.h"
#include "platform/scene/Ref.h"

#include <glm/glm.hpp>

#include <optional>
#include <string_view>
#include <vector>

namespace KorvEngine {
class GameObject;
class Scene;
}  // namespace KorvEngine

namespace KorvProject {

// What the player sees of the pitch, read from the scene the way the screen shows it: the
// footballer, the defenders, referees and water patches (where they are and how they move from
// one look to the next), the goal mouth and the goalkeeper, and where world points fall on the
// screen through the main camera. It never reads a controller's state.
class PitchView {
public:
    PitchView(KorvEngine::Scene& scene, const BotTuning& tuning);

    // Takes a fresh look at the pitch (game time now, seconds).
    void Look(double now);
    // Forgets what was seen: a new attack's opponents stand on the pitch.
    void Forget();

    // The footballer as he is now, or nothing when he is not on the pitch.
    const std::optional<RunnerView>& runner() const { return _runner; }
    // The threats on the pitch now.
    const std::vector<PitchThreat>& threats() const { return _threats; }
    // Whether the footballer moved forward since the look before.
    bool RunnerAdvancing() const { return _advancing; }
    // The goal mouth, or nothing when the goal is not on the pitch.
    std::optional<GoalMouth> Goal() const;
    // The goalkeeper's x, or nothing when he is not on the pitch.
    std::optional<float> KeeperX() const;
    // The screen pixel of a world point through the main camera (nothing when behind it).
    std::optional<glm::vec2> ScreenPoint(const glm::vec3& world) const;
    // The screen pixel of the active object of that name (see ScreenPointFinder).
    std::optional<glm::vec2> ScreenPointOf(std::string_view objectName) const;

private:
    struct Track {
        KorvEngine::Ref<KorvEngine::GameObject> object;
        PitchThreat::Kind kind = PitchThreat::Kind::Defender;
        int id = 0;
        glm::vec2 last{0.0f};
        double seenAt = -1.0;
        float runSpeed = 0.0f;  // the speed he first moved at: his run
        bool sliding = false;
    };

    void FindCandidates();
    const KorvEngine::GameObject* RunnerObject();
    void LookAtRunner();
    void LookAtThreats(double now);
    void Follow(Track& track, const KorvEngine::GameObject& object, double now);

    KorvEngine::Scene& _scene;
    BotTuning _tuning;
    std::vector<Track> _tracks;
    bool _candidatesFound = false;
    int _nextId = 0;
    KorvEngine::Ref<KorvEngine::GameObject> _runnerObject;  // the footballer last found
    std::optional<RunnerView> _runner;
    float _lastRunnerZ = 0.0f;
    bool _advancing = false;
    std::vector<PitchThreat> _threats;
};

}  // namespace KorvProject
