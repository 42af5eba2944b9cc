#include "screens/ResultViewController.h"

#include "core/GameManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "screens/TutorialManager.h"

namespace KorvProject {

void ResultViewController::ShowMe(GameStatus) {
    if (_filled) return;
    FillScreen();
    _filled = true;
}

bool ResultViewController::BelongsTo(GameStatus status) const {
    if (status == GameStatus::Result) return true;
    const bool pauseStatus =
        status == GameStatus::Pause || status == GameStatus::Setting || status == GameStatus::Resume;
    const GameManager* gameManager = GameManager::instance();
    return pauseStatus && gameManager != nullptr && gameManager->IsPausedAtResult();
}

void ResultViewController::FillScreen() {
    if (TutorialManager* tutorial = TutorialManager::instance()) tutorial->ResetStepTutorial();
}

void ResultViewController::Leave() {
    KorvEngine::GameObject& root = goUI ? *goUI : gameObject();
    root.SetActive(false);
    scene().Destroy(root);
}

}  // namespace KorvProject
