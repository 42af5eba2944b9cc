#pragma once

#include "core/KorvEnums.h"
#include "platform/device/HouseAdvertSource.h"
#include "platform/device/LocationService.h"
#include "platform/net/HttpService.h"
#include "services/SecretText.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace KorvProject {

// The settings of the advert wrapper.
struct AdvertSettings {
    std::string interstitialAdUnitId = "0a1b2c3d4e5f6071";  // 16 lowercase hexadecimal digits
    std::string rewardedAdUnitId = "1b2c3d4e5f60718a";
    std::string bannerAdUnitId = "2c3d4e5f60718a9b";
    SecretText sdkKey;                        // 86 characters of A-Z a-z 0-9 - _; empty: none
    KorvEngine::HouseAdvertSettings house;    // the desktop advert simulator
};

// The settings of the games-service wrapper.
struct GamesServiceSettings {
    std::string leaderboardId = "korv_best_score";
    // One achievement per cup level, indexed by LevelCup (FirstStart … GoldCup).
    std::array<std::string, static_cast<size_t>(LevelCup::Count)> achievementIds = {
        "korv_first_start", "korv_steel_cup", "korv_bronze_cup", "korv_silver_cup", "korv_gold_cup"};
};

// How the desktop stands in for the device's location service: the service's own settings
// (mode off, fixed or unavailable, the fixed position, the seconds it takes to start).
using LocationSettings = KorvEngine::LocationServiceSettings;

// How HTTP requests are made: their time limits, the largest answer taken and the certificates
// that HTTPS answers are checked against.
struct HttpSettings {
    float connectTimeoutSeconds = 10.0f;  // a server that does not answer the connection
    float requestTimeoutSeconds = 30.0f;  // the whole request, answer included
    int64_t maxAnswerBytes = 1024 * 1024; // a longer answer fails the request
    std::string caFile;                   // certificates file; "" for the system's

    // A GET of the address under these limits.
    KorvEngine::HttpRequest Request(std::string url) const;
};

// The reverse-geocoding web service that turns a position into a country.
struct GeocodingSettings {
    std::string scheme = "https";              // "https" or "http" (http only without a key)
    std::string host = "maps.googleapis.com";
    std::string port;                          // "" for the scheme's own
    SecretText key;                            // sent with the request when given; never logged
};

// Where the game's own JSON server stands.
struct ServerSettings {
    std::string scheme = "http";  // "http" or "https"
    std::string host = "localhost";
    std::string port = "8080";    // decimal digits
};

// The stand-in for the app-services start-up check of the device.
struct AppServicesSettings {
    // The answer of the device's dependency check: "Available" or a reason it is not.
    std::string dependencyStatus = "Available";
};

// What the game says about itself to the stores and to install attribution.
struct AppIdentity {
    std::string packageId = "org.korv.soccer";
    // The store's page of the game; "{packageId}" is replaced by the package identifier.
    std::string storeLink = "https://play.google.com/store/apps/details?id={packageId}";

    // The store link with the package identifier filled in.
    std::string StoreLink() const;
};

// The settings of the outside services, read at start-up. Secrets come from the environment
// (KORV_AD_SDK_KEY, KORV_ATTRIBUTION_KEY, KORV_GEOCODING_KEY) or from $XDG_CONFIG_HOME/korv/services.json
// (default ~/.config/korv/services.json), never from the game's data, and never into the log.
// A missing file keeps the defaults silently; a malformed file or value keeps the default of
// what is wrong with one error line that never shows a secret.
struct ServicesConfig {
    AdvertSettings adverts;
    GamesServiceSettings gamesService;
    SecretText attributionKey;  // 22 letters and digits; empty: none
    AppIdentity app;
    AppServicesSettings appServices;
    LocationSettings location;
    GeocodingSettings geocoding;
    HttpSettings http;
    ServerSettings productionServer;
    ServerSettings developmentServer;
    // How network reachability is answered: "probe" the interfaces, or fixed "reachable" /
    // "unreachable" (for tests and offline play).
    std::string network = "probe";

    // Looks up one environment variable (nullopt when it is not set).
    using Environment = std::function<std::optional<std::string>(std::string_view name)>;

    // The settings of this run: the process environment and the user's services file.
    static ServicesConfig Load();
    // The settings from the given file and environment (tests pass their own).
    static ServicesConfig Load(const std::filesystem::path& file, const Environment& environment);
    // Where the services file of this user is looked for.
    static std::filesystem::path DefaultFile(const Environment& environment);
    // Whether a text is a well-formed advert SDK key.
    static bool IsValidSdkKey(std::string_view key);
    // Whether a text is a well-formed ad unit identifier.
    static bool IsValidAdUnitId(std::string_view id);
    // Whether a text is a well-formed attribution key.
    static bool IsValidAttributionKey(std::string_view key);
    // Whether a text is a well-formed geocoding key (8…128 of A-Z a-z 0-9 - _).
    static bool IsValidGeocodingKey(std::string_view key);
};

}  // namespace KorvProject
