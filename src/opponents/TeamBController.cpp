#include "opponents/TeamBController.h"

#include "opponents/GoalController.h"
#include "opponents/GoalkeeperController.h"

// The defenders and the referee come later: until then a mission spawns no opponent, and only
// the goal and the goalkeeper are reset, paused and resumed.
namespace KorvProject {

void TeamBController::Init() {}

void TeamBController::RandomTexture() {}

void TeamBController::LoadMission() {
    LoadNewMission();
    currentStatus = TeamBStatus::Start;
    if (GoalController* goal = goalController.get()) goal->PlayerRevive();
}

void TeamBController::Pause() {
    // Paused again while paused: the status to go back to stays the one before the first pause.
    if (currentStatus != TeamBStatus::Pause) beforStatus = currentStatus;
    PauseGoalkeeper();
    currentStatus = TeamBStatus::Pause;
}

void TeamBController::Resume() {
    currentStatus = beforStatus;
    ResumeGoalkeeper();
}

void TeamBController::PlayerWinOrLose(bool isWin) {
    if (GoalController* goal = goalController.get()) goal->PlayerWinOrLose(isWin);
}

glm::vec3 TeamBController::DetectPositionClickOnGoal(const glm::vec3& screenPoint) const {
    const GoalController* goal = goalController.get();
    return goal != nullptr ? goal->MyRayCast(screenPoint) : glm::vec3(0.0f);
}

void TeamBController::LoadNewMission() {
    if (GoalController* goal = goalController.get()) goal->LoadNewMission();
}

void TeamBController::PauseGoalkeeper() {
    const GoalController* goal = goalController.get();
    if (GoalkeeperController* keeper = goal != nullptr ? goal->goalKeeperController.get() : nullptr) keeper->Pause();
}

void TeamBController::ResumeGoalkeeper() {
    const GoalController* goal = goalController.get();
    if (GoalkeeperController* keeper = goal != nullptr ? goal->goalKeeperController.get() : nullptr) keeper->Resume();
}

}  // namespace KorvProject
