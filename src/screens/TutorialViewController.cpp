#include "screens/TutorialViewController.h"

#include "core/GameManager.h"
#include "player/MainCharacterController.h"
#include "platform/core/Trace.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/DragArea.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiTween.h"
#include "screens/TutorialManager.h"

namespace KorvProject {

namespace {

// The steps: swipe left, swipe right, kick.
constexpr int32_t kStepSwipeLeft = 0;
constexpr int32_t kStepSwipeRight = 1;
constexpr int32_t kStepKick = 2;

bool TutorialDone() {
    const GameManager* gameManager = GameManager::instance();
    return gameManager != nullptr && gameManager->userData.isTutorialDone;
}

}  // namespace

void TutorialViewController::OnDrag(glm::vec2 delta) {
    lastDragPos += delta;
    int32_t meantStep = 0;
    if (lastDragPos.x > kSwipeDistance) {
        meantStep = kStepSwipeRight;
    } else if (lastDragPos.x < -kSwipeDistance) {
        meantStep = kStepSwipeLeft;
    } else {
        return;
    }
    const TutorialManager* tutorial = TutorialManager::instance();
    if (tutorial != nullptr && meantStep == tutorial->stepTuto) CallFuntionAndNext();
    lastDragPos = glm::vec2(0.0f);
}

void TutorialViewController::CallFuntionAndNext() {
    if (!MatchRunning()) return;
    if (const KorvEngine::GameObject* hint = goCurTuto.get(); hint != nullptr && !hint->activeSelf()) return;
    TutorialManager* tutorial = TutorialManager::instance();
    if (tutorial == nullptr) return;
    const int32_t step = tutorial->stepTuto;
    if (step == kStepSwipeLeft || step == kStepSwipeRight) {
        GameManager* gameManager = GameManager::instance();
        gameManager->Resume();
        if (MainCharacterController* mainCharacter = gameManager->mainCharacterController.get()) {
            if (step == kStepSwipeRight) {
                mainCharacter->MainPlayerMoveRight();
            } else {
                mainCharacter->MainPlayerMoveLeft();
            }
        }
    }
    tutorial->NextStep();
}

void TutorialViewController::Start() {
    EnableDragBox(false);
    HideAllHints();
    if (GameManager* gameManager = GameManager::instance()) {
        _gameManager = gameManager;
        _statusChange = gameManager->StatusChange.Subscribe([this] { OnStatusChange(); });
    }
    if (KorvEngine::DragArea* box = boxDetectDrag.get()) {
        _boxDrag = box->onDrag.Subscribe([this](const KorvEngine::UiDragEvent& drag) { OnBoxDrag(drag); });
    }
    if (TutorialDone()) return;
    TutorialManager* tutorial = TutorialManager::instance();
    if (tutorial == nullptr) return;
    _tutorial = tutorial;
    _stepChange = tutorial->StepChange.Subscribe([this] { OnStepChange(); });
    OnStepChange();
}

// Resuming lets the footballer and the defenders go, also under a swipe hint: the step is not
// done, so the match is stopped again until the swipe (no button cue: nothing was pressed).
void TutorialViewController::Update(float) {
    if (!SwipeHintShown() || !MatchRunning()) return;
    if (GameManager* gameManager = GameManager::instance(); !gameManager->IsStopped()) gameManager->Stop();
}

void TutorialViewController::OnDestroy() {
    CancelHintWait();
    if (GameManager* gameManager = _gameManager.get()) gameManager->StatusChange.Unsubscribe(_statusChange);
    if (TutorialManager* tutorial = _tutorial.get()) tutorial->StepChange.Unsubscribe(_stepChange);
    if (KorvEngine::DragArea* box = boxDetectDrag.get()) box->onDrag.Unsubscribe(_boxDrag);
}

bool TutorialViewController::StepStopsMatch(int32_t step) {
    return step == kStepSwipeLeft || step == kStepSwipeRight;
}

// The wait counts only the frames of the run itself: it starts when the count-down ends, holds
// through a pause, and the hint shows only while the match is running.
KorvEngine::Task<void> TutorialViewController::HintWait(KorvEngine::Ref<TutorialViewController> view, float seconds,
                                                        bool stopsMatch) {
    float waited = 0.0f;
    while (true) {
        co_await KorvEngine::NextFrame();
        TutorialViewController* alive = view.get();
        if (alive == nullptr) co_return;
        if (!MatchRunning()) continue;
        waited += alive->scene().time().deltaTime();
        if (waited >= seconds) break;
    }
    if (TutorialViewController* alive = view.get()) alive->ShowHint(stopsMatch);
}

bool TutorialViewController::MatchRunning() {
    const GameManager* gameManager = GameManager::instance();
    return gameManager != nullptr && gameManager->GetCurrentStatus() == GameStatus::Run;
}

bool TutorialViewController::OutsideMatch(GameStatus status) {
    return status == GameStatus::Menu || status == GameStatus::BoostShop || status == GameStatus::Result;
}

void TutorialViewController::OnStatusChange() {
    const GameManager* gameManager = _gameManager.get();
    if (gameManager == nullptr || !OutsideMatch(gameManager->GetCurrentStatus())) return;
    CancelHintWait();
    EnableDragBox(false);
    HideCurrentHint();
}

void TutorialViewController::OnStepChange() {
    // A step change ends the wait and the drag box of the step before, also when the new step
    // has no hint (a kick before the kick hint showed must not leave the box swallowing touches).
    CancelHintWait();
    EnableDragBox(false);
    HideCurrentHint();
    const TutorialManager* tutorial = TutorialManager::instance();
    if (tutorial == nullptr) return;
    // The profile may say the tutorial is done after this view started (it is read when the
    // GameManager starts): then the view stays quiet.
    if (TutorialDone()) return;
    const int32_t step = tutorial->stepTuto;
    if (step < 0 || static_cast<size_t>(step) >= arrGoTutorial.size()) return;
    goCurTuto = arrGoTutorial[static_cast<size_t>(step)];
    if (step > kStepKick) return;
    // A restart asked outside a match (the result screen's) waits for the next mission's.
    if (const GameManager* gameManager = GameManager::instance();
        gameManager != nullptr && OutsideMatch(gameManager->GetCurrentStatus())) {
        return;
    }
    const float delay = static_cast<size_t>(step) < arrDelay.size() ? arrDelay[static_cast<size_t>(step)] : 0.0f;
    StartHintWait(delay, StepStopsMatch(step));
    // Only the swipe steps are done on the box; the kick is drawn with the normal kick drag,
    // which a box in front of the pitch would swallow while the kick hint is still waiting.
    EnableDragBox(StepStopsMatch(step));
}

void TutorialViewController::HideAllHints() {
    for (const auto& hint : arrGoTutorial) {
        if (hint) hint->SetActive(false);
    }
}

void TutorialViewController::StartHintWait(float seconds, bool stopsMatch) {
    _hintWait = scene().GetService<KorvEngine::TaskScheduler>().Start(HintWait(this, seconds, stopsMatch),
                                                                      "tutorial hint wait");
}

void TutorialViewController::CancelHintWait() {
    if (!_hintWait) return;
    scene().GetService<KorvEngine::TaskScheduler>().Cancel(_hintWait);
    _hintWait = {};
}

void TutorialViewController::ShowHint(bool stopsMatch) {
    if (TutorialDone()) return;  // the profile was read after the wait began
    if (stopsMatch) {
        GameManager* gameManager = GameManager::instance();
        gameManager->Stop();
        gameManager->SetAllStatus(AllStatus::ButtonPause);
    }
    if (KorvEngine::GameObject* hint = goCurTuto.get()) {
        hint->SetActive(true);
        KorvEngine::UiTween::RestartAll(*hint);
        TraceHint(*hint, "show");
    }
}

bool TutorialViewController::SwipeHintShown() const {
    const KorvEngine::GameObject* hint = goCurTuto.get();
    const TutorialManager* tutorial = _tutorial.get();
    return hint != nullptr && hint->activeSelf() && tutorial != nullptr && StepStopsMatch(tutorial->stepTuto) &&
           !TutorialDone();
}

void TutorialViewController::HideCurrentHint() {
    KorvEngine::GameObject* hint = goCurTuto.get();
    if (hint == nullptr || !hint->activeSelf()) return;
    hint->SetActive(false);
    TraceHint(*hint, "close");
}

// A hint is recorded as a screen of the overlay, "Tutorial/Hint0" for the first step's.
void TutorialViewController::TraceHint(const KorvEngine::GameObject& hint, std::string_view action) {
    KorvEngine::Trace& trace = scene().GetService<KorvEngine::Trace>();
    if (!trace.IsRecording()) return;
    trace.Add("screen", {{"name", gameObject().name() + "/" + hint.name()}, {"action", action}});
}

void TutorialViewController::EnableDragBox(bool enabled) {
    KorvEngine::DragArea* box = boxDetectDrag.get();
    if (box == nullptr) return;
    box->SetEnabled(enabled);
    // A disabled box is no touch target either, so the kick drag and the swipes reach the game.
    for (KorvEngine::UiGraphic* graphic : box->gameObject().GetComponents<KorvEngine::UiGraphic>()) {
        graphic->SetEnabled(enabled);
    }
}

void TutorialViewController::OnBoxDrag(const KorvEngine::UiDragEvent& drag) { OnDrag(drag.delta); }

}  // namespace KorvProject
