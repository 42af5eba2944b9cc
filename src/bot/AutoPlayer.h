#pragma once

#include "bot/BotSkill.h"
#include "bot/BotTuning.h"
#include "bot/DodgePlanner.h"
#include "bot/KickPlanner.h"
#include "bot/PitchView.h"
#include "bot/ScreenTapper.h"
#include "platform/core/Event.h"
#include "platform/input/GestureSource.h"
#include "platform/input/ScriptRunner.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace KorvEngine {
class Scene;
class Trace;
struct TraceRecord;
}  // namespace KorvEngine

namespace KorvProject {

// The player bot: plays the game from the menu through the shop, the matches and the results
// with the touches a finger makes, as the player's input (hand it to Input::SetSource). It reads
// the screens from the trace records (status, screen, notice, advert, event) and the canvas, and
// the pitch from the scene through PitchView; it dodges with swipes (DodgePlanner), kicks with a
// drawn trail (KickPlanner), taps the screens' buttons (ScreenTapper), as well as its skill lets
// it (BotSkill). Every action it takes leaves an "input" trace record, written as a script line
// would be. One gesture at a time, as one hand makes them. It lives no longer than its scene.
class AutoPlayer : public KorvEngine::GestureSource {
public:
    // A bot of this skill (0…1) in the scene, its draws seeded from the run's seed.
    AutoPlayer(KorvEngine::Scene& scene, float skill, uint64_t seed, const BotTuning& tuning);
    ~AutoPlayer() override;
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    // Looks at the screen and the pitch and moves the finger for this frame (the input service calls it).
    void Poll(KorvEngine::InputReport& report) override;

    // How many actions it has taken.
    int ActionsTaken() const { return _actions; }

private:
    struct Answer {
        bool reacts = false;
        double at = 0.0;  // when it acts
    };
    struct KickState {
        double since = 0.0;
        double drawnAt = -1.0;
        bool lastGoalPixelKnown = false;
        glm::vec2 lastGoalPixel{0.0f};
    };

    void OnRecord(const KorvEngine::TraceRecord& record);
    void OnStatus(const std::string& status, double now);
    void OnScreen(const std::string& name, const std::string& action, double now);
    void OnEvent(const std::string& event, double now);
    bool InMatch() const;
    bool TapScreens(double now, KorvEngine::InputReport& report);
    bool Kick(double now, KorvEngine::InputReport& report);
    bool CameraSettled();
    std::string KickAction();
    bool Dodge(double now, KorvEngine::InputReport& report);
    RunnerView Runner(double now) const;
    const Answer& AnswerTo(int threatId, double now);
    void Act(const std::string& action, KorvEngine::InputReport& report);
    const std::string& ScreenCentreText();

    KorvEngine::Scene& _scene;
    KorvEngine::Trace& _trace;
    BotTuning _tuning;
    BotSkill _skill;
    PitchView _view;
    DodgePlanner _dodge;
    KickPlanner _kick;
    ScreenTapper _tapper;
    ScreenMoment _screen;
    std::optional<KorvEngine::ScriptRunner> _hand;
    std::map<int, Answer> _answers;  // per threat of the attack: how the bot answers it
    std::optional<KickState> _kickState;
    std::optional<int> _swipedTo;    // the lane the last swipe goes to…
    double _swipedUntil = 0.0;       // …until the footballer is there
    glm::vec2 _centreOf{0.0f};  // the screen size the centre's text was written for…
    std::string _centreText;    // …and the text, written again only when the size changes
    bool _newAttack = false;
    int _actions = 0;
    KorvEngine::EventHandle _recordSubscription;
};

}  // namespace KorvProject
