#include "player/CharacterController.h"

namespace KorvProject {

void CharacterController::Init(float speed, float rangeAttack, float rangeSlide, float speedSlide, float alphaZSlide) {
    // A character that takes no values from a mission row keeps its own.
    (void)speed;
    (void)rangeAttack;
    (void)rangeSlide;
    (void)speedSlide;
    (void)alphaZSlide;
}

void CharacterController::Pause() {}

void CharacterController::Resume() {}

void CharacterController::SetWarningObject() {}

void CharacterController::DespawnWarning() {}

}  // namespace KorvProject
