#include "services/KorvSystem.h"

#include "core/SoundManager.h"
#include "platform/core/Log.h"
#include "services/AdMediationManager.h"
#include "services/GameServicesManager.h"
#include "services/SecondaryAdManager.h"

namespace KorvProject {

using KorvEngine::Log;

void KorvSystem::UseConfig(ServicesConfig config) {
    _config = std::move(config);
}

void KorvSystem::SetIsEnableMusic(bool value) {
    _isEnableMusic = value;
    if (SoundManager* sound = SoundManager::instance()) sound->SetSoundBG();
}

void KorvSystem::Start() {
    if (!_config) _config = ServicesConfig::Load();
    if (!secondaryAdManager) secondaryAdManager = GetComponent<SecondaryAdManager>();
    StartGamesService();
    StartAdverts();
}

void KorvSystem::StartAdverts() {
    if (!adMediationManager) adMediationManager = GetComponent<AdMediationManager>();
    if (!adMediationManager) {
        Log::Warning("The start-up object has no advert wrapper; the game runs without adverts");
        return;
    }
    adMediationManager->Configure(_config->adverts);
    adMediationManager->Init();
    adMediationManager->ChangeBannerVisibility(true);
}

void KorvSystem::StartGamesService() {
    if (!gameServicesManager) gameServicesManager = GetComponent<GameServicesManager>();
    if (!gameServicesManager) {
        Log::Warning("The start-up object has no games-service wrapper");
        return;
    }
    gameServicesManager->Configure(_config->gamesService);
}

}  // namespace KorvProject
