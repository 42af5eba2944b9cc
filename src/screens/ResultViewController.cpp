/*
 * Fills the result texts once per screen and then animates the score. ShowMe runs FillScreen,
 * which sets the labels and starts the count-up; from then on Update feeds CountUp, which moves
 * curScore, and UpdateUI turns that value into cup icons and, at the end, the new-best effect. The
 * static bestScoreOld outlives the screen: it has to keep the previous best until the effect has
 * played or the screen is left, since a difference from userData.bestScore is what marks a new
 * best. The button handlers only pass requests to the GameManager.
 */
#include "screens/ResultViewController.h"

#include "config/ConfigLevelCup.h"
#include "config/ConfigManager.h"
#include "core/GameManager.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiTween.h"
#include "screens/TutorialManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <initializer_list>

namespace KorvProject {

namespace {

constexpr std::array<const char*, 7> kWeekdays{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                               "Thursday", "Friday", "Saturday"};
constexpr std::array<const char*, 12> kMonths{"January", "February", "March",     "April",   "May",      "June",
                                              "July",    "August",   "September", "October", "November", "December"};

// Events and points of one line of the break-down.
struct Category {
    int32_t count = 0;
    int32_t points = 0;
};

// The count and points of the kinds present in both tables, doubled when the boost is armed.
Category CategoryOf(const GameManager& gameManager, std::initializer_list<EnemyDetectScore> kinds, ItemType boost) {
    Category category;
    for (EnemyDetectScore kind : kinds) {
        const auto counted = gameManager.dicScore.find(kind);
        const auto defined = gameManager.dicScoreDefine.find(kind);
        // A kind with no events so far, or with no points defined for it, adds nothing to either
        // total.
        if (counted == gameManager.dicScore.end() || defined == gameManager.dicScoreDefine.end()) continue;
        category.count += counted->second;
        category.points += counted->second * defined->second;
    }
    const std::vector<ItemType> armed = gameManager.GetListActiveBoot();
    // Only the points double, not the count: 3 events worth 20 points each give a count of 3 and
    // 120 points with the boost armed, 60 without it.
    if (std::find(armed.begin(), armed.end(), boost) != armed.end()) category.points *= 2;
    return category;
}

void SetText(const KorvEngine::Ref<KorvEngine::Label>& label, std::string text) {
    // A label that is not set is skipped, so a template may leave any of these texts out.
    if (KorvEngine::Label* shown = label.get()) shown->SetText(std::move(text));
}

}  // namespace

void ResultViewController::ShowMe(GameStatus) {
    // Filling again would put curScore back to the start and run the count-up a second time.
    if (_filled) return;
    FillScreen();
    _filled = true;
}

bool ResultViewController::BelongsTo(GameStatus status) const {
    if (status == GameStatus::Result) return true;
    // Resume is in the list because the resume button sets that status on the way out of the
    // pause; without it the screen would be removed before the result is back.
    const bool pauseStatus =
        status == GameStatus::Pause || status == GameStatus::Setting || status == GameStatus::Resume;
    const GameManager* gameManager = GameManager::instance();
    return pauseStatus && gameManager != nullptr && gameManager->IsPausedAtResult();
}

void ResultViewController::UpdateUI() {
    const GameManager* gameManager = GameManager::instance();
    if (gameManager == nullptr) return;
    // Truncation goes towards zero, so 99.7 counts as 99 and a cup is not shown before its score
    // is really reached.
    const auto score = static_cast<int32_t>(std::trunc(curScore));
    if (gameManager->currentScore < score) return;
    ShowEffCup(score);
    // The new-best check waits until the whole count equals the final score; the cup above is
    // redrawn on each step before that.
    if (gameManager->currentScore != score) return;
    if (bestScoreOld == gameManager->userData.bestScore) return;
    PlayNewBestEffect();
    // With both bests equal again, a later call stops at the test above, so the effect does not
    // replay.
    bestScoreOld = gameManager->userData.bestScore;
}

void ResultViewController::ShowEffCup(int32_t score) {
    const ConfigLevelCup* cups = ConfigManager::instance().configLevelCup();
    if (cups == nullptr) return;
    const std::string icon = cups->GetIconCup(score);
    const auto sprite = std::find(spritesCup.begin(), spritesCup.end(), icon);
    // An empty icon name means no cup for this score, and the image is scaled to nothing. A name
    // missing from spritesCup leaves the sprite as it was but still shows the image.
    if (KorvEngine::Image* image = spIconCup.get()) {
        if (!icon.empty() && sprite != spritesCup.end()) image->SetSprite(*sprite);
        image->gameObject().transform().SetLocalScale(glm::vec3(icon.empty() ? 0.0f : 1.0f));
    }
    const int32_t cur = cups->GetScoreCurCup(score);
    const int32_t next = cups->GetScoreNexCup(score);
    if (KorvEngine::Image* image = spIconCupNew.get()) {
        const std::string nextIcon = cups->GetIconNextCup(score);
        if (std::find(spritesCup.begin(), spritesCup.end(), nextIcon) != spritesCup.end()) image->SetSprite(nextIcon);
        // The fill is the share of the way from the current cup's score to the next one's: between
        // 100 and 300, a score of 150 gives 50 / 200 = 0.25. Equal bounds leave nothing to divide
        // by and show a full cup.
        const float fill = cur == next ? 1.0f
                                       : static_cast<float>(score - cur) / static_cast<float>(next - cur);
        image->SetFillAmount(fill);
    }
}

void ResultViewController::NewClick() {
    GameManager* gameManager = GameManager::instance();
    if (gameManager == nullptr) return;
    // BoostShop is not a status this screen belongs to, so the change also closes the result
    // through StatusScreen.
    gameManager->SetStatus(GameStatus::BoostShop);
    gameManager->SetAllStatus(AllStatus::ButtonPlay);
}

void ResultViewController::MenuClick() {
    GameManager* gameManager = GameManager::instance();
    if (gameManager == nullptr) return;
    gameManager->SetStatus(GameStatus::Menu);
    gameManager->SetAllStatus(AllStatus::ButtonExitRound);
}

void ResultViewController::ScoreClick() {
    KorvEngine::Log::Info("ScoreClick");
    if (GameManager* gameManager = GameManager::instance()) gameManager->ShowLeaderBoard();
}

void ResultViewController::RateClick() {
    KorvEngine::Log::Info("RateClick");
    if (GameManager* gameManager = GameManager::instance()) gameManager->RateUs();
}

void ResultViewController::AchiClick() {
    KorvEngine::Log::Info("AchiClick");
    if (GameManager* gameManager = GameManager::instance()) gameManager->ShowAchievements();
}

std::string ResultViewController::FormatDate(const std::tm& local) {
    // Hours 0 and 12 both read as 12: 0 gives 12 AM, 12 gives 12 PM and 15 gives 3 PM.
    const int hour12 = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
    const char* half = local.tm_hour < 12 ? "AM" : "PM";
    // The weekday and month index the name tables, so they are held within 0 to 6 and 0 to 11.
    const auto weekday = static_cast<size_t>(std::clamp(local.tm_wday, 0, 6));
    const auto month = static_cast<size_t>(std::clamp(local.tm_mon, 0, 11));
    // tm_year counts from 1900, and the minutes are padded to two digits.
    return fmt::format("{}, {} {}, {} {}:{:02} {}", kWeekdays[weekday], kMonths[month], local.tm_mday,
                       local.tm_year + 1900, hour12, local.tm_min, half);
}

void ResultViewController::Update(float dt) {
    if (_countingUp) CountUp(dt);
}

void ResultViewController::Leave() {
    // Left before the count-up reached its end: the next result must not show this match's
    // best as a new one.
    if (const GameManager* gameManager = GameManager::instance()) bestScoreOld = gameManager->userData.bestScore;
    KorvEngine::GameObject& root = goUI ? *goUI : gameObject();
    // Hidden first, so nothing of the screen shows until the destruction takes effect.
    root.SetActive(false);
    scene().Destroy(root);
}

void ResultViewController::FillScreen() {
    curScore = kCountUpStart;
    if (TutorialManager* tutorial = TutorialManager::instance()) tutorial->ResetStepTutorial();
    FillDate();
    const GameManager* gameManager = GameManager::instance();
    if (gameManager == nullptr) return;
    FillCategories(*gameManager);
    FillScores(*gameManager);
    // Has to come before the count-up, which overwrites the final score label with its running
    // value.
    TraceShownResult();
    _countUpTime = 0.0f;
    _countingUp = true;
    // Draws the cups for the start value right away instead of waiting for the first Update.
    UpdateUI();
}

void ResultViewController::FillDate() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    // localtime_r writes into the caller's struct, not into a buffer shared with other calls.
    localtime_r(&now, &local);
    SetText(lbDate, FormatDate(local));
}

