#pragma once

#include "core/KorvEnums.h"
#include "platform/core/Color.h"
#include "platform/core/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace KorvEngine {
class Collider;
class GameObject;
class Image;
class Label;
class RectTransform;
class UiTween;
}  // namespace KorvEngine

namespace KorvProject {

class GameManager;
class WarningController;
class WarningObjectController;

// The match HUD: the player's and the opponent's score, the play time left, the pop-up labels
// that announce the points of a pass, a near miss or a goal, the start-up count-down, the
// time-out banner and the tap-to-continue prompt. It also collects the kick trail the player
// draws (in canvas units) and measures its bend. Reached as GuiManager's mainUIController.
class MainUIController : public KorvEngine::Component {
public:
    // Colour of the pass and wonderful-goal labels.
    static constexpr KorvEngine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
    // Colour of the near-miss and perfect-goal labels.
    static constexpr KorvEngine::Color kYellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};

    // Raised after the player's or the opponent's score changed.
    KorvEngine::Event ScoreChange;
    // Raised after the play time left changed.
    KorvEngine::Event TimeChange;
    // Play time left in the match, in seconds, as last set.
    float timePlayGame = 0.0f;

    // Template parts (set in the scene).
    KorvEngine::Ref<KorvEngine::Label> lblTypeScore;      // pop-up for pass and near-miss points
    KorvEngine::Ref<KorvEngine::Label> lblTypeGoalScore;  // pop-up for goal points
    KorvEngine::Ref<KorvEngine::Label> lblTimeStartup;    // "Ready" / "Go", with a scale tween
    KorvEngine::Ref<KorvEngine::GameObject> goTimeTimeOut;  // time-out banner; its children carry tweens
    KorvEngine::Ref<WarningController> warningController;   // markers over alerted defenders
    KorvEngine::Ref<KorvEngine::Label> tapToContinue;     // prompt between steps
    KorvEngine::Ref<KorvEngine::RectTransform> rectTrailRenderer;  // the trail effect, moved to each trail point
    KorvEngine::Ref<KorvEngine::Image> ball;              // the ball marker
    // The ball's physical body, which the marker follows on screen (set where the ball is built).
    KorvEngine::Ref<KorvEngine::Collider> ballCollider;
    // The kick trail in canvas units (z = 1), emptied at every mission load.
    std::vector<glm::vec3> listPosition;

    // The player's points in this match.
    int32_t playerScore() const { return _playerScore; }
    // Sets the player's points and tells the listeners.
    void SetPlayerScore(int32_t score);
    // The opponent's points in this match.
    int32_t enemyScore() const { return _enemyScore; }
    // Sets the opponent's points and tells the listeners.
    void SetEnemyScore(int32_t score);

    // Both scores back to 0 for a new match.
    void DefaultScore();
    // Counts a step for the player (won) or for the opponent (lost).
    void PlayerWinOrLose(bool isWin);
    // Adds the points of a pass, near miss or goal and pops up its label; itemBoot is the boost
    // whose charge was spent on it (HardMode: none).
    void PlayerPlusScore(EnemyDetectScore currentEnemyDetectScore, GameScoreStatus scoreStatus, ItemType itemBoot);
    // Adds points to the opponent's score.
    void EnemyPlusScore(int32_t score);
    // The player's points, for the result.
    int32_t GetPlayerScore() const { return _playerScore; }
    // The points an event shows: its defined points, doubled when the spent boost matches it.
    static int32_t EventPoints(EnemyDetectScore kind, ItemType itemBoot, int32_t definedPoints);

    // Shows the count-down for the start-up time left: "Ready", then "Go" in its last moment.
    void SetTimeStartup(float time);
    // Shows (popping it up again) or hides the count-down label.
    void EnableTimeStartup(bool value);
    // Stores the play time left and tells the listeners.
    void SetTimePlay(float time);
    // Shows or hides the time-out banner; showing it starts its animation once.
    void EnableTimeTimeOut(bool value);
    // Shows or hides the tap-to-continue prompt.
    void EnableTapToContinue(bool value);
    // Shows or hides the ball marker.
    void EnableBall(bool value);
    // Puts the shown ball marker over the ball as the game camera shows it.
    void UpdateBall();
    // Runs the HUD's shared button handler: "Revive" restarts the match, "ResetScore" zeroes the
    // scores, "Exit" quits; any other button does nothing.
    void OnClick();

    // What the back key does: nothing, the quit question over the menu, or a pause of the match.
    enum class BackKeyPlan { Ignore, AskQuitFromMenu, PauseAndAsk };
    // The back key's plan for a status: ignored while the touch blocker is up (an advert or a
    // confirmation running); the settings opened from the menu act as the menu.
    static BackKeyPlan PlanBackKey(GameStatus status, GameStatus openedFrom, bool blockerUp);
    // The back key went down: the "Quit game" question. In the menu (and in the settings opened
    // from it) Yes quits the game and No stays in the menu; anywhere else the match is paused
    // first, Yes leaves it for the menu (its armed boosts given back) and No resumes it.
    void OnBackKey();
    // Title and caption of the back key's question.
    static constexpr const char* kQuitTitle = "Quit game";
    static constexpr const char* kQuitCaption = "Do you want to quit game?";

    // A warning marker for a defender, from the HUD's markers (null when there is none).
    WarningObjectController* SpawnWarningObjectController(Warning type);

    // Empties the kick trail.
    void CleanPosList();
    // Adds the finger's screen point (pixels, origin bottom left) to the kick trail.
    void SetTrailPosition(glm::vec2 screenPoint);
    // The two bend samples of the trail, (1/3, offset) and (2/3, offset); empty without a trail.
    std::vector<glm::vec2> GetHeightOfTrail() const;
    // Whether a point lies to the left of the directed line from start to end.
    static bool isLeft(glm::vec2 start, glm::vec2 end, glm::vec2 point);

protected:
    void Awake() override;
    void Update(float dt) override;

private:
    void TraceScores();
    static void AskQuitFromMenu();
    static void PauseAndAskQuit(GameManager& gameManager);
    static void QuitApplication();
    void ShowScoreLabel(const std::string& text, const KorvEngine::Color& color);
    void ShowGoalLabel(const std::string& text, const KorvEngine::Color& color);
    static int32_t DefinedPoints(EnemyDetectScore kind);
    static glm::vec3 TrailPoint(glm::vec2 screenPoint, glm::vec2 screenSize);
    int32_t TrailSide(glm::vec2 first, glm::vec2 last) const;
    float TrailHeight(const glm::vec3& sample) const;

    int32_t _playerScore = 0;
    int32_t _enemyScore = 0;
    std::vector<KorvEngine::UiTween*> _goalLabelTweens;  // kept between goals, so a goal does not allocate
};

}  // namespace KorvProject
