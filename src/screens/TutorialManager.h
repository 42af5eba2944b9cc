#pragma once

#include "platform/core/Event.h"
#include "platform/scene/SceneSingleton.h"

#include <cstdint>

namespace KorvProject {

// Counts the steps of the tutorial of the first match (swipe left, swipe right, kick) and marks
// the profile's tutorial as done once the last step is passed.
class TutorialManager : public KorvEngine::SceneSingleton<TutorialManager> {
public:
    // Raised after every step change.
    KorvEngine::Event StepChange;
    // The current step: -1 before the first, then 0, 1, 2, …
    int32_t stepTuto = -1;
    // Whether a step is running (false once the last step is passed).
    bool isPlayTutorial = false;
    // Index of the last step.
    int32_t endStepTuto = 2;

    // Starts the tutorial again at its first step, unless the profile says it is done.
    void ResetStepTutorial();
    // Moves on to the next step; past the last one the tutorial is done.
    void NextStep();

protected:
    void Start() override;
};

}  // namespace KorvProject
