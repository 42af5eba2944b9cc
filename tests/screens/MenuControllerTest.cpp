/*
 * Four tests drive the main menu inside a simulated scene and check what the player would see or
 * trigger. Each builds its own ScreensScene and ticks it so that the menu is up, then acts through
 * the game status, a controller method or a button click. Results are read back from labels,
 * sprites, advert state, trace records or captured log lines. The two advert tests also add a
 * services object with short, fixed advert timings before the first tick, so that running the
 * scene for a set number of seconds is enough to reach each state.
 */
#include "ScreensScene.h"

#include "platform/device/HouseAdvertSource.h"
#include "screens/MenuController.h"
#include "services/AdMediationManager.h"
#include "services/KorvSystem.h"
#include "services/SecondaryAdManager.h"
#include "services/ServicesConfig.h"
#include "platform/core/Trace.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using KorvProject::AdMediationManager;
using KorvProject::AllStatus;
using KorvProject::GameStatus;
using KorvProject::KorvSystem;
using KorvProject::SecondaryAdManager;
using KorvProject::ServicesConfig;

namespace {

// The menu's banner check asks the second advert wrapper, which never has a banner: the banner
// asked for at start-up stays, at the first menu (before it has loaded) and at every later one.
TEST(MenuControllerTest, ShowingTheMenuNeverHidesTheBanner) {
    KorvTest::ScreensScene game;
    AdMediationManager* adverts = nullptr;
    {
        // The inner block closes the batch before the first tick, so the config and both manager
        // pointers are already set when the scene starts to run.
        KorvEngine::Scene::LoadBatch batch(game.scene);
        KorvEngine::GameObject& holder = game.scene.CreateObject("KorvSystem");
        adverts = &holder.AddComponent<AdMediationManager>();
        auto& secondary = holder.AddComponent<SecondaryAdManager>();
        auto& system = holder.AddComponent<KorvSystem>();
        ServicesConfig config;
        config.adverts.house.fillRate = 1.0f;
        // Initialising and loading take 0.5 + 1.0 = 1.5 seconds, which fits within the 2 seconds
        // run below, before visibility is checked.
        config.adverts.house.initializeSeconds = 0.5f;
        config.adverts.house.loadSeconds = 1.0f;
        system.UseConfig(config);
        system.adMediationManager = adverts;
        system.secondaryAdManager = &secondary;
    }
    const auto& house = game.scene.GetService<KorvEngine::HouseAdvertSource>();
    game.Tick();
    ASSERT_EQ(game.game->currentStatus(), GameStatus::Menu);
    // This holds after a single tick, long before the 1.5 seconds are up, so it reflects the
    // banner being asked for; the house source is asked about visibility only after the longer
    // run.
    EXPECT_TRUE(adverts->isBannerShowing());

    game.RunFor(2.0f);
    EXPECT_TRUE(house.IsBannerVisible());
    // Leaving for the settings and coming back makes the menu show a second time, and the count
    // below checks that just one controller exists afterwards.
    game.game->SetStatus(GameStatus::Setting);
    game.game->SetStatus(GameStatus::Menu);
    game.Tick();
    EXPECT_EQ(game.Count<KorvProject::MenuController>(), 1u);
    EXPECT_TRUE(house.IsBannerVisible());
    EXPECT_TRUE(adverts->isBannerShowing());
}

}  // namespace

// The menu shows the saved best score and the cup it reaches; a score below every cup shows the
// no-cup icon.
TEST(MenuControllerTest, ShowsTheBestScoreAndItsCup) {
    struct Case {
        int best;
        const char* cup;
    };
    for (const Case& c : {Case{0, "TrophyNone"}, Case{150, "TrophySteel"}, Case{799, "TrophyBronze"},
                          Case{5000, "TrophyGold"}}) {
        SCOPED_TRACE(c.best);
        KorvTest::ScreensScene game;
        game.Tick();
        // The score is changed while the first menu is already up, so the trip through the
        // settings is needed for the menu to pick it up. The controller is looked up only after
        // that trip.
        game.game->userData.bestScore = c.best;
        game.game->SetStatus(GameStatus::Setting);
        game.game->SetStatus(GameStatus::Menu);
        game.Tick();
        const KorvProject::MenuController* menu = game.Find<KorvProject::MenuController>();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->lbBest->text(), std::to_string(c.best));
        EXPECT_EQ(menu->spIconCup->sprite(), c.cup);
    }
}

