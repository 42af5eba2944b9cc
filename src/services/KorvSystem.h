#pragma once

#include "platform/scene/Ref.h"
#include "platform/scene/SceneSingleton.h"
#include "services/ServicesConfig.h"

#include <optional>
#include <string_view>

namespace KorvProject {

class AdMediationManager;
class AppServicesManager;
class AttributionManager;
class GameServicesManager;
class HttpClient;
class SecondaryAdManager;

// The start-up object of the outside services: holds the service wrappers, through which every
// caller reaches them, and starts them when it starts: the device's network setting, the
// games service's settings, then the app services, the install attribution, the adverts and
// the banner, in that order. None of them is waited for.
class KorvSystem : public KorvEngine::SceneSingleton<KorvSystem> {
public:
    // Uses these settings at start instead of reading the user's services file (tests).
    void UseConfig(ServicesConfig config);
    // The music switch of this object.
    bool isEnableMusic() const { return _isEnableMusic; }
    // Sets the music switch and lets the sound service apply the music setting.
    void SetIsEnableMusic(bool value);
    // The settings the services were started with (empty before start).
    const std::optional<ServicesConfig>& config() const { return _config; }

    // The advert wrapper (set in the scene).
    KorvEngine::Ref<AdMediationManager> adMediationManager;
    // The second advert wrapper, an empty shell (set in the scene, else the one on this object).
    KorvEngine::Ref<SecondaryAdManager> secondaryAdManager;
    // The games-service wrapper (set in the scene).
    KorvEngine::Ref<GameServicesManager> gameServicesManager;
    // The app-services start-up (set in the scene).
    KorvEngine::Ref<AppServicesManager> appServicesManager;
    // The install-attribution start-up (set in the scene).
    KorvEngine::Ref<AttributionManager> attributionManager;
    // The client of the game's own JSON server (set in the scene; given its servers at start).
    KorvEngine::Ref<HttpClient> httpClient;
    // The sound-effects switch of this object (the game follows the profile's switch).
    bool isEnableSound = true;

protected:
    void Start() override;

private:
    void ApplyNetworkSetting();
    void StartGamesService();
    void StartAppServices();
    void StartAttribution();
    void StartAdverts();
    void ConfigureServerClient();
    // The wrapper in `wrapper`, taken from this object when the scene set none; null, after
    // logging `missing` as a warning, when this object has none either.
    template <class Wrapper>
    Wrapper* Attached(KorvEngine::Ref<Wrapper>& wrapper, std::string_view missing);

    std::optional<ServicesConfig> _config;
    bool _isEnableMusic = true;
};

}  // namespace KorvProject
