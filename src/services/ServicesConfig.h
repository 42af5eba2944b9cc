#pragma once

#include "core/KorvEnums.h"
#include "platform/device/HouseAdvertSource.h"
#include "services/SecretText.h"

#include <array>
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

// The settings of the outside services, read at start-up. Secrets come from the environment
// (KORV_AD_SDK_KEY, KORV_ATTRIBUTION_KEY) or from $XDG_CONFIG_HOME/korv/services.json
// (default ~/.config/korv/services.json), never from the game's data, and never into the log.
// A missing file keeps the defaults silently; a malformed file or value keeps the default of
// what is wrong with one error line that never shows a secret.
struct ServicesConfig {
    AdvertSettings adverts;
    GamesServiceSettings gamesService;
    SecretText attributionKey;  // 22 letters and digits; empty: none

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
};

}  // namespace KorvProject
