/*
 * Turns the pause buttons into status changes on the GameManager: each handler sets the match
 * status first and then reports the button through SetAllStatus, and does nothing without a
 * manager. No handler removes the screen itself; StatusScreen does that once the status has left
 * Pause.
 */
#include "screens/PauseController.h"

#include "core/GameManager.h"
#include "platform/core/Log.h"
#include "player/MainCharacterController.h"

namespace KorvProject {

void PauseController::ShowMe(GameStatus) {}

void PauseController::ResumeClick() {
    GameManager* gameManager = GameManager::instance();
    if (gameManager == nullptr) return;
    gameManager->SetStatus(GameStatus::Resume);
    gameManager->SetAllStatus(AllStatus::ButtonResume);
}

void PauseController::SettingClick() {
    GameManager* gameManager = GameManager::instance();
    if (gameManager == nullptr) return;
    gameManager->SetStatus(GameStatus::Setting);
    gameManager->SetAllStatus(AllStatus::ButtonPauseSetting);
}

void PauseController::ExitClick() {
    KorvEngine::Log::Info("Exit game here");
    GameManager* gameManager = GameManager::instance();
    if (gameManager == nullptr) return;
    // Done before the status becomes Menu; the exit goes on even when there is no player
    // character.
    if (MainCharacterController* player = gameManager->mainCharacterController.get()) player->ClearUsedBoots();
    gameManager->SetStatus(GameStatus::Menu);
    gameManager->SetAllStatus(AllStatus::ButtonExitRound);
}

}  // namespace KorvProject
