/*
 * Shows goals and remaining time by listening to the HUD. Start subscribes to the HUD's two change
 * events and fills both texts once; after that each event rereads its source, the goals from the
 * GameManager's dicScore and the time from the HUD's timePlayGame. The callbacks capture this
 * object, so the subscriptions must end before it is gone, which both Leave and OnDestroy see to.
 */
#include "screens/ScoreTableController.h"

#include "core/GameManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiTween.h"
#include "screens/GuiManager.h"
#include "screens/MainUIController.h"

#include <cmath>

namespace KorvProject {

namespace {

// The tween group of the table's entrance animation.
constexpr int kIntroTweenGroup = 10;

// A number with a leading zero when it is below the limit.
std::string Padded(int32_t number, bool pad) { return (pad ? "0" : "") + std::to_string(number); }

}  // namespace

void ScoreTableController::ShowMe(GameStatus) {
    gameObject().SetActive(true);
    // A marker that is still due comes back with the next TimeChange.
    if (obTimeOut) obTimeOut->SetActive(false);
}

bool ScoreTableController::BelongsTo(GameStatus status) const {
    return status != GameStatus::Result && status != GameStatus::Menu;
}

void ScoreTableController::PauseClick() {
    GameManager* gameManager = GameManager::instance();
    if (gameManager == nullptr) return;
    gameManager->SetStatus(GameStatus::Pause);
    gameManager->SetAllStatus(AllStatus::ButtonPause);
}

std::string ScoreTableController::GetStringMinuteAndSec(int32_t value) {
    if (value <= 0) return "00:00";
    const int32_t minutes = value / 60;
    const int32_t seconds = value % 60;
    // Below 600 seconds the minutes have one digit and get a leading zero: 65 gives 01:05, 600
    // gives 10:00. Minutes may run past 59, as there is no hour part.
    return Padded(minutes, value < 600) + ":" + Padded(seconds, seconds <= 9);
}

void ScoreTableController::OnScoreChange() {
    if (Score) Score->SetText(std::to_string(GoalCount()) + " - 0");
}

void ScoreTableController::TimeChange() {
    const MainUIController* hud = _hud.get();
    if (hud == nullptr) return;
    const float left = hud->timePlayGame;
    // The text drops the fraction but the marker test below uses the exact time: with timeAlert at
    // 30, 29.9 shows 00:29 and raises the marker, while 30.0 does not.
    if (Time) Time->SetText(GetStringMinuteAndSec(static_cast<int32_t>(std::trunc(left))));
    KorvEngine::GameObject* marker = obTimeOut.get();
    if (left < static_cast<float>(timeAlert) && marker != nullptr && !marker->activeSelf()) marker->SetActive(true);
}

void ScoreTableController::Start() {
    ListenToHud();
    // This first text comes from the GameManager and stays if there is no HUD; otherwise
    // TimeChange below replaces it with the HUD's time.
    if (const GameManager* gameManager = GameManager::instance(); gameManager != nullptr && Time) {
        Time->SetText(GetStringMinuteAndSec(static_cast<int32_t>(std::trunc(gameManager->timePlay))));
    }
    OnScoreChange();
    TimeChange();
    RestartIntroTweens();
}

void ScoreTableController::OnDestroy() {
    StopListeningToHud();
    StatusScreen::OnDestroy();
}

void ScoreTableController::Leave() {
    // The object lives on until the end of the frame, so the HUD's events are cut off now.
    StopListeningToHud();
    scene().Destroy(gameObject());
}

void ScoreTableController::ListenToHud() {
    if (!GuiManager::IsInstanceValid()) return;
    MainUIController* hud = GuiManager::instance()->mainUIController.get();
    if (hud == nullptr) return;
    _hud = hud;
    _scoreChange = hud->ScoreChange.Subscribe([this] { OnScoreChange(); });
    _timeChange = hud->TimeChange.Subscribe([this] { TimeChange(); });
}

void ScoreTableController::StopListeningToHud() {
    if (MainUIController* hud = _hud.get()) {
        hud->ScoreChange.Unsubscribe(_scoreChange);
        hud->TimeChange.Unsubscribe(_timeChange);
    }
    // Clearing the reference makes a second call do nothing, as when OnDestroy follows Leave.
    _hud.reset();
}

void ScoreTableController::RestartIntroTweens() { KorvEngine::UiTween::RestartGroup(gameObject(), kIntroTweenGroup); }

int32_t ScoreTableController::GoalCount() {
    const GameManager* gameManager = GameManager::instance();
    if (gameManager == nullptr) return 0;
    int32_t goals = 0;
    for (EnemyDetectScore kind : {EnemyDetectScore::GoalGood, EnemyDetectScore::GoalPerfect}) {
        const auto found = gameManager->dicScore.find(kind);
        // A kind not scored yet has no entry and counts as zero.
        if (found != gameManager->dicScore.end()) goals += found->second;
    }
    return goals;
}

}  // namespace KorvProject
