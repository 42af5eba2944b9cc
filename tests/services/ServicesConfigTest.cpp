/*
 * Pins down how the service settings are read from a JSON file and an environment lookup, and what
 * remains when either is bad. The loading tests share a fixture that can write a file into a
 * temporary folder and holds a map used as the environment; the loader runs on both. Good input
 * must load without a log line, while bad input must leave the default in place and give one error
 * line naming the setting. The last test loads nothing and checks only where the user's file is
 * looked for.
 */
#include "services/ServicesConfig.h"

#include "platform/core/Log.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

using namespace KorvEngine;
using KorvProject::ServicesConfig;

namespace {

// An 86-character key of the allowed characters.
std::string AdvertKey() {
    std::string key;
    // Eight full rounds of the ten characters plus the first six make 86, so the key ends in
    // "Qw7-eR" and holds both a dash and an underscore.
    for (int i = 0; i < 86; ++i) key += "Qw7-eR2_tY"[i % 10];
    return key;
}

// A services file in a temporary folder and a made-up environment.
struct ServicesConfigTest : ::testing::Test {
    void SetUp() override { Log::SetConsoleEnabled(false); }
    void TearDown() override { Log::SetConsoleEnabled(true); }

    // Each call replaces the whole file, since an output stream truncates by default. The
    // temporary stream is closed at the end of the statement, so a Load that follows sees the full
    // text.
    void Write(const std::string& text) {
        std::ofstream(file) << text;
    }
    // The lookup tells an unset name (no value) from one set to an empty string. Reading the map
    // instead of the real environment keeps results independent of the machine the tests run on.
    ServicesConfig Load() {
        return ServicesConfig::Load(file, [this](std::string_view name) -> std::optional<std::string> {
            const auto found = environment.find(std::string(name));
            if (found == environment.end()) return std::nullopt;
            return found->second;
        });
    }
    static bool AnyLineContains(const LogCapture& log, const std::string& text) {
        for (const LogLine& line : log.Lines()) {
            if (line.text.find(text) != std::string::npos) return true;
        }
        return false;
    }

