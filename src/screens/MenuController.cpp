#include "screens/MenuController.h"

#include "platform/scene/Scene.h"
#include "services/KorvSystem.h"
#include "services/SecondaryAdManager.h"

namespace KorvProject {

void MenuController::ShowMe(GameStatus) {
    const KorvSystem* system = scene().FindObjectOfType<KorvSystem>(true);
    SecondaryAdManager* secondary = system ? system->secondaryAdManager.get() : nullptr;
    if (secondary != nullptr && secondary->isHasBanner()) secondary->HideBanner();
}

}  // namespace KorvProject
