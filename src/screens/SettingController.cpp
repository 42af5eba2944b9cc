/*
 * Loads both switches from the GameManager at start and writes them back only when the back button
 * is pressed. Loading uses the setter without notification, so it does not pass for a change by
 * the player.
 */
#include "screens/SettingController.h"

#include "core/GameManager.h"
#include "platform/ui/Toggle.h"

namespace KorvProject {

void SettingController::ExitClick() {
    GameManager* gameManager = GameManager::instance();
    if (gameManager == nullptr) return;
    gameManager->SetAllStatus(AllStatus::ButtonSettingBack);
    if (music) gameManager->SetIsEnableMusic(music->isOn());
    if (sound) gameManager->userData.isEnableSound = sound->isOn();
    // Comes last: leaving Setting removes this screen, so the switches must have been read by
    // then.
    gameManager->SetStatus(sttBefore);
}

void SettingController::Start() {
    const GameManager* gameManager = GameManager::instance();
    if (gameManager == nullptr) return;
    if (music) music->SetIsOnWithoutNotify(gameManager->isEnableMusic());
    if (sound) sound->SetIsOnWithoutNotify(gameManager->userData.isEnableSound);
}

}  // namespace KorvProject
