#include "services/KorvSystem.h"

#include "core/SoundManager.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "services/AdMediationManager.h"
#include "services/AppServicesManager.h"
#include "services/AttributionManager.h"
#include "services/GameServicesManager.h"
#include "services/HttpClient.h"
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
    ApplyNetworkSetting();
    if (!secondaryAdManager) secondaryAdManager = GetComponent<SecondaryAdManager>();
    StartGamesService();
    StartAppServices();
    StartAttribution();
    StartAdverts();
    ConfigureServerClient();
}

void KorvSystem::ConfigureServerClient() {
    if (!httpClient) httpClient = GetComponent<HttpClient>();
    if (httpClient) httpClient->Configure(*_config);
}

void KorvSystem::ApplyNetworkSetting() {
    KorvEngine::Engine* engine = KorvEngine::Engine::Current();
    if (engine == nullptr) return;
    using Reachability = KorvEngine::Device::Reachability;
    Reachability reachability = Reachability::Probe;
    if (_config->network == "reachable") reachability = Reachability::Reachable;
    else if (_config->network == "unreachable") reachability = Reachability::NotReachable;
    engine->device().SetReachabilitySetting(reachability);
}

void KorvSystem::StartAppServices() {
    if (!appServicesManager) appServicesManager = GetComponent<AppServicesManager>();
    if (!appServicesManager) {
        Log::Warning("The start-up object has no app-services start-up; the game runs without app services");
        return;
    }
    appServicesManager->Configure(_config->appServices);
    appServicesManager->Init();
}

void KorvSystem::StartAttribution() {
    if (!attributionManager) attributionManager = GetComponent<AttributionManager>();
    if (!attributionManager) {
        Log::Warning("The start-up object has no install-attribution start-up; installs are not attributed");
        return;
    }
    attributionManager->Configure(_config->attributionKey, _config->app.packageId);
    attributionManager->Init();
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
