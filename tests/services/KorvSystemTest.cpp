/*
 * Checks the start-up component, which on the scene's first frame hands the services configuration
 * to the wrappers and starts them. Each test builds the objects, gives the configuration with
 * UseConfig, and only then ticks, because the start happens in the first tick. Results are read
 * from the wrappers' state and from the log, which also serves as the record of the order of calls
 * across services. The tests cover a full start, the order of the start, the network setting and a
 * scene without any wrapper.
 */
#include "AdvertTestScene.h"

#include "platform/Engine.h"
#include "platform/device/AppServicesSdk.h"
#include "platform/device/AttributionSdk.h"
#include "platform/device/Resources.h"
#include "services/AppServicesManager.h"
#include "services/AttributionManager.h"
#include "services/GameServicesManager.h"
#include "services/HttpClient.h"
#include "services/KorvSystem.h"
#include "services/SecondaryAdManager.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace KorvEngine;
using KorvProject::AdMediationManager;
using KorvProject::AppServicesManager;
using KorvProject::AttributionManager;
using KorvProject::GameServicesManager;
using KorvProject::KorvSystem;
using KorvProject::SecondaryAdManager;
using KorvProject::ServicesConfig;

namespace {

// An advert service that writes each start-up call it gets to the log, so that the order of
// the calls to every service can be read from one list of lines. It never gets ready.
class LoggingAdvertSource : public AdvertSource {
public:
    // Calls with an empty body leave no line, so they do not show up in the recorded order.
    void SetSdkKey(std::string_view) override {}
    void Initialize() override { Log::Info("advert service: Initialize"); }
    void Load(AdvertKind, const std::string&) override { Log::Info("advert service: Load"); }
    bool IsReady(AdvertKind, const std::string&) const override { return false; }
    void Show(AdvertKind, const std::string&) override {}
    void CreateBanner(const std::string&, BannerPosition) override { Log::Info("advert service: CreateBanner"); }
    void SetBannerBackgroundColor(const std::string&, Color) override {}
    // Logged although the service never reports ready, since the start-up's request for the banner
    // must reach it all the same.
    void ShowBanner(const std::string&) override { Log::Info("advert service: ShowBanner"); }
    void HideBanner(const std::string&) override { Log::Info("advert service: HideBanner"); }
    float AdaptiveBannerHeight(float) const override { return 0.0f; }
};

struct KorvSystemTest : ::testing::Test {
    void SetUp() override { Log::SetConsoleEnabled(false); }
    void TearDown() override { Log::SetConsoleEnabled(true); }

    // Two recognisable ids, one for the adverts and one for the games service, let a test see that
    // each wrapper received its own part of the configuration. The house adverts come from a
    // helper that sets them up for quick tests.
    static ServicesConfig FilledConfig() {
        ServicesConfig config;
        config.adverts.house = KorvTest::QuickHouseAdverts(1.0f);
        config.adverts.interstitialAdUnitId = "00000000000000aa";
        config.gamesService.leaderboardId = "board-x";
        return config;
    }

    LoggingAdvertSource loggingSource;  // outlives the scene, whose advert wrapper listens to it
    Scene scene;
};

// Starting the start-up object configures the wrappers and starts the adverts with the banner
// asked for, as the game's first frame does.
TEST_F(KorvSystemTest, StartingConfiguresTheWrappersAndStartsTheAdvertsWithTheBanner) {
    GameObject& object = scene.CreateObject("KorvSystem");
    // The start-up component is added before the wrappers it has to find, which works because it
    // looks for them when it starts and not when it is added.
    auto& system = object.AddComponent<KorvSystem>();
    auto& adverts = scene.CreateObject("Adverts").AddComponent<AdMediationManager>();
    auto& games = object.AddComponent<GameServicesManager>();  // found on the same object
    auto& secondary = object.AddComponent<SecondaryAdManager>();
    object.AddComponent<AppServicesManager>();
    object.AddComponent<AttributionManager>();
    auto& server = object.AddComponent<KorvProject::HttpClient>();
    // The advert wrapper sits on another object, so it is assigned by hand. The others share the
    // start-up's object and are left for it to find.
    system.adMediationManager = adverts;
    ServicesConfig config = FilledConfig();
    config.productionServer = {"https", "api.korv.test", "9001"};
    system.UseConfig(config);

    LogCapture log;
    // The first frame, in which the start-up runs. All the configuration is checked straight after
    // it, so it must be in place by the end of this frame.
    scene.Tick(0.1f);
    EXPECT_EQ(server.GetRequestAPI("scores"), "https://api.korv.test:9001/scores");
    EXPECT_EQ(system.gameServicesManager.get(), &games);
    EXPECT_EQ(system.secondaryAdManager.get(), &secondary);
    EXPECT_EQ(games.LeaderboardId(), "board-x");
    EXPECT_EQ(adverts.settings().interstitialAdUnitId, "00000000000000aa");
    EXPECT_TRUE(adverts.isBannerShowing());  // asked before the advert service is ready

    // Twenty frames of 0.1 s are two seconds of scene time, enough for the adverts to load and for
    // the interstitial to be shown and finished.
    for (int i = 0; i < 20; ++i) scene.Tick(0.1f);
    EXPECT_TRUE(adverts.isBannerShowing());  // the start-up request stands once the banner exists
    EXPECT_EQ(adverts.interstitialState(), AdMediationManager::InterstitialState::ShowingComplete);
    EXPECT_EQ(log.CountContaining(LogLevel::Info, "Interstitial loaded"), 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Info, "Rewarded ad loaded"), 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Info, "Banner ad loaded"), 1);
    // A complete set of wrappers must start without any complaint, in contrast to the scene with
    // none of them.
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

