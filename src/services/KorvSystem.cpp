/*
 * Brings up the outside services from one set of settings. Start first makes sure _config is
 * filled, since the steps after it read it without a check. Each step then takes its wrapper from
 * the scene's reference or from this object and hands it its part of the settings. A missing
 * wrapper ends only its own step, so the others still start.
 */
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

template <class Wrapper>
Wrapper* KorvSystem::Attached(KorvEngine::Ref<Wrapper>& wrapper, std::string_view missing) {
    // The wrapper found here is stored in the caller's reference, so code that goes through this
    // object's public member reaches it too.
    if (!wrapper) wrapper = GetComponent<Wrapper>();
    if (!wrapper) Log::Warning(missing);
    return wrapper.get();
}

// Must come before Start to have an effect: Start loads the file only when no settings are held,
// and services already configured are not configured again.
void KorvSystem::UseConfig(ServicesConfig config) {
    _config = std::move(config);
}

void KorvSystem::SetIsEnableMusic(bool value) {
    _isEnableMusic = value;
    if (SoundManager* sound = SoundManager::instance()) sound->SetSoundBG();
}

void KorvSystem::Start() {
    if (!_config) _config = ServicesConfig::Load();
    // Applied before the services start, so they meet the device's network setting already in
    // place.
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
    // Any other word, "probe" included, leaves the device probing.
    Reachability reachability = Reachability::Probe;
    if (_config->network == "reachable") reachability = Reachability::Reachable;
    else if (_config->network == "unreachable") reachability = Reachability::NotReachable;
    engine->device().SetReachabilitySetting(reachability);
}

void KorvSystem::StartAppServices() {
    AppServicesManager* manager = Attached(
        appServicesManager, "The start-up object has no app-services start-up; the game runs without app services");
    if (manager == nullptr) return;
    manager->Configure(_config->appServices);
    manager->Init();
}

void KorvSystem::StartAttribution() {
    AttributionManager* manager = Attached(
        attributionManager, "The start-up object has no install-attribution start-up; installs are not attributed");
    if (manager == nullptr) return;
    manager->Configure(_config->attributionKey, _config->app.packageId);
    manager->Init();
}

void KorvSystem::StartAdverts() {
    AdMediationManager* manager =
        Attached(adMediationManager, "The start-up object has no advert wrapper; the game runs without adverts");
    if (manager == nullptr) return;
    manager->Configure(_config->adverts);
    manager->Init();
    manager->ChangeBannerVisibility(true);
}

void KorvSystem::StartGamesService() {
    GameServicesManager* manager = Attached(gameServicesManager, "The start-up object has no games-service wrapper");
    if (manager == nullptr) return;
    // Only the settings are handed over; unlike the adverts, this wrapper is not initialised here.
    manager->Configure(_config->gamesService);
}

}  // namespace KorvProject
