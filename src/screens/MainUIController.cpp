/*
 * Drives the match HUD: scores, clock, labels, ball marker, back key and the kick's trail. Every
 * score change goes through the two setters, which store the value, trace it and raise
 * ScoreChange. Update polls the back key and then moves the ball marker. The trail is gathered
 * point by point in listPosition by SetTrailPosition and reduced to two bends by GetHeightOfTrail;
 * CleanPosList must empty it before the next kick, or old points would bend the new one. Widgets
 * are checked before use, so a HUD without some of them still works.
 */
#include "screens/MainUIController.h"

#include "core/GameManager.h"
#include "opponents/WarningController.h"
#include "screens/GuiManager.h"
#include "screens/NoticeViewController.h"
#include "platform/Engine.h"
#include "platform/camera/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiTrail.h"
#include "platform/ui/UiTweenColor.h"
#include "platform/ui/UiTweenPosition.h"
#include "platform/ui/UiTweenScale.h"

#include <algorithm>

namespace KorvProject {

namespace {

// Below this many seconds of start-up left the count-down says "Go".
constexpr float kGoTime = 0.25f;
// Divisor that turns |chord| × distance from the chord into a sideways bend of the kick.
constexpr float kTrailHeightDivisor = 24000.0f;

void RestartTween(KorvEngine::UiTween* tween) {
    if (tween != nullptr) tween->Restart();
}

void SetObjectActive(KorvEngine::Component* component, bool active) {
    if (component != nullptr) component->gameObject().SetActive(active);
}

}  // namespace

void MainUIController::SetPlayerScore(int32_t score) {
    // Stored before the event is raised, so listeners that read the score get the new value.
    _playerScore = score;
    TraceScores();
    ScoreChange.Raise();
}

void MainUIController::SetEnemyScore(int32_t score) {
    _enemyScore = score;
    TraceScores();
    ScoreChange.Raise();
}

void MainUIController::TraceScores() {
    KorvEngine::Trace& trace = scene().GetService<KorvEngine::Trace>();
    // Both scores go into each entry, even though only one has changed, and nothing is added when
    // no recording runs.
    if (trace.IsRecording()) trace.Add("score", {{"player", _playerScore}, {"enemy", _enemyScore}});
}

void MainUIController::DefaultScore() {
    // Raises ScoreChange twice; at the first one listeners still see the enemy's old score.
    SetPlayerScore(0);
    SetEnemyScore(0);
}

void MainUIController::PlayerWinOrLose(bool isWin) {
    if (isWin) {
        SetPlayerScore(_playerScore + 1);
    } else {
        SetEnemyScore(_enemyScore + 1);
    }
}

void MainUIController::PlayerPlusScore(EnemyDetectScore currentEnemyDetectScore, GameScoreStatus scoreStatus,
                                       ItemType itemBoot) {
    const bool scoring = currentEnemyDetectScore == EnemyDetectScore::Good ||
                         currentEnemyDetectScore == EnemyDetectScore::Perfect ||
                         currentEnemyDetectScore == EnemyDetectScore::GoalGood ||
                         currentEnemyDetectScore == EnemyDetectScore::GoalPerfect;
    // Any other kind changes neither the score nor the labels.
    if (!scoring) return;
    // Kinds missing from the score table are worth 1 point, and a matching boost doubles the value
    // before it is used for both the score and the label.
    const int32_t points = EventPoints(currentEnemyDetectScore, itemBoot, DefinedPoints(currentEnemyDetectScore));
    // The numeric value of scoreStatus is a factor on the stored score only; the label text uses
    // points as it is.
    SetPlayerScore(_playerScore + points * static_cast<int32_t>(scoreStatus));
    // Passes and near misses use the score label and goals use the goal label, with yellow for the
    // better result of each pair.
    switch (currentEnemyDetectScore) {
        case EnemyDetectScore::Good: ShowScoreLabel(fmt::format("Pass +{}", points), kWhite); break;
        case EnemyDetectScore::Perfect: ShowScoreLabel(fmt::format("Near Miss +{}", points), kYellow); break;
        case EnemyDetectScore::GoalGood: ShowGoalLabel(fmt::format("Wonderful +{}", points), kWhite); break;
        case EnemyDetectScore::GoalPerfect: ShowGoalLabel(fmt::format("Perfect +{}", points), kYellow); break;
        default: break;
    }
}

void MainUIController::EnemyPlusScore(int32_t score) { SetEnemyScore(_enemyScore + score); }

int32_t MainUIController::EventPoints(EnemyDetectScore kind, ItemType itemBoot, int32_t definedPoints) {
    const bool nearMiss = kind == EnemyDetectScore::Good || kind == EnemyDetectScore::Perfect;
    const bool goal = kind == EnemyDetectScore::GoalGood || kind == EnemyDetectScore::GoalPerfect;
    // A boost counts only for its own events: a goal defined as 3 points gives 6 with FireBall but
    // 3 with ExtraScore.
    const bool matches = (itemBoot == ItemType::ExtraScore && nearMiss) || (itemBoot == ItemType::FireBall && goal);
    return matches ? 2 * definedPoints : definedPoints;
}

void MainUIController::SetTimeStartup(float time) {
    // Exactly 0.25 seconds still reads "Ready"; "Go" starts below that.
    if (lblTimeStartup) lblTimeStartup->SetText(time >= kGoTime ? "Ready" : "Go");
}

void MainUIController::EnableTimeStartup(bool value) {
    KorvEngine::Label* label = lblTimeStartup.get();
    if (label == nullptr) return;
    label->gameObject().SetActive(value);
    // The scale tween restarts each time the label is switched on, so repeated calls with true
    // start it over.
    if (value) RestartTween(label->GetComponent<KorvEngine::UiTweenScale>());
}

void MainUIController::SetTimePlay(float time) {
    timePlayGame = time;
    TimeChange.Raise();
}

void MainUIController::EnableTimeTimeOut(bool value) {
    KorvEngine::GameObject* banner = goTimeTimeOut.get();
    // Returns when the state is already right, so calling this repeatedly with true does not keep
    // restarting the tweens.
    if (banner == nullptr || banner->activeSelf() == value) return;
    banner->SetActive(value);
    if (value) KorvEngine::UiTween::RestartAll(*banner);
}

void MainUIController::EnableTapToContinue(bool value) { SetObjectActive(tapToContinue.get(), value); }

void MainUIController::EnableBall(bool value) { SetObjectActive(ball.get(), value); }

void MainUIController::UpdateBall() {
    KorvEngine::Image* marker = ball.get();
    // A hidden marker is not tracked; it catches up in the first update after EnableBall shows it.
    if (marker == nullptr || !marker->gameObject().activeSelf()) return;
    const KorvEngine::Collider* body = ballCollider.get();
    const KorvEngine::Camera* gameCamera = KorvEngine::Camera::main(scene());
    // When the ball or a camera is missing, the marker stays where it last was.
    if (body == nullptr || gameCamera == nullptr || !GuiManager::IsInstanceValid()) return;
    const GuiManager* gui = GuiManager::instance();
    if (gui->uICamera == nullptr) return;
    const glm::vec3 onScreen = gameCamera->WorldToScreenPoint(body->transform().position());
    // The two cameras have different spaces, so the point goes from world to screen and then to
    // the HUD, where its depth is dropped.
    const glm::vec3 onHud = gui->uICamera->ScreenToWorldPoint(onScreen);
    marker->transform().SetPosition({onHud.x, onHud.y, 0.0f});
}

void MainUIController::OnClick() {
    const KorvEngine::GameObject* selected = scene().GetService<KorvEngine::UiInput>().SelectedObject();
    if (selected == nullptr) return;
    // The selected object's name decides the action, so renaming one of these buttons in the scene
    // cuts it off from its branch.
    if (selected->name() == "Revive") {
        GameManager::instance()->PlayerReplay();
        DefaultScore();
    } else if (selected->name() == "ResetScore") {
        DefaultScore();
    } else if (selected->name() == "Exit") {
        QuitApplication();
    }
}

MainUIController::BackKeyPlan MainUIController::PlanBackKey(GameStatus status, GameStatus openedFrom,
                                                             bool blockerUp) {
    // The blocker outranks every status, so the back key does nothing while touches are blocked.
    if (blockerUp) return BackKeyPlan::Ignore;
    if (status == GameStatus::Menu) return BackKeyPlan::AskQuitFromMenu;
    // Settings opened from the menu count as the menu; opened from anywhere else they fall through
    // to the pause question.
    if (status == GameStatus::Setting && openedFrom == GameStatus::Menu) return BackKeyPlan::AskQuitFromMenu;
    return BackKeyPlan::PauseAndAsk;
}

void MainUIController::OnBackKey() {
    GameManager* gameManager = GameManager::instance();
    if (gameManager == nullptr) return;
    const GuiManager* gui = GuiManager::IsInstanceValid() ? GuiManager::instance() : nullptr;
    const KorvEngine::GameObject* blocker = gui != nullptr ? gui->BlockTouchUi.get() : nullptr;
    // Activity in the hierarchy is what counts: a blocker under an inactive parent covers nothing.
    const bool blockerUp = blocker != nullptr && blocker->activeInHierarchy();
    switch (PlanBackKey(gameManager->GetCurrentStatus(), gameManager->sttBefore, blockerUp)) {
        case BackKeyPlan::Ignore: return;
        case BackKeyPlan::AskQuitFromMenu: AskQuitFromMenu(); return;
        case BackKeyPlan::PauseAndAsk: PauseAndAskQuit(*gameManager); return;
    }
}

// Over the menu (or the settings opened from it): Yes quits the game, No keeps the menu (or
// brings it back), which closes the question.
void MainUIController::AskQuitFromMenu() {
    NoticeViewController::instance()->ShowMe(
        KorvMessageType::Question, kQuitTitle, kQuitCaption, [] { QuitApplication(); },
        [] {
            if (GameManager* gameManager = GameManager::instance()) gameManager->SetStatus(GameStatus::Menu);
        });
}

// Over the pause screen: Yes leaves the match for the menu, giving its armed boosts back to the
// player's stock; No goes on with the match where it stopped.
void MainUIController::PauseAndAskQuit(GameManager& gameManager) {
    // Pause is set before the question opens, so the match does not run on while the player
    // decides.
    gameManager.SetStatus(GameStatus::Pause);
    NoticeViewController::instance()->ShowMe(
        KorvMessageType::Question, kQuitTitle, kQuitCaption,
        [] {
            // Looked up when the answer comes instead of capturing the reference, which might no
            // longer be valid by then.
            if (GameManager* game = GameManager::instance()) {
                // The boosts go back while the match is still the current state, before the switch
                // to the menu.
                game->GiveBackArmedBoots();
                game->SetStatus(GameStatus::Menu);
            }
        },
        [] {
            if (GameManager* game = GameManager::instance()) game->Resume();
        });
}

void MainUIController::QuitApplication() {
    KorvEngine::Log::Info("The player quits the game");
    if (KorvEngine::Engine* engine = KorvEngine::Engine::Current()) engine->device().Quit();
}

WarningObjectController* MainUIController::SpawnWarningObjectController(Warning type) {
    WarningController* warnings = warningController.get();
    // Null when there is no warning controller, so callers have to check the result.
    return warnings != nullptr ? warnings->SpawnWarnigObject(type) : nullptr;
}

void MainUIController::CleanPosList() {
    // The points and the drawn trail are cleared together, so what is measured matches what is
    // seen.
    listPosition.clear();
    if (KorvEngine::RectTransform* trail = rectTrailRenderer.get()) {
        if (auto* effect = trail->GetComponent<KorvEngine::UiTrail>()) effect->Clear();
    }
}

void MainUIController::SetTrailPosition(glm::vec2 screenPoint) {
    const glm::vec3 point = TrailPoint(screenPoint, scene().GetService<KorvEngine::Canvas>().ScreenSize());
    // The point is recorded even without a trail object, so the kick's bend does not depend on the
    // drawing.
    listPosition.push_back(point);
    if (KorvEngine::RectTransform* trail = rectTrailRenderer.get()) {
        trail->SetAnchoredPosition({point.x, point.y});
        // Read back after the anchored position is set, because that moves x and y; only the depth
        // is then replaced.
        const glm::vec3 local = trail->transform().localPosition();
        trail->transform().SetLocalPosition({local.x, local.y, point.z});
    }
}

// Gives the sideways bend at one third and two thirds of the way, or an empty list when no point
// was recorded. The samples come from a quarter and half way through the list: 10 points give
// indexes 2 and 5. A single point gives two bends of zero size, since the chord has no length.
std::vector<glm::vec2> MainUIController::GetHeightOfTrail() const {
    if (listPosition.empty()) return {};
    const size_t n = listPosition.size();
    const glm::vec3& first = listPosition.front();
    const glm::vec3& last = listPosition.back();
    // Both bends share one sign, chosen by the side on which most points lie. A negative count
    // gives +1; a tie or a positive count gives -1.
    const float sign = TrailSide(glm::vec2(first), glm::vec2(last)) < 0 ? 1.0f : -1.0f;
    const float h1 = TrailHeight(listPosition[n / 4]);
    const float h2 = TrailHeight(listPosition[(2 * n) / 4]);
    return {{1.0f / 3.0f, sign * h1}, {2.0f / 3.0f, sign * h2}};
}

bool MainUIController::isLeft(glm::vec2 start, glm::vec2 end, glm::vec2 point) {
    // The sign of the 2D cross product, with y pointing up. From (0,0) to (0,10), the point (-1,5)
    // gives 0 * 5 - 10 * (-1) = 10, so it is left. A point on the line gives 0 and is not left.
    return (end.x - start.x) * (point.y - start.y) - (end.y - start.y) * (point.x - start.x) > 0.0f;
}

void MainUIController::Awake() {
    // The HUD starts with an empty trail and with the count-down, ball marker and tap prompt
    // hidden until they are switched on.
    CleanPosList();
    EnableTimeStartup(false);
    EnableBall(false);
    EnableTapToContinue(false);
}

void MainUIController::Update(float dt) {
    (void)dt;
    if (scene().GetService<KorvEngine::Input>().GetKeyDown(KorvEngine::Key::Back)) OnBackKey();
    UpdateBall();
}

void MainUIController::ShowScoreLabel(const std::string& text, const KorvEngine::Color& color) {
    KorvEngine::Label* label = lblTypeScore.get();
    if (label == nullptr) return;
    label->SetText(text);
    label->SetColor(color);
    // The tweens restart before the label is activated, so it does not show up in the end state of
    // its last run.
    RestartTween(label->GetComponent<KorvEngine::UiTweenColor>());
    RestartTween(label->GetComponent<KorvEngine::UiTweenScale>());
    RestartTween(label->GetComponent<KorvEngine::UiTweenPosition>());
    label->gameObject().SetActive(true);
}

void MainUIController::ShowGoalLabel(const std::string& text, const KorvEngine::Color& color) {
    KorvEngine::Label* label = lblTypeGoalScore.get();
    if (label == nullptr) return;
    label->SetText(text);
    label->SetColor(color);
    // The list is a member reused between calls, so it is emptied first to drop the tweens of the
    // previous one.
    _goalLabelTweens.clear();
    label->gameObject().GetComponents(_goalLabelTweens);
    for (KorvEngine::UiTween* tween : _goalLabelTweens) {
        // Unlike the score label, every tween on the object is replayed, whatever its type.
        // Enabling comes first so that a tween that was switched off runs too.
        tween->SetEnabled(true);
        tween->ResetToBeginning();
        tween->PlayForward();
    }
    label->gameObject().SetActive(true);
}

int32_t MainUIController::DefinedPoints(EnemyDetectScore kind) {
    const GameManager* gameManager = GameManager::instance();
    if (gameManager == nullptr) return 1;
    const auto defined = gameManager->dicScoreDefine.find(kind);
    // A kind without an entry is worth 1 point, the same as when there is no GameManager.
    return defined == gameManager->dicScoreDefine.end() ? 1 : defined->second;
}

glm::vec3 MainUIController::TrailPoint(glm::vec2 screenPoint, glm::vec2 screenSize) {
    // Clamping keeps a touch beyond the screen edge on the edge of the trail's area.
    const float f = std::clamp(screenPoint.x / screenSize.x, 0.0f, 1.0f);
    const float g = std::clamp(screenPoint.y / screenSize.y, 0.0f, 1.0f);
    // Maps the screen to a fixed area of 810 by 1440 units around the centre, so the bend does not
    // depend on the resolution. On a 1080 by 1920 screen the point (270, 1920) becomes (-202.5,
    // 720).
    return {-405.0f + 810.0f * f, -720.0f + 1440.0f * g, 1.0f};
}

int32_t MainUIController::TrailSide(glm::vec2 first, glm::vec2 last) const {
    int32_t side = 0;
    // Points on the chord, which include its two ends, count as -1. With 10 points of which 6 are
    // left, the result is 6 - 4 = 2.
    for (const glm::vec3& point : listPosition) side += isLeft(first, last, glm::vec2(point)) ? 1 : -1;
    return side;
}

float MainUIController::TrailHeight(const glm::vec3& sample) const {
    const glm::vec3 chord = listPosition.back() - listPosition.front();
    // The cross product's length is the chord's length times the sample's distance from it: a
    // chord of 600 and a distance of 40 give 24000 / 24000 = 1. A longer swipe therefore bends
    // more at the same distance. The list must not be empty, which GetHeightOfTrail checks.
    return glm::length(glm::cross(chord, sample - listPosition.front())) / kTrailHeightDivisor;
}

}  // namespace KorvProject