    KorvTest::TempDir dir;
    std::filesystem::path file = dir / "services.json";
    std::map<std::string, std::string> environment;
};

// Nothing is written here, and a missing file counts as normal, not as an error. The default
// advert unit ids must themselves pass IsValidAdUnitId, so changing one to a malformed id fails
// this test.
TEST_F(ServicesConfigTest, NoFileKeepsTheDefaultsSilently) {
    LogCapture log;
    const ServicesConfig config = Load();
    const ServicesConfig defaults;
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(config.adverts.sdkKey.empty());
    EXPECT_EQ(config.adverts.interstitialAdUnitId, defaults.adverts.interstitialAdUnitId);
    EXPECT_FLOAT_EQ(config.adverts.house.fillRate, 0.0f);
    EXPECT_TRUE(ServicesConfig::IsValidAdUnitId(config.adverts.interstitialAdUnitId));
    EXPECT_TRUE(ServicesConfig::IsValidAdUnitId(config.adverts.rewardedAdUnitId));
    EXPECT_TRUE(ServicesConfig::IsValidAdUnitId(config.adverts.bannerAdUnitId));
}

TEST_F(ServicesConfigTest, ReadsEverySettingOfTheFile) {
    Write(R"({
        "adverts": {
            "sdkKey": ")" + AdvertKey() + R"(",
            "interstitialAdUnitId": "00112233445566aa",
            "rewardedAdUnitId": "ffeeddccbbaa9988",
            "bannerAdUnitId": "0123456789abcdef",
            "house": {"fillRate": 0.25, "initializeSeconds": 0, "loadSeconds": 2.5, "displaySeconds": 4,
                      "watchToEnd": false, "failDisplay": true, "bannerHeight": 60, "seed": 7}
        },
        "gamesService": {"leaderboardId": "best", "achievements": {"GoldCup": "gold", "SteelCup": "steel"}},
        "attributionKey": "abcDEF0123456789ghiJKL"
    })");
    LogCapture log;
    const ServicesConfig config = Load();
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(config.adverts.sdkKey.Reveal(), AdvertKey());
    EXPECT_EQ(config.adverts.interstitialAdUnitId, "00112233445566aa");
    EXPECT_EQ(config.adverts.rewardedAdUnitId, "ffeeddccbbaa9988");
    EXPECT_EQ(config.adverts.bannerAdUnitId, "0123456789abcdef");
    EXPECT_FLOAT_EQ(config.adverts.house.fillRate, 0.25f);
    // Zero is accepted here, unlike the request timeout of the http section, where zero is an
    // error.
    EXPECT_FLOAT_EQ(config.adverts.house.initializeSeconds, 0.0f);
    EXPECT_FLOAT_EQ(config.adverts.house.loadSeconds, 2.5f);
    EXPECT_FLOAT_EQ(config.adverts.house.displaySeconds, 4.0f);
    EXPECT_FALSE(config.adverts.house.watchToEnd);
    EXPECT_TRUE(config.adverts.house.failDisplay);
    EXPECT_FLOAT_EQ(config.adverts.house.bannerHeight, 60.0f);
    EXPECT_EQ(config.adverts.house.seed, 7u);
    EXPECT_EQ(config.gamesService.leaderboardId, "best");
    EXPECT_EQ(config.gamesService.achievementIds[static_cast<size_t>(KorvProject::LevelCup::GoldCup)], "gold");
    EXPECT_EQ(config.gamesService.achievementIds[static_cast<size_t>(KorvProject::LevelCup::SteelCup)], "steel");
    // The file names no bronze cup, so its id must still be the default: achievements are merged
    // entry by entry, not replaced as a whole.
    EXPECT_EQ(config.gamesService.achievementIds[static_cast<size_t>(KorvProject::LevelCup::BronzeCup)],
              ServicesConfig{}.gamesService.achievementIds[static_cast<size_t>(KorvProject::LevelCup::BronzeCup)]);
    EXPECT_EQ(config.attributionKey.Reveal(), "abcDEF0123456789ghiJKL");
}

// Changing the first character from 'Q' to 'Z' keeps the other key well formed, so both sources
// offer a valid key and only precedence decides the result.
TEST_F(ServicesConfigTest, TheEnvironmentKeyWinsOverTheFile) {
    std::string other = AdvertKey();
    other[0] = 'Z';
    Write(R"({"adverts": {"sdkKey": ")" + AdvertKey() + R"("}})");
    environment["KORV_AD_SDK_KEY"] = other;
    EXPECT_EQ(Load().adverts.sdkKey.Reveal(), other);
}

