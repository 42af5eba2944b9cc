#pragma once

#include "platform/core/Event.h"
#include "platform/scene/Ref.h"
#include "screens/StatusScreen.h"

#include <cstdint>
#include <string>

namespace KorvEngine {
class GameObject;
class Label;
}  // namespace KorvEngine

namespace KorvProject {

class MainUIController;

// The in-match score table: the goals scored, the play time left, the pause button and the
// hurry-up marker when time runs short. Made at the first in-match status and shown again at
// each following one; it goes when the match ends (Result) or is left (Menu).
class ScoreTableController : public StatusScreen {
public:
    // Template parts (set in the template).
    KorvEngine::Ref<KorvEngine::Label> Name1;  // home team name (template content)
    KorvEngine::Ref<KorvEngine::Label> Name2;  // guest team name (template content)
    KorvEngine::Ref<KorvEngine::Label> Score;  // goals, "N - 0"
    KorvEngine::Ref<KorvEngine::Label> Time;   // play time left, "MM:SS"
    // Marker shown when the play time runs short.
    KorvEngine::Ref<KorvEngine::GameObject> obTimeOut;
    // Seconds of play time left below which the marker shows.
    int32_t timeAlert = 30;

    // Makes the table visible and hides the time-running-out marker.
    void ShowMe(GameStatus parentStt) override;
    // The table stays through every status but Result and Menu.
    bool BelongsTo(GameStatus status) const override;
    // The pause button: stops the match and shows the pause screen.
    void PauseClick();
    // Whole seconds as minutes and seconds, "MM:SS" (00:00 for nothing left).
    static std::string GetStringMinuteAndSec(int32_t value);
    // Shows the goals of this match.
    void OnScoreChange();
    // Shows the play time left and raises the hurry-up marker once it runs short.
    void TimeChange();

protected:
    void Start() override;
    void OnDestroy() override;
    // Stops listening to the HUD and is destroyed at the end of the frame.
    void Leave() override;

private:
    void ListenToHud();
    void StopListeningToHud();
    void RestartIntroTweens();
    static int32_t GoalCount();

    KorvEngine::Ref<MainUIController> _hud;
    KorvEngine::EventHandle _scoreChange;
    KorvEngine::EventHandle _timeChange;
};

}  // namespace KorvProject
