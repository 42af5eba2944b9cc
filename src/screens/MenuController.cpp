#include "screens/MenuController.h"

#include "platform/scene/Scene.h"
#include "services/AdMediationManager.h"
#include "services/KorvSystem.h"

namespace KorvProject {

void MenuController::ShowMe(GameStatus) {
    const KorvSystem* system = scene().FindObjectOfType<KorvSystem>(true);
    AdMediationManager* adverts = system ? system->adMediationManager.get() : nullptr;
    if (adverts != nullptr && adverts->isBannerShowing()) adverts->ChangeBannerVisibility(false);
}

}  // namespace KorvProject