// Whatever is wrong, one error line says what, the default stays, and no secret reaches the log.
TEST_F(ServicesConfigTest, MalformedSettingsKeepTheirDefaultWithOneErrorLineAndNeverShowASecret) {
    const std::string key = AdvertKey();
    // One character less gives 85, just below the required length. Adding "!" in a case below
    // brings it back to 86, so there only the character can be at fault.
    const std::string shortKey = key.substr(0, 85);
    // errorNames is the text the one error line has to contain: the dotted path of the setting,
    // the name of the environment variable, or the phrase for a file that is not an object.
    struct Case {
        const char* name;
        std::string fileText;
        std::string envKey;
        const char* errorNames;
    };
    const Case cases[] = {
        {"not JSON", R"({"adverts": {"sdkKey": ")" + key + R"(", })", "", "not a valid JSON object"},
        {"not an object", "[1, 2]", "", "not a valid JSON object"},
        {"key too short", R"({"adverts": {"sdkKey": ")" + shortKey + R"("}})", "", "adverts.sdkKey"},
        {"key with a bad character", R"({"adverts": {"sdkKey": ")" + shortKey + R"(!"}})", "", "adverts.sdkKey"},
        {"environment key too short", "{}", shortKey, "KORV_AD_SDK_KEY"},
        {"ad unit in capitals", R"({"adverts": {"bannerAdUnitId": "0123456789ABCDEF"}})", "", "adverts.bannerAdUnitId"},
        {"fill rate above 1", R"({"adverts": {"house": {"fillRate": 2}}})", "", "adverts.house.fillRate"},
        {"house not an object", R"({"adverts": {"house": 3}})", "", "adverts.house"},
        {"flag as text", R"({"adverts": {"house": {"watchToEnd": "yes"}}})", "", "adverts.house.watchToEnd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(c.fileText);
        environment.clear();
        // An empty envKey means that the variable is not set at all, rather than set to nothing.
        if (!c.envKey.empty()) environment["KORV_AD_SDK_KEY"] = c.envKey;

        LogCapture log;
        const ServicesConfig config = Load();
        const ServicesConfig defaults;
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_EQ(log.CountContaining(LogLevel::Error, c.errorNames), 1) << log.Lines()[0].text;
        // Searching for the first 12 characters, "Qw7-eR2_tYQw", also catches a message that
        // prints only the start of a key. The full and the short key both begin with them, so one
        // check serves all cases.
        EXPECT_FALSE(AnyLineContains(log, shortKey.substr(0, 12)));
        EXPECT_TRUE(config.adverts.sdkKey.empty());
        EXPECT_EQ(config.adverts.bannerAdUnitId, defaults.adverts.bannerAdUnitId);
        EXPECT_FLOAT_EQ(config.adverts.house.fillRate, defaults.adverts.house.fillRate);
        EXPECT_EQ(config.adverts.house.watchToEnd, defaults.adverts.house.watchToEnd);
    }
}

TEST_F(ServicesConfigTest, ReadsTheLocationNetworkAndServerSettings) {
    Write(R"({
        "app": {"packageId": "org.example.korv", "storeLink": "https://store.test/app?id={packageId}&x=1"},
        "appServices": {"dependencyStatus": "UnavailableMissing"},
        "location": {"mode": "fixed", "latitude": 59.3293, "longitude": 18.0686, "startSeconds": 2},
        "geocoding": {"scheme": "http", "host": "127.0.0.1", "port": "8081", "key": "abc_DEF-123456"},
        "http": {"connectTimeoutSeconds": 2, "requestTimeoutSeconds": 5, "maxAnswerBytes": 4096, "caFile": "/tmp/ca.pem"},
        "productionServer": {"scheme": "https", "host": "api.korv.test", "port": "443"},
        "developmentServer": {"host": "localhost", "port": "9000"},
        "network": "unreachable"
    })");
    LogCapture log;
    const ServicesConfig config = Load();
    EXPECT_TRUE(log.Lines().empty());
    // The {packageId} placeholder is filled in from the same section, and the rest of the link,
    // including "&x=1", stays as written.
    EXPECT_EQ(config.app.StoreLink(), "https://store.test/app?id=org.example.korv&x=1");
    EXPECT_EQ(config.appServices.dependencyStatus, "UnavailableMissing");
    EXPECT_EQ(config.location.mode, KorvProject::LocationSettings::Mode::Fixed);
    EXPECT_FLOAT_EQ(config.location.latitude, 59.3293f);
    EXPECT_FLOAT_EQ(config.location.longitude, 18.0686f);
    EXPECT_FLOAT_EQ(config.location.startSeconds, 2.0f);
    EXPECT_EQ(config.geocoding.scheme, "http");
    EXPECT_EQ(config.geocoding.host, "127.0.0.1");
    EXPECT_EQ(config.geocoding.port, "8081");
    EXPECT_EQ(config.geocoding.key.Reveal(), "abc_DEF-123456");
    EXPECT_FLOAT_EQ(config.http.connectTimeoutSeconds, 2.0f);
    EXPECT_FLOAT_EQ(config.http.requestTimeoutSeconds, 5.0f);
    EXPECT_EQ(config.http.maxAnswerBytes, 4096);
    EXPECT_EQ(config.http.caFile, "/tmp/ca.pem");
    EXPECT_EQ(config.productionServer.scheme, "https");
    EXPECT_EQ(config.productionServer.host, "api.korv.test");
    EXPECT_EQ(config.developmentServer.port, "9000");
    EXPECT_EQ(config.network, "unreachable");
}

