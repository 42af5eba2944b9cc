/*
 * Moves a step counter from -1 towards endStepTuto, raises StepChange at each move and marks the
 * profile once the counter passes the end.
 */
#include "screens/TutorialManager.h"

#include "core/GameManager.h"

namespace KorvProject {

void TutorialManager::ResetStepTutorial() {
    const GameManager* gameManager = GameManager::instance();
    if (gameManager != nullptr && gameManager->userData.isTutorialDone) return;
    // NextStep adds one, so -1 makes 0 the first step.
    stepTuto = -1;
    NextStep();
}

void TutorialManager::NextStep() {
    isPlayTutorial = true;
    stepTuto += 1;
    StepChange.Raise();
    if (stepTuto > endStepTuto) {
        isPlayTutorial = false;
        if (GameManager* gameManager = GameManager::instance()) gameManager->userData.isTutorialDone = true;
    }
}

void TutorialManager::Start() { ResetStepTutorial(); }

}  // namespace KorvProject