void ResultViewController::FillCategories(const GameManager& gameManager) {
    // Each line has its own boost: FireBall doubles the goal points, ExtraScore the points of
    // passes and near misses.
    const Category goals =
        CategoryOf(gameManager, {EnemyDetectScore::GoalGood, EnemyDetectScore::GoalPerfect}, ItemType::FireBall);
    SetText(lbGoal, "goal");
    SetText(lbGoalPoint, std::to_string(goals.points));
    // The goal line counts both goal kinds together; the other side's number is fixed at 0.
    SetText(lbScore, std::to_string(goals.count) + " - 0");
    const Category passes = CategoryOf(gameManager, {EnemyDetectScore::Good}, ItemType::ExtraScore);
    SetText(lbGood, "Pass X " + std::to_string(passes.count));
    SetText(lbGoodPoint, std::to_string(passes.points));
    const Category nearMisses = CategoryOf(gameManager, {EnemyDetectScore::Perfect}, ItemType::ExtraScore);
    SetText(lbPerfect, "Near miss X " + std::to_string(nearMisses.count));
    SetText(lbPerfectPoint, std::to_string(nearMisses.points));
}

void ResultViewController::FillScores(const GameManager& gameManager) {
    // This is still the previous best, because bestScoreOld is brought up to date only by UpdateUI
    // or Leave, both later than this.
    SetText(lbBestScore, std::to_string(bestScoreOld));
    SetText(lbBestScoreNew, std::to_string(gameManager.userData.bestScore));
    // The marker is only ever switched off here; for a double score it stays as the template has
    // it.
    if (gameManager.scoreStatus != GameScoreStatus::Double) {
        if (KorvEngine::GameObject* marker = goX2.get()) marker->SetActive(false);
    }
    SetText(lbFinalScore, std::to_string(gameManager.currentScore));
}

