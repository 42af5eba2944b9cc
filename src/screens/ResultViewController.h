#pragma once

#include "platform/scene/Ref.h"
#include "screens/StatusScreen.h"

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace KorvEngine {
class GameObject;
class Image;
class Label;
}  // namespace KorvEngine

namespace KorvProject {

class GameManager;

// The result screen at the end of a match: the date, the goals, the points of goals, passes and
// near misses, the double-score marker, the final and best scores counted up from below, and
// the cup reached with the next cup filling towards its score. It removes itself when the status
// leaves Result, except for a pause taken on it: the pause shows over it, and resuming shows it
// again as it was. The trace records the texts the screen is filled with.
class ResultViewController : public StatusScreen {
public:
    // The best score before the current match (the previous best the result shows).
    static inline int32_t bestScoreOld = 0;
    // Where the count-up starts.
    static constexpr float kCountUpStart = -10.0f;

    // Root of the screen, removed when the screen goes (its descendants carry the new-best
    // tweens); the screen's own object when not set.
    KorvEngine::Ref<KorvEngine::GameObject> goUI;
    KorvEngine::Ref<KorvEngine::Label> lbDate;
    KorvEngine::Ref<KorvEngine::Label> lbScore;
    KorvEngine::Ref<KorvEngine::Label> lbGoal;
    KorvEngine::Ref<KorvEngine::Label> lbPerfect;
    KorvEngine::Ref<KorvEngine::Label> lbGood;
    KorvEngine::Ref<KorvEngine::Label> lbGoalPoint;
    KorvEngine::Ref<KorvEngine::Label> lbPerfectPoint;
    KorvEngine::Ref<KorvEngine::Label> lbGoodPoint;
    KorvEngine::Ref<KorvEngine::Label> lbFinalScore;
    KorvEngine::Ref<KorvEngine::Label> lbBestScore;
    KorvEngine::Ref<KorvEngine::Label> lbBestScoreNew;
    // The double-score marker.
    KorvEngine::Ref<KorvEngine::GameObject> goX2;
    // The cup reached.
    KorvEngine::Ref<KorvEngine::Image> spIconCup;
    // The next cup, filled by the progress towards it.
    KorvEngine::Ref<KorvEngine::Image> spIconCupNew;
    // The names of the cup sprites the icons may show.
    std::vector<std::string> spritesCup;
    // The score value of the count-up.
    float curScore = kCountUpStart;
    // Seconds the count-up takes from its start to the final score (template content).
    float countUpSeconds = 1.6f;

    // Fills the screen for the match just played (the tutorial starts again unless it is done);
    // the previous status is not used. Shown again after a pause, the screen stays as it was.
    void ShowMe(GameStatus parentStt) override;
    // The screen belongs to Result, and to a pause (with its settings) taken on the result.
    bool BelongsTo(GameStatus status) const override;
    // Shows the count-up's value: the cup it reaches and, once it reaches the final score of a
    // new best, the new-best effect (once).
    void UpdateUI();
    // Shows the cup a score reaches and the next cup filled towards its score.
    void ShowEffCup(int32_t score);

    // New match: through the boost shop.
    void NewClick();
    // Back to the menu.
    void MenuClick();
    // Opens the leaderboard.
    void ScoreClick();
    // Asks the player to rate the game.
    void RateClick();
    // Opens the achievements.
    void AchiClick();
    // Does nothing.
    void FaceClick() {}

    // The date and time as the result shows it ("Saturday, December 26, 2026 8:02 AM").
    static std::string FormatDate(const std::tm& local);

protected:
    void Update(float dt) override;
    // Removes goUI at once; the previous best is brought up to date even when the count-up did
    // not reach its end.
    void Leave() override;

private:
    void FillScreen();
    void FillDate();
    void FillCategories(const GameManager& gameManager);
    void FillScores(const GameManager& gameManager);
    void PlayNewBestEffect();
    void CountUp(float dt);
    void TraceShownResult();

    bool _filled = false;      // the screen shows the result of its match
    bool _countingUp = false;  // the count-up is running
    float _countUpTime = 0.0f;
};

}  // namespace KorvProject
