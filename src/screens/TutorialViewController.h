#pragma once

#include "core/KorvEnums.h"
#include "platform/core/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tasks/Task.h"
#include "platform/tasks/TaskScheduler.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace KorvEngine {
class DragArea;
class GameObject;
struct UiDragEvent;
}  // namespace KorvEngine

namespace KorvProject {

class GameManager;
class TutorialManager;

// The tutorial overlay: one hint per step, shown after the step's delay. For the two swipe
// steps it stops the match, waits for a drag the right way on its drag box and then moves the
// footballer itself; for the kick step it only shows the hint while the match goes on. Each hint
// shown or hidden is a screen record of the trace.
class TutorialViewController : public KorvEngine::Component {
public:
    // Swipe distance, in screen pixels, that decides a swipe step.
    static constexpr float kSwipeDistance = 100.0f;

    // The hint of step i at index i (template content).
    std::vector<KorvEngine::Ref<KorvEngine::GameObject>> arrGoTutorial;
    // The touch area the swipe steps are done on; told of drags only while enabled.
    KorvEngine::Ref<KorvEngine::DragArea> boxDetectDrag;
    // Seconds to wait before the hint of step i is shown.
    std::vector<float> arrDelay;

    // Takes a drag movement on the drag box (screen pixels since the last notice).
    void OnDrag(glm::vec2 delta);
    // Completes the current swipe step: the match goes on and the tutorial moves to the next step.
    void CallFuntionAndNext();

    // The hint of the current step, or null.
    KorvEngine::GameObject* currentHint() const { return goCurTuto.get(); }
    // Whether a hint wait is running.
    bool IsHintWaiting() const { return _hintWait && !_hintWait.done(); }

protected:
    void Start() override;
    // Holds the match again for a swipe hint still up after a resume (a pause, the background).
    void Update(float dt) override;
    void OnDestroy() override;

private:
    static bool StepStopsMatch(int32_t step);
    static bool MatchRunning();
    static bool OutsideMatch(GameStatus status);
    void OnStatusChange();
    static KorvEngine::Task<void> HintWait(KorvEngine::Ref<TutorialViewController> view, float seconds,
                                           bool stopsMatch);
    void OnStepChange();
    void HideAllHints();
    void StartHintWait(float seconds, bool stopsMatch);
    void CancelHintWait();
    void ShowHint(bool stopsMatch);
    bool SwipeHintShown() const;
    void HideCurrentHint();
    void TraceHint(const KorvEngine::GameObject& hint, std::string_view action);
    void EnableDragBox(bool enabled);
    void OnBoxDrag(const KorvEngine::UiDragEvent& drag);

    KorvEngine::Ref<KorvEngine::GameObject> goCurTuto;
    glm::vec2 lastDragPos{0.0f};
    KorvEngine::Ref<TutorialManager> _tutorial;
    KorvEngine::TaskHandle<void> _hintWait;
    KorvEngine::EventHandle _stepChange;
    KorvEngine::EventHandle _boxDrag;
    KorvEngine::Ref<GameManager> _gameManager;
    KorvEngine::EventHandle _statusChange;
};

}  // namespace KorvProject