// The start-up asks the app services, then the install attribution, then the adverts, and only
// then for the banner; it waits for none of them.
TEST_F(KorvSystemTest, StartingAsksTheAppServicesTheAttributionTheAdvertsThenTheBannerInThatOrder) {
    GameObject& object = scene.CreateObject("KorvSystem");
    auto& appServices = object.AddComponent<AppServicesManager>();
    object.AddComponent<AttributionManager>();  // found on the same object
    auto& adverts = object.AddComponent<AdMediationManager>();
    auto& system = object.AddComponent<KorvSystem>();
    system.appServicesManager = appServices;
    system.adMediationManager = adverts;
    // Must come before the first tick, so that the start-up's calls go to the logging service.
    adverts.UseAdvertSource(loggingSource);
    ServicesConfig config = FilledConfig();
    config.app.packageId = "org.example.order";
    system.UseConfig(config);

    // Opened after the set-up, so the list holds only lines from the start itself.
    LogCapture log;
    scene.Tick(0.1f);
    std::vector<std::string> calls;
    for (const LogLine& line : log.Lines()) {
        // Searching backwards from position 0 finds a match only at the very start, so this tests
        // whether the line begins with the text.
        if (line.text.rfind("App services", 0) == 0) calls.push_back("app services check");
        if (line.text.rfind("Attribution (stand-in): set up", 0) == 0) calls.push_back("attribution init");
        if (line.text.rfind("Attribution (stand-in): started", 0) == 0) calls.push_back("attribution start");
        // The prefix "advert service: " is 16 characters long, so "advert service: Initialize"
        // leaves "Initialize".
        if (line.text.rfind("advert service: ", 0) == 0) calls.push_back(line.text.substr(16));
    }
    // The whole list is compared, so an extra call fails as well: with a service that never gets
    // ready, neither Load nor CreateBanner may appear.
    EXPECT_EQ(calls, (std::vector<std::string>{"app services check", "attribution init", "attribution start",
                                               "Initialize", "ShowBanner"}));
    // This wrapper was never assigned, so the start-up must have found it on its own object and
    // stored it.
    EXPECT_EQ(system.attributionManager.get(), object.GetComponent<AttributionManager>());
    EXPECT_EQ(scene.GetService<AttributionSdk>().AppId(), "org.example.order");
    // The answer is still missing although attribution and adverts have started, which shows that
    // the start-up did not wait for it. The next frame brings it.
    EXPECT_FALSE(appServices.App().has_value()) << "the check answers on a later frame";
    scene.Tick(0.1f);
    EXPECT_TRUE(appServices.App().has_value());
}

// The services file's network setting decides how the device answers reachability.
TEST_F(KorvSystemTest, TheNetworkSettingIsAppliedToTheDevice) {
    struct Case {
        const char* network;
        Device::Reachability reachability;
    };
    const Case cases[] = {{"probe", Device::Reachability::Probe},
                          {"reachable", Device::Reachability::Reachable},
                          {"unreachable", Device::Reachability::NotReachable}};
    // The data folder is shared by the whole process and the engines below are given a temporary
    // one, so the current one is kept and put back at the end. The loop uses only EXPECT, so a
    // failing case does not skip that step.
    const std::filesystem::path dataDir = Resources::DataDir();
    KorvTest::TempDir folder("korv-system-network");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.network);
        Engine engine({folder.path(), folder.path(), 1});
        // Start from the opposite answer, so each case shows the setting taking effect.
        engine.device().SetReachabilitySetting(c.reachability == Device::Reachability::NotReachable
                                                   ? Device::Reachability::Reachable
                                                   : Device::Reachability::NotReachable);
        // No wrappers are added here, so the network setting has to be applied even when the
        // start-up finds none of them.
        auto& system = engine.scene().CreateObject("KorvSystem").AddComponent<KorvSystem>();
        ServicesConfig config;
        config.network = c.network;
        system.UseConfig(config);
        engine.Tick(0.1f);
        EXPECT_EQ(engine.device().ReachabilitySetting(), c.reachability);
    }
    Resources::SetDataDir(dataDir);
}

// Each missing wrapper must be reported by exactly one warning. The second frame shows that the
// report is not repeated, and the last check that the configuration is kept although nobody was
// there to receive it.
TEST_F(KorvSystemTest, MissingWrappersAreReportedAndTheGameGoesOn) {
    auto& system = scene.CreateObject("KorvSystem").AddComponent<KorvSystem>();
    system.UseConfig(ServicesConfig{});
    LogCapture log;
    scene.Tick(0.1f);
    scene.Tick(0.1f);
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "no advert wrapper"), 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "no games-service wrapper"), 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "no app-services start-up"), 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "no install-attribution start-up"), 1);
    EXPECT_TRUE(system.config().has_value());
}

}  // namespace
