#include "AdvertTestScene.h"

#include "services/GameServicesManager.h"
#include "services/KorvSystem.h"
#include "services/SecondaryAdManager.h"

#include <gtest/gtest.h>

using namespace KorvEngine;
using KorvProject::AdMediationManager;
using KorvProject::GameServicesManager;
using KorvProject::KorvSystem;
using KorvProject::SecondaryAdManager;
using KorvProject::ServicesConfig;

namespace {

struct KorvSystemTest : ::testing::Test {
    void SetUp() override { Log::SetConsoleEnabled(false); }
    void TearDown() override { Log::SetConsoleEnabled(true); }

    static ServicesConfig FilledConfig() {
        ServicesConfig config;
        config.adverts.house = KorvTest::QuickHouseAdverts(1.0f);
        config.adverts.interstitialAdUnitId = "00000000000000aa";
        config.gamesService.leaderboardId = "board-x";
        return config;
    }

    Scene scene;
};

// Starting the start-up object configures the wrappers and starts the adverts with the banner
// asked for, as the game's first frame does.
TEST_F(KorvSystemTest, StartingConfiguresTheWrappersAndStartsTheAdvertsWithTheBanner) {
    GameObject& object = scene.CreateObject("KorvSystem");
    auto& system = object.AddComponent<KorvSystem>();
    auto& adverts = scene.CreateObject("Adverts").AddComponent<AdMediationManager>();
    auto& games = object.AddComponent<GameServicesManager>();  // found on the same object
    auto& secondary = object.AddComponent<SecondaryAdManager>();
    system.adMediationManager = adverts;
    system.UseConfig(FilledConfig());

    LogCapture log;
    scene.Tick(0.1f);
    EXPECT_EQ(system.gameServicesManager.get(), &games);
    EXPECT_EQ(system.secondaryAdManager.get(), &secondary);
    EXPECT_EQ(games.LeaderboardId(), "board-x");
    EXPECT_EQ(adverts.settings().interstitialAdUnitId, "00000000000000aa");
    EXPECT_TRUE(adverts.isBannerShowing());  // asked before the advert service is ready

    for (int i = 0; i < 20; ++i) scene.Tick(0.1f);
    EXPECT_TRUE(adverts.isBannerShowing());  // the start-up request stands once the banner exists
    EXPECT_EQ(adverts.interstitialState(), AdMediationManager::InterstitialState::ShowingComplete);
    EXPECT_EQ(log.CountContaining(LogLevel::Info, "Interstitial loaded"), 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Info, "Rewarded ad loaded"), 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Info, "Banner ad loaded"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

TEST_F(KorvSystemTest, MissingWrappersAreReportedAndTheGameGoesOn) {
    auto& system = scene.CreateObject("KorvSystem").AddComponent<KorvSystem>();
    system.UseConfig(ServicesConfig{});
    LogCapture log;
    scene.Tick(0.1f);
    scene.Tick(0.1f);
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "no advert wrapper"), 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "no games-service wrapper"), 1);
    EXPECT_TRUE(system.config().has_value());
}

}  // namespace
