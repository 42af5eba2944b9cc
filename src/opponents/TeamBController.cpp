#include "opponents/TeamBController.h"

// The opponent waves come with the defenders, the referee and the goal; until then every
// operation leaves the pitch as it is.
namespace KorvProject {

void TeamBController::Init() {}

void TeamBController::RandomTexture() {}

void TeamBController::LoadMission() {}

void TeamBController::Pause() {}

void TeamBController::Resume() {}

void TeamBController::PlayerWinOrLose(bool isWin) {
    (void)isWin;
}

glm::vec3 TeamBController::DetectPositionClickOnGoal(glm::vec3 screenPoint) {
    // No goal stands on the pitch yet, so no release is over it.
    (void)screenPoint;
    return glm::vec3(0.0f);
}

}  // namespace KorvProject
