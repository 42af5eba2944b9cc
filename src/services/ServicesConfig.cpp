/*
 * Builds the settings of the services in three layers: the defaults in the structs, then the JSON
 * services file, then secrets from environment variables. Load reads the file into one JSON
 * object, Section picks out a part of it, and the Read functions check one value each and write it
 * over the default. A missing key is passed over silently, and a malformed one costs one log line
 * and leaves the earlier value, so one bad entry never spoils the rest. The remaining methods find
 * the file, check keys and turn settings into a request or a link.
 */
#include "services/ServicesConfig.h"

#include "platform/core/Log.h"

#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <sstream>

namespace KorvProject {

namespace {

using Json = nlohmann::json;
using KorvEngine::Log;

// These lengths are exact: a key or id one character shorter or longer is refused.
constexpr size_t kSdkKeyLength = 86;
constexpr size_t kAdUnitIdLength = 16;
constexpr size_t kAttributionKeyLength = 22;

// The ranges are written out so that the result does not depend on the locale and a negative char
// is simply refused.
bool IsLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool IsLowerHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// Reads the services file into a JSON object; nullopt (with one error line that shows none of
// the file's text, which holds secrets) when it exists but cannot be used.
std::optional<Json> ReadServicesFile(const std::filesystem::path& file) {
    std::error_code error;
    // No path or no file is a normal case: the empty object makes each section empty, so the
    // defaults stay without a log line.
    if (file.empty() || !std::filesystem::exists(file, error)) return Json::object();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("The services settings {} cannot be read; the default settings are used", file.string());
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, bad text gives a discarded value instead of a throw. An existing but
    // empty file also ends here, as it is not valid JSON.
    Json parsed = Json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Log::Error("The services settings {} are not a valid JSON object; the default settings are used",
                   file.string());
        return std::nullopt;
    }
    return parsed;
}

// The object under a key, or an empty object (with an error line when the key holds something else).
const Json& Section(const Json& parent, const char* key, const char* where) {
    // Static because the function returns a reference, which must outlive the call. The other
    // return value points into parent, so the parsed root has to live as long as its sections are
    // read.
    static const Json empty = Json::object();
    const auto found = parent.find(key);
    if (found == parent.end()) return empty;
    if (!found->is_object()) {
        Log::Error("Services settings: \"{}{}\" is not an object; its defaults are used", where, key);
        return empty;
    }
    return *found;
}

// The text in `into` on entry is the default: it stays when the key is missing or malformed, and
// it is printed in the error line, so secrets go through ReadSecret instead. A null `valid`
// accepts every string.
void ReadText(const Json& section, const char* key, const char* where, bool (*valid)(std::string_view),
              std::string& into) {
    const auto found = section.find(key);
    if (found == section.end()) return;
    // The type is tested first because get_ref throws when the value is not a string.
    if (!found->is_string() || (valid != nullptr && !valid(found->get_ref<const std::string&>()))) {
        Log::Error("Services settings: \"{}{}\" is malformed; the default \"{}\" is used", where, key, into);
        return;
    }
    into = found->get<std::string>();
}

// A secret is never shown, not even when it is malformed.
void ReadSecret(const Json& section, const char* key, const char* where, bool (*valid)(std::string_view),
                SecretText& into) {
    const auto found = section.find(key);
    if (found == section.end()) return;
    // Unlike in ReadText, `valid` is called without a null check, so a validator must be given.
    if (!found->is_string() || !valid(found->get_ref<const std::string&>())) {
        Log::Error("Services settings: the secret \"{}{}\" is malformed and is not used", where, key);
        return;
    }
    into = SecretText(found->get<std::string>());
}

// An unset or empty variable leaves `into` alone, and so does a malformed one, which means that a
// valid secret from the file stays in use.
void ReadSecretFromEnvironment(const ServicesConfig::Environment& environment, const char* name,
                               bool (*valid)(std::string_view), SecretText& into) {
    if (!environment) return;
    std::optional<std::string> value = environment(name);
    if (!value || value->empty()) return;
    if (!valid(*value)) {
        Log::Error("The secret in the environment variable {} is malformed and is not used", name);
        return;
    }
    into = SecretText(std::move(*value));
}

void ReadNumber(const Json& section, const char* key, const char* where, float min, float max, float& into) {
    const auto found = section.find(key);
    if (found == section.end()) return;
    // The number is compared as a double, before it is narrowed to float. A fillRate of 1.5 is
    // refused rather than clamped, and the default stays.
    if (!found->is_number() || found->get<double>() < min || found->get<double>() > max) {
        Log::Error("Services settings: \"{}{}\" must be a number from {} to {}; the default {} is used", where, key,
                   min, max, into);
        return;
    }
    into = found->get<float>();
}

void ReadFlag(const Json& section, const char* key, const char* where, bool& into) {
    const auto found = section.find(key);
    if (found == section.end()) return;
    // Only the JSON words true and false count; 1 or "true" in quotes is refused.
    if (!found->is_boolean()) {
        Log::Error("Services settings: \"{}{}\" must be true or false; the default is used", where, key);
        return;
    }
    into = found->get<bool>();
}

void ReadSeed(const Json& section, const char* key, const char* where, uint64_t& into) {
    const auto found = section.find(key);
    if (found == section.end()) return;
    // The parser marks a whole number as unsigned only when it has no minus sign and fits 64 bits,
    // so -1, 1.0 and larger numbers are refused.
    if (!found->is_number_unsigned()) {
        Log::Error("Services settings: \"{}{}\" must be a whole number of 0 or more; the default is used", where, key);
        return;
    }
    into = found->get<uint64_t>();
}

void ReadHouseAdverts(const Json& section, KorvEngine::HouseAdvertSettings& house) {
    const char* where = "adverts.house.";
    constexpr float kLongWait = 3600.0f;
    ReadNumber(section, "fillRate", where, 0.0f, 1.0f, house.fillRate);
    ReadNumber(section, "initializeSeconds", where, 0.0f, kLongWait, house.initializeSeconds);
    ReadNumber(section, "loadSeconds", where, 0.0f, kLongWait, house.loadSeconds);
    ReadNumber(section, "displaySeconds", where, 0.0f, kLongWait, house.displaySeconds);
    ReadFlag(section, "watchToEnd", where, house.watchToEnd);
    ReadFlag(section, "failDisplay", where, house.failDisplay);
    ReadNumber(section, "bannerHeight", where, 0.0f, 1000.0f, house.bannerHeight);
    ReadSeed(section, "seed", where, house.seed);
}

void ReadAdverts(const Json& section, AdvertSettings& adverts) {
    const char* where = "adverts.";
    ReadText(section, "interstitialAdUnitId", where, &ServicesConfig::IsValidAdUnitId, adverts.interstitialAdUnitId);
    ReadText(section, "rewardedAdUnitId", where, &ServicesConfig::IsValidAdUnitId, adverts.rewardedAdUnitId);
    ReadText(section, "bannerAdUnitId", where, &ServicesConfig::IsValidAdUnitId, adverts.bannerAdUnitId);
    ReadSecret(section, "sdkKey", where, &ServicesConfig::IsValidSdkKey, adverts.sdkKey);
    // The nested section gets the prefix "adverts.", so an error line names the full path of the
    // key, such as "adverts.house".
    ReadHouseAdverts(Section(section, "house", where), adverts.house);
}

// Makes ReadText refuse "", so an empty entry in the file cannot replace a default.
bool IsNonEmpty(std::string_view text) {
    return !text.empty();
}

void ReadGamesService(const Json& section, GamesServiceSettings& games) {
    ReadText(section, "leaderboardId", "gamesService.", &IsNonEmpty, games.leaderboardId);
    const Json& achievements = Section(section, "achievements", "gamesService.");
    for (LevelCup level : AllValues<LevelCup>()) {
        // Count is no level, so it must become neither a key in the file nor an index into
        // achievementIds.
        if (level == LevelCup::Count) continue;
        // A named string keeps the characters behind key.c_str() alive during the call below.
        const std::string key(ToString(level));
        ReadText(achievements, key.c_str(), "gamesService.achievements.", &IsNonEmpty,
                 games.achievementIds[static_cast<size_t>(level)]);
    }
}

// A text that must be one of a few words.
void ReadChoice(const Json& section, const char* key, const char* where, std::initializer_list<const char*> words,
                std::string& into) {
    const auto found = section.find(key);
    if (found == section.end()) return;
    // The string test comes first because get_ref throws on other types. The comparison is exact,
    // so "HTTP" does not match "http".
    const bool known = found->is_string() && std::any_of(words.begin(), words.end(), [&](const char* word) {
                           return found->get_ref<const std::string&>() == word;
                       });
    if (!known) {
        Log::Error("Services settings: \"{}{}\" must be one of {}; the default \"{}\" is used", where, key,
                   fmt::join(words, ", "), into);
        return;
    }
    into = found->get<std::string>();
}

// Accepts a bare host only: a scheme, a port or a path brings in ':' or '/', which are refused.
bool IsHostName(std::string_view host) {
    return !host.empty() && host.size() <= 253 && std::all_of(host.begin(), host.end(), [](char c) {
        return IsLetterOrDigit(c) || c == '.' || c == '-';
    });
}

bool IsPort(std::string_view port) {
    if (port.empty() || port.size() > 5 || !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return false;
    }
    // The checks above leave one to five digits, so stoi cannot throw and the number is at most
    // 99999. "0" and "65536" fail the range; "00080" passes as 80, though the setting keeps its
    // text as written.
    const int number = std::stoi(std::string(port));
    return number >= 1 && number <= 65535;
}

// Lets the geocoding port be left empty; the game's own servers use IsPort and need a number.
bool IsPortOrEmpty(std::string_view port) {
    return port.empty() || IsPort(port);
}

bool IsPackageId(std::string_view id) {
    return !id.empty() && id.size() <= 200 &&
           std::all_of(id.begin(), id.end(), [](char c) { return IsLetterOrDigit(c) || c == '.' || c == '_'; });
}

// Only the lower-case prefix is checked, so the braces of the placeholder that StoreLink() fills
// in can follow.
bool IsWebLink(std::string_view link) {
    return link.starts_with("https://") || link.starts_with("http://");
}

void ReadLocation(const Json& section, LocationSettings& location) {
    const char* where = "location.";
    // The current mode is turned into its word so that ReadChoice can keep it and print it as the
    // default. If it is Fixed and the file holds an unknown word, `mode` stays "fixed" and maps
    // back to Fixed below. A new mode needs its word in both mappings and in the list.
    std::string mode = location.mode == LocationSettings::Mode::Fixed         ? "fixed"
                       : location.mode == LocationSettings::Mode::Unavailable ? "unavailable"
                                                                               : "off";
    ReadChoice(section, "mode", where, {"off", "fixed", "unavailable"}, mode);
    location.mode = mode == "fixed"         ? LocationSettings::Mode::Fixed
                    : mode == "unavailable" ? LocationSettings::Mode::Unavailable
                                            : LocationSettings::Mode::Off;
    ReadNumber(section, "latitude", where, -90.0f, 90.0f, location.latitude);
    ReadNumber(section, "longitude", where, -180.0f, 180.0f, location.longitude);
    ReadNumber(section, "startSeconds", where, 0.0f, 3600.0f, location.startSeconds);
}

void ReadHttp(const Json& section, HttpSettings& http) {
    const char* where = "http.";
    ReadNumber(section, "connectTimeoutSeconds", where, 0.1f, 600.0f, http.connectTimeoutSeconds);
    ReadNumber(section, "requestTimeoutSeconds", where, 0.1f, 3600.0f, http.requestTimeoutSeconds);
    // ReadNumber writes a float, so the byte count passes through one; the cast back drops a
    // fraction, and 1000.9 becomes 1000.
    float maxAnswerBytes = static_cast<float>(http.maxAnswerBytes);
    ReadNumber(section, "maxAnswerBytes", where, 1.0f, 64.0f * 1024.0f * 1024.0f, maxAnswerBytes);
    http.maxAnswerBytes = static_cast<int64_t>(maxAnswerBytes);
    // No validator is given, so any string is taken as the path, an empty one included.
    ReadText(section, "caFile", where, nullptr, http.caFile);
}

void ReadGeocoding(const Json& section, GeocodingSettings& geocoding) {
    const char* where = "geocoding.";
    ReadChoice(section, "scheme", where, {"https", "http"}, geocoding.scheme);
    ReadText(section, "host", where, &IsHostName, geocoding.host);
    ReadText(section, "port", where, &IsPortOrEmpty, geocoding.port);
    ReadSecret(section, "key", where, &ServicesConfig::IsValidGeocodingKey, geocoding.key);
}

// `where` must end with a dot, because the error lines put the key directly after it. The order of
// the scheme words shows only in the error line; the default is what `server` already holds.
void ReadServer(const Json& section, const char* where, ServerSettings& server) {
    ReadChoice(section, "scheme", where, {"http", "https"}, server.scheme);
    ReadText(section, "host", where, &IsHostName, server.host);
    ReadText(section, "port", where, &IsPort, server.port);
}

void ReadApp(const Json& section, AppIdentity& app) {
    ReadText(section, "packageId", "app.", &IsPackageId, app.packageId);
    ReadText(section, "storeLink", "app.", &IsWebLink, app.storeLink);
}

std::optional<std::string> ProcessEnvironment(std::string_view name) {
    // The name is copied because getenv needs a terminating zero, which a string_view does not
    // promise. The value is copied too, as later changes to the environment may overwrite getenv's
    // text.
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

}  // namespace

ServicesConfig ServicesConfig::Load() {
    return Load(DefaultFile(&ProcessEnvironment), &ProcessEnvironment);
}

ServicesConfig ServicesConfig::Load(const std::filesystem::path& file, const Environment& environment) {
    ServicesConfig config;
    // When the file is unusable this whole block is skipped, but the environment below is still
    // read.
    if (std::optional<Json> root = ReadServicesFile(file)) {
        ReadAdverts(Section(*root, "adverts", ""), config.adverts);
        ReadGamesService(Section(*root, "gamesService", ""), config.gamesService);
        // The attribution key and "network" stand at the top level of the file, hence their empty
        // prefix.
        ReadSecret(*root, "attributionKey", "", &IsValidAttributionKey, config.attributionKey);
        ReadApp(Section(*root, "app", ""), config.app);
        ReadText(Section(*root, "appServices", ""), "dependencyStatus", "appServices.", &IsNonEmpty,
                 config.appServices.dependencyStatus);
        ReadLocation(Section(*root, "location", ""), config.location);
        ReadGeocoding(Section(*root, "geocoding", ""), config.geocoding);
        ReadHttp(Section(*root, "http", ""), config.http);
        ReadServer(Section(*root, "productionServer", ""), "productionServer.", config.productionServer);
        ReadServer(Section(*root, "developmentServer", ""), "developmentServer.", config.developmentServer);
        ReadChoice(*root, "network", "", {"probe", "reachable", "unreachable"}, config.network);
    }
    // Read after the file, so that a valid variable replaces the secret found there.
    ReadSecretFromEnvironment(environment, "KORV_AD_SDK_KEY", &IsValidSdkKey, config.adverts.sdkKey);
    ReadSecretFromEnvironment(environment, "KORV_ATTRIBUTION_KEY", &IsValidAttributionKey, config.attributionKey);
    ReadSecretFromEnvironment(environment, "KORV_GEOCODING_KEY", &IsValidGeocodingKey, config.geocoding.key);
    return config;
}

// XDG_CONFIG_HOME goes before HOME, and an empty variable counts as unset. "/x" in the first gives
// "/x/korv/services.json"; otherwise "/h" in HOME gives "/h/.config/korv/services.json". With
// neither, the empty path makes Load keep the defaults without an error line.
std::filesystem::path ServicesConfig::DefaultFile(const Environment& environment) {
    const std::filesystem::path name = std::filesystem::path("korv") / "services.json";
    if (!environment) return {};
    if (std::optional<std::string> configHome = environment("XDG_CONFIG_HOME"); configHome && !configHome->empty()) {
        return std::filesystem::path(*configHome) / name;
    }
    if (std::optional<std::string> home = environment("HOME"); home && !home->empty()) {
        return std::filesystem::path(*home) / ".config" / name;
    }
    return {};
}

bool ServicesConfig::IsValidSdkKey(std::string_view key) {
    return key.size() == kSdkKeyLength &&
           std::all_of(key.begin(), key.end(), [](char c) { return IsLetterOrDigit(c) || c == '-' || c == '_'; });
}

bool ServicesConfig::IsValidAdUnitId(std::string_view id) {
    return id.size() == kAdUnitIdLength && std::all_of(id.begin(), id.end(), IsLowerHexDigit);
}

// Stricter in its characters than the other two keys: '-' and '_' are refused here.
bool ServicesConfig::IsValidAttributionKey(std::string_view key) {
    return key.size() == kAttributionKeyLength && std::all_of(key.begin(), key.end(), IsLetterOrDigit);
}

// Takes a range of lengths, both ends included, where the other keys need an exact one.
bool ServicesConfig::IsValidGeocodingKey(std::string_view key) {
    return key.size() >= 8 && key.size() <= 128 &&
           std::all_of(key.begin(), key.end(), [](char c) { return IsLetterOrDigit(c) || c == '-' || c == '_'; });
}

// Gives each request its own copy of the limits, so changing the settings later does not touch a
// request already made. Method, headers and body are left for the caller to fill in.
KorvEngine::HttpRequest HttpSettings::Request(std::string url) const {
    KorvEngine::HttpRequest request;
    request.url = std::move(url);
    request.connectTimeoutSeconds = connectTimeoutSeconds;
    request.timeoutSeconds = requestTimeoutSeconds;
    request.maxAnswerBytes = maxAnswerBytes;
    request.caFile = caFile;
    return request;
}

std::string AppIdentity::StoreLink() const {
    constexpr std::string_view kPlaceholder = "{packageId}";
    std::string link = storeLink;
    // Only the first placeholder is replaced: "id={packageId}" with the package "a.b" becomes
    // "id=a.b". A link without one is returned unchanged.
    const size_t at = link.find(kPlaceholder);
    if (at != std::string::npos) link.replace(at, kPlaceholder.size(), packageId);
    return link;
}

}  // namespace KorvProject
