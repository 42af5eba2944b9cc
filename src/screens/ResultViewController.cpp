#include "screens/ResultViewController.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "screens/TutorialManager.h"

namespace KorvProject {

void ResultViewController::ShowMe(GameStatus) {
    if (TutorialManager* tutorial = TutorialManager::instance()) tutorial->ResetStepTutorial();
}

void ResultViewController::Leave() {
    KorvEngine::GameObject& root = goUI ? *goUI : gameObject();
    root.SetActive(false);
    scene().Destroy(root);
}

}  // namespace KorvProject