TEST_F(ServicesConfigTest, MalformedServiceAddressesKeepTheirDefaultWithOneErrorLine) {
    struct Case {
        const char* fileText;
        const char* errorNames;
    };
    // Each text is valid JSON with one bad setting, hence one error line. A latitude of 91 lies
    // past the pole at 90, port 70000 is over the limit of 65535, an empty port is no port, and a
    // host may not bring a path or query with it.
    const Case cases[] = {
        {R"({"location": {"mode": "sometimes"}})", "location.mode"},
        {R"({"location": {"latitude": 91}})", "location.latitude"},
        {R"({"geocoding": {"host": "evil.test/path?x="}})", "geocoding.host"},
        {R"({"geocoding": {"port": "70000"}})", "geocoding.port"},
        {R"({"geocoding": {"scheme": "ftp"}})", "geocoding.scheme"},
        {R"({"productionServer": {"port": ""}})", "productionServer.port"},
        {R"({"http": {"requestTimeoutSeconds": 0}})", "http.requestTimeoutSeconds"},
        {R"({"app": {"storeLink": "file:///etc/passwd"}})", "app.storeLink"},
        {R"({"app": {"packageId": "a b"}})", "app.packageId"},
        {R"({"network": "maybe"})", "network"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileText);
        Write(c.fileText);
        LogCapture log;
        const ServicesConfig config = Load();
        const ServicesConfig defaults;
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_EQ(log.CountContaining(LogLevel::Error, c.errorNames), 1) << log.Lines()[0].text;
        EXPECT_EQ(config.location.mode, defaults.location.mode);
        EXPECT_EQ(config.geocoding.host, defaults.geocoding.host);
        EXPECT_EQ(config.geocoding.port, defaults.geocoding.port);
        EXPECT_EQ(config.productionServer.port, defaults.productionServer.port);
        EXPECT_EQ(config.app.StoreLink(), defaults.app.StoreLink());
        EXPECT_EQ(config.network, defaults.network);
    }
}

// No file is written, so the key can only come from the environment. After the refused value, a
// well formed one in the same variable must load, which shows that the refusal was due to the
// value and not to its source.
TEST_F(ServicesConfigTest, AGeocodingKeyFromTheEnvironmentIsNeverLoggedWhenMalformed) {
    environment["KORV_GEOCODING_KEY"] = "short!";
    LogCapture log;
    EXPECT_TRUE(Load().geocoding.key.empty());
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "KORV_GEOCODING_KEY"), 1);
    EXPECT_FALSE(AnyLineContains(log, "short!"));
    environment["KORV_GEOCODING_KEY"] = "goodKey_1234";
    EXPECT_EQ(Load().geocoding.key.Reveal(), "goodKey_1234");
}

// XDG_CONFIG_HOME wins over HOME, which gets ".config" added. An empty XDG_CONFIG_HOME counts as
// unset, and with neither variable the result is an empty path.
TEST_F(ServicesConfigTest, TheUsersFileIsUnderTheConfigHome) {
    struct Case {
        std::map<std::string, std::string> environment;
        std::filesystem::path expected;
    };
    const Case cases[] = {
        {{{"XDG_CONFIG_HOME", "/cfg"}, {"HOME", "/home/p"}}, "/cfg/korv/services.json"},
        {{{"HOME", "/home/p"}}, "/home/p/.config/korv/services.json"},
        {{{"XDG_CONFIG_HOME", ""}, {"HOME", "/home/p"}}, "/home/p/.config/korv/services.json"},
        {{}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.string());
        // Passes an empty variable on as an empty string, not as unset, so in the third case
        // DefaultFile itself has to treat the two alike.
        const auto lookup = [&](std::string_view name) -> std::optional<std::string> {
            const auto found = c.environment.find(std::string(name));
            if (found == c.environment.end()) return std::nullopt;
            return found->second;
        };
        EXPECT_EQ(ServicesConfig::DefaultFile(lookup), c.expected);
    }
}

}  // namespace