// The advert test buttons report on their text: the rewarded advert's answer in words, and the
// end of the interstitial whatever its answer.
TEST(MenuControllerTest, AdvertTestButtonsReportOnTheirText) {
    struct Case {
        float fillRate;
        const char* rewarded;
    };
    for (const Case& c : {Case{1.0f, "Reward ads result True"}, Case{0.0f, "Reward ads result False"}}) {
        SCOPED_TRACE(c.fillRate);
        KorvTest::ScreensScene game;
        {
            KorvEngine::Scene::LoadBatch batch(game.scene);
            KorvEngine::GameObject& holder = game.scene.CreateObject("KorvSystem");
            auto& adverts = holder.AddComponent<AdMediationManager>();
            auto& secondary = holder.AddComponent<SecondaryAdManager>();
            auto& system = holder.AddComponent<KorvSystem>();
            ServicesConfig config;
            config.adverts.house.fillRate = c.fillRate;
            // The advert has 0.2 + 0.3 = 0.5 seconds to get ready and the scene runs for 1 second
            // before the first click. Its 1 second on display then ends within the 2 seconds run
            // after each click.
            config.adverts.house.initializeSeconds = 0.2f;
            config.adverts.house.loadSeconds = 0.3f;
            config.adverts.house.displaySeconds = 1.0f;
            system.UseConfig(config);
            system.adMediationManager = &adverts;
            system.secondaryAdManager = &secondary;
        }
        game.Tick();
        game.RunFor(1.0f);
        KorvProject::MenuController* menu = game.Find<KorvProject::MenuController>();
        ASSERT_NE(menu, nullptr);
        const auto* text = game.scene.Find("ResultText", true);
        ASSERT_NE(text, nullptr);
        const auto& label = *text->GetComponent<KorvEngine::Label>();
        EXPECT_EQ(label.text(), "");
        // Clearing the status first means the ButtonSetting seen afterwards must come from this
        // call; the same reset is repeated before the interstitial, since the rewarded click
        // leaves that value behind.
        game.game->currentAllSatus = AllStatus::None;
        menu->OnRewardAdsButton();
        EXPECT_EQ(game.game->currentAllSatus, AllStatus::ButtonSetting) << "its click plays";
        // The interim text is checked only when an advert can be filled; with a fill rate of 0
        // just the final answer is checked.
        if (c.fillRate > 0.0f) {
            EXPECT_EQ(label.text(), "Show reward Ads");
        }
        game.RunFor(2.0f);
        EXPECT_EQ(label.text(), c.rewarded);
        game.game->currentAllSatus = AllStatus::None;
        menu->OnInterstitialAdsButton();
        EXPECT_EQ(game.game->currentAllSatus, AllStatus::ButtonSetting) << "its click plays";
        game.RunFor(2.0f);
        EXPECT_EQ(label.text(), "Show Interstitial Ads complete");
    }
}

namespace {

// The leaderboard and achievements buttons log their click, then leave the rest to the game hub:
// each cue is raised once and, with no network to reach, the no-connection notice shows.
TEST(MenuControllerTest, TheSocialButtonsGoThroughTheGameHub) {
    struct Case {
        const char* button;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"ButtonScore", {"ButtonScore"}},
        {"ButtonAchi", {"ButtonSettingScoreTable", "ButtonScore"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        KorvTest::ScreensScene game;
        std::vector<std::string> events;
        std::vector<std::string> captions;
        // Subscribing before the first tick means the exact comparisons below also fail if
        // start-up raises an event or notice of its own.
        game.scene.GetService<KorvEngine::Trace>().onRecord.Subscribe([&](const KorvEngine::TraceRecord& record) {
            if (record.kind == "event") events.push_back(*record.Find("value")->text());
            if (record.kind == "notice") captions.push_back(*record.Find("caption")->text());
        });
        game.Tick();
        ASSERT_EQ(game.Count<KorvProject::MenuController>(), 1u);
        KorvEngine::LogCapture log;
        game.scene.Find(c.button)->GetComponent<KorvEngine::Button>()->OnUiClick();
        // Dropping the six letters of "Button" gives the logged name, so "ButtonAchi" is expected
        // to log "AchiClick" exactly once.
        EXPECT_EQ(log.CountContaining(KorvEngine::LogLevel::Info, std::string(c.button).substr(6) + "Click"), 1);
        // Comparing whole vectors checks order as well as number: the achievements button must
        // raise ButtonSettingScoreTable before ButtonScore.
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(captions, std::vector<std::string>{"Failed to connect to Google."});
    }
}

}  // namespace