void ResultViewController::PlayNewBestEffect() {
    KorvEngine::GameObject& root = goUI ? *goUI : gameObject();
    for (KorvEngine::UiTween* tween : KorvEngine::UiTween::FindAll(root)) {
        // Tweens in group 0 are left alone; the others are rewound and played from their start.
        if (tween->tweenGroup() == 0) continue;
        tween->SetEnabled(true);
        tween->ResetToBeginning();
        tween->PlayForward();
    }
}

// The count-up runs the score from −10 to the final score over countUpSeconds, easing out, and
// ends exactly on the final score.
void ResultViewController::CountUp(float dt) {
    const GameManager* gameManager = GameManager::instance();
    if (gameManager == nullptr) {
        _countingUp = false;
        return;
    }
    _countUpTime += dt;
    // Progress is capped at 1, so a long frame cannot overshoot; a duration of zero or less
    // finishes in the first step.
    const float t = countUpSeconds > 0.0f ? std::min(_countUpTime / countUpSeconds, 1.0f) : 1.0f;
    // Fast at first, slower at the end: half the time gives 0.75 of the way. For a final score of
    // 100 that is −10 + 110 × 0.75 = 72.5, shown as 72.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    const auto target = static_cast<float>(gameManager->currentScore);
    // The last step takes the target itself, not the computed value, so that rounding cannot keep
    // UpdateUI from seeing the final score.
    curScore = t >= 1.0f ? target : kCountUpStart + (target - kCountUpStart) * eased;
    if (KorvEngine::Label* label = lbFinalScore.get()) {
        // The part of the run below zero is shown as 0, while curScore itself keeps the negative
        // value.
        label->SetText(std::to_string(std::max(0, static_cast<int32_t>(std::trunc(curScore)))));
    }
    UpdateUI();
    if (t >= 1.0f) _countingUp = false;
}

// The texts as filled (the final score's is where the count-up ends). The date is left out: it
// is the wall clock's, and the trace of a run is the same on every day.
void ResultViewController::TraceShownResult() {
    TraceLabels({lbScore.get(), lbGoal.get(), lbGoalPoint.get(), lbGood.get(), lbGoodPoint.get(), lbPerfect.get(),
                 lbPerfectPoint.get(), lbFinalScore.get(), lbBestScore.get(), lbBestScoreNew.get()});
}

}  // namespace KorvProject
