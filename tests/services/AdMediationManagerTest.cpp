#include "AdvertTestScene.h"
#include "support/BrokenAdvertSource.h"

#include "platform/core/Log.h"
#include "platform/core/Trace.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using namespace KorvEngine;
using KorvProject::AdMediationManager;
using KorvTest::AdvertScene;
using KorvTest::QuickHouseAdverts;

namespace {

using InterstitialState = AdMediationManager::InterstitialState;
using RewardAdsState = AdMediationManager::RewardAdsState;

struct QuietLog : ::testing::Test {
    void SetUp() override { Log::SetConsoleEnabled(false); }
    void TearDown() override { Log::SetConsoleEnabled(true); }
};

using AdMediationManagerTest = QuietLog;

// A show request that cannot show anything answers false in the frame it is made.
TEST_F(AdMediationManagerTest, EveryShowAnswersFalseAtOnceWhenNoAdvertIsReady) {
    struct Case {
        const char* name;
        float fillRate;
        bool init;
        double secondsAfterInit;
    };
    const Case cases[] = {
        {"never started", 1.0f, false, 0.0},
        {"started, service not ready yet", 1.0f, true, 0.2},
        {"ready, adverts still loading", 1.0f, true, 1.0},
        {"ready, no advert filled", 0.0f, true, 5.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdvertScene ads(QuickHouseAdverts(c.fillRate));
        if (c.init) ads.adverts.Init();
        ads.RunFor(c.secondsAfterInit);

        auto interstitial = ads.Start(ads.adverts.ShowInterstitialAsync());
        auto rewarded = ads.Start(ads.adverts.ShowRewardedAdAsync());
        ASSERT_TRUE(interstitial.done());
        ASSERT_TRUE(rewarded.done());
        EXPECT_FALSE(interstitial.result());
        EXPECT_FALSE(rewarded.result());
        EXPECT_FALSE(ads.adverts.IsRewardedAdsReady());
        EXPECT_FALSE(ads.house.IsShowingFullScreen());
    }
}

TEST_F(AdMediationManagerTest, NoFillIsLoggedWithItsErrorCodeAndOnlyRewardedAdvertsRetry) {
    LogCapture log;
    AdvertScene ads(QuickHouseAdverts(0.0f));
    int rewardedFailures = 0;
    EventHandle failed = ads.house.rewardedEvents.loadFailed.Subscribe(
        [&](const std::string&, AdvertErrorCode) { ++rewardedFailures; });
    ads.adverts.Init();
    ads.RunFor(1.7);  // ready at 0.5 s, both loads fail at 1.5 s
    EXPECT_EQ(log.CountContaining(LogLevel::Info, "Interstitial failed to load with error code: NoFill"), 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Info, "Rewarded ad failed to load with error code: NoFill"), 1);
    EXPECT_EQ(rewardedFailures, 1);

    ads.RunFor(9.7);  // 11.4 s: the retry 10 s after the failure has not started yet
    EXPECT_EQ(rewardedFailures, 1);
    EXPECT_TRUE(ads.adverts.isRewardedRetryWaiting());
    ads.RunFor(1.3);  // 12.7 s: retried at 11.5 s, failed again at 12.5 s
    EXPECT_EQ(rewardedFailures, 2);
    EXPECT_EQ(log.CountContaining(LogLevel::Info, "Interstitial failed to load"), 1);
    ads.house.rewardedEvents.loadFailed.Unsubscribe(failed);
}

// Without fill the rewarded load is tried again every 11 s for as long as the game runs: the
// failure is written once for the whole run of failures (and again after an advert loaded), and
// the wait between tries is a kept timer, not a task per retry.
TEST_F(AdMediationManagerTest, ARunOfRewardedLoadFailuresIsLoggedOnceAndWaitsWithoutATask) {
    LogCapture log;
    AdvertScene ads(QuickHouseAdverts(0.0f));
    int rewardedFailures = 0;
    EventHandle failed = ads.house.rewardedEvents.loadFailed.Subscribe(
        [&](const std::string&, AdvertErrorCode) { ++rewardedFailures; });
    ads.adverts.Init();
    ads.RunFor(36.0);  // failures at 1.5, 12.5, 23.5 and 34.5 s
    EXPECT_EQ(rewardedFailures, 4);
    EXPECT_EQ(log.CountContaining(LogLevel::Info, "Rewarded ad failed to load"), 1);
    EXPECT_TRUE(ads.adverts.isRewardedRetryWaiting());
    EXPECT_EQ(ads.tasks.runningCount(), 0u);

    ads.house.Configure(QuickHouseAdverts(1.0f));  // adverts come back: the next try loads
    ads.RunFor(11.0);
    EXPECT_TRUE(ads.adverts.IsRewardedAdsReady());
    EXPECT_FALSE(ads.adverts.isRewardedRetryWaiting());

    ads.house.Configure(QuickHouseAdverts(0.0f));  // a new run of failures after a show
    auto shown = ads.Start(ads.adverts.ShowRewardedAdAsync());
    ads.RunFor(27.0);  // closed after 3 s; its next load fails a second later, then every 11 s
    ASSERT_TRUE(shown.done());
    EXPECT_EQ(rewardedFailures, 7);
    EXPECT_EQ(log.CountContaining(LogLevel::Info, "Rewarded ad failed to load"), 2);
    ads.house.rewardedEvents.loadFailed.Unsubscribe(failed);
}

// A failed interstitial load is not tried again: even once adverts are there again the
// interstitials stay unavailable for the rest of the run, while the rewarded ones come back at
// their next try.
TEST_F(AdMediationManagerTest, AfterAFailedLoadInterstitialsStayUnavailable) {
    LogCapture log;
    AdvertScene ads(QuickHouseAdverts(0.0f));
    ads.adverts.Init();
    ads.RunFor(2.0);
    ads.house.Configure(QuickHouseAdverts(1.0f));
    ads.RunFor(60.0);
    EXPECT_TRUE(ads.adverts.IsRewardedAdsReady());
    EXPECT_EQ(log.CountContaining(LogLevel::Info, "Interstitial loaded"), 0);
    auto shown = ads.Start(ads.adverts.ShowInterstitialAsync());
    ASSERT_TRUE(shown.done());
    EXPECT_FALSE(shown.result());
    ads.RunFor(5.0);
    EXPECT_EQ(log.CountContaining(LogLevel::Info, "Interstitial loaded"), 0) << "a refused show loads nothing";
}

TEST_F(AdMediationManagerTest, AFilledInterstitialAnswersTrueOnceClosedAndTheNextOneIsLoaded) {
    LogCapture log;
    AdvertScene ads(QuickHouseAdverts(1.0f));
    std::vector<std::thread::id> eventThreads;
    EventHandle hidden = ads.house.interstitialEvents.hidden.Subscribe(
        [&](const std::string&) { eventThreads.push_back(std::this_thread::get_id()); });
    ads.adverts.Init();
    ads.RunFor(2.0);
    EXPECT_EQ(log.CountContaining(LogLevel::Info, "Interstitial loaded"), 1);
    ASSERT_EQ(ads.adverts.interstitialState(), InterstitialState::ShowingComplete);

    auto shown = ads.Start(ads.adverts.ShowInterstitialAsync());
    ads.RunFor(2.9);
    EXPECT_FALSE(shown.done());
    EXPECT_EQ(ads.adverts.interstitialState(), InterstitialState::Showing);
    EXPECT_TRUE(ads.house.IsShowingFullScreen());

    ads.RunFor(0.3);
    ASSERT_TRUE(shown.done());
    EXPECT_TRUE(shown.result());
    EXPECT_EQ(ads.adverts.interstitialState(), InterstitialState::ShowingComplete);
    EXPECT_EQ(log.CountContaining(LogLevel::Info, "Interstitial dismissed"), 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Info, "Interstitial revenue paid"), 1);
    ASSERT_EQ(eventThreads.size(), 1u);
    EXPECT_EQ(eventThreads[0], std::this_thread::get_id());

    ads.RunFor(1.2);
    EXPECT_EQ(log.CountContaining(LogLevel::Info, "Interstitial loaded"), 2);
    ads.house.interstitialEvents.hidden.Unsubscribe(hidden);
}

TEST_F(AdMediationManagerTest, ARewardedAdvertAnswersWhetherTheRewardWasEarned) {
    struct Case {
        bool watchToEnd;
        bool rewarded;
        int rewardLines;
    };
    for (const Case c : {Case{true, true, 1}, Case{false, false, 0}}) {
        SCOPED_TRACE(c.watchToEnd ? "watched to the end" : "closed before the reward");
        LogCapture log;
        auto settings = QuickHouseAdverts(1.0f);
        settings.watchToEnd = c.watchToEnd;
        AdvertScene ads(settings);
        ads.adverts.Init();
        ads.RunFor(2.0);
        ASSERT_TRUE(ads.adverts.IsRewardedAdsReady());

        auto shown = ads.Start(ads.adverts.ShowRewardedAdAsync());
        ads.RunFor(0.2);
        EXPECT_EQ(ads.adverts.rewardAdsState(), RewardAdsState::Showing);
        EXPECT_EQ(log.CountContaining(LogLevel::Info, "Rewarded ad displayed"), 1);
        ads.RunFor(3.0);
        ASSERT_TRUE(shown.done());
        EXPECT_EQ(shown.result(), c.rewarded);
        EXPECT_EQ(ads.adverts.isRewardAdsReceivedReward(), c.rewarded);
        EXPECT_EQ(log.CountContaining(LogLevel::Info, "Rewarded ad received reward"), c.rewardLines);
        EXPECT_EQ(log.CountContaining(LogLevel::Info, "Rewarded ad dismissed"), 1);
        EXPECT_EQ(ads.adverts.rewardAdsState(), RewardAdsState::ShowComplete);
    }
}

TEST_F(AdMediationManagerTest, ASecondRequestWhileAnAdvertIsOnScreenAnswersFalseAtOnce) {
    AdvertScene ads(QuickHouseAdverts(1.0f));
    ads.adverts.Init();
    ads.RunFor(2.0);

    auto first = ads.Start(ads.adverts.ShowRewardedAdAsync());
    ads.RunFor(0.5);
    auto second = ads.Start(ads.adverts.ShowRewardedAdAsync());
    ASSERT_TRUE(second.done());
    EXPECT_FALSE(second.result());
    EXPECT_FALSE(first.done());

    ads.RunFor(3.0);
    ASSERT_TRUE(first.done());
    EXPECT_TRUE(first.result());
}

// A display failure ends the wait as "not shown", so the touch blocker and the advert status
// of the callers never hang.
TEST_F(AdMediationManagerTest, ADisplayFailureAnswersFalseInsteadOfWaitingForever) {
    struct Case {
        const char* name;
        bool rewarded;
        const char* logLine;
    };
    const Case cases[] = {
        {"interstitial", false, "Interstitial failed to display with error code: DisplayFailed"},
        {"rewarded", true, "Rewarded ad failed to display with error code: DisplayFailed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        auto settings = QuickHouseAdverts(1.0f);
        settings.failDisplay = true;
        AdvertScene ads(settings);
        ads.adverts.Init();
        ads.RunFor(2.0);

        auto shown = ads.Start(c.rewarded ? ads.adverts.ShowRewardedAdAsync() : ads.adverts.ShowInterstitialAsync());
        ads.RunFor(0.3);
        ASSERT_TRUE(shown.done());
        EXPECT_FALSE(shown.result());
        EXPECT_EQ(log.CountContaining(LogLevel::Info, c.logLine), 1);
        EXPECT_EQ(ads.adverts.interstitialState(), InterstitialState::ShowingComplete);
        EXPECT_EQ(ads.adverts.rewardAdsState(), RewardAdsState::ShowComplete);

        ads.RunFor(1.2);  // the next advert of the kind has been loaded again
        EXPECT_EQ(log.CountContaining(LogLevel::Info, c.rewarded ? "Rewarded ad loaded" : "Interstitial loaded"), 2);
    }
}

// A show the advert service throws on ends with that error, and the wrapper is ready to ask for
// the next advert of the kind instead of waiting for ever on one that never came.
TEST_F(AdMediationManagerTest, AShowTheServiceThrowsOnFailsAndTheNextShowIsAskedForAgain) {
    for (const bool rewarded : {false, true}) {
        SCOPED_TRACE(rewarded ? "rewarded" : "interstitial");
        KorvTest::BrokenAdvertSource broken;
        AdvertScene ads(QuickHouseAdverts(1.0f));
        ads.adverts.UseAdvertSource(broken);
        ads.adverts.Init();
        ads.RunFor(0.2);
        for (int show = 1; show <= 2; ++show) {
            auto shown = ads.Start(rewarded ? ads.adverts.ShowRewardedAdAsync() : ads.adverts.ShowInterstitialAsync());
            ads.RunFor(0.2);
            ASSERT_TRUE(shown.done());
            EXPECT_TRUE(shown.failed());
            EXPECT_EQ(broken.shows, show);
            EXPECT_EQ(ads.adverts.interstitialState(), InterstitialState::ShowingComplete);
            EXPECT_EQ(ads.adverts.rewardAdsState(), RewardAdsState::ShowComplete);
        }
    }
}

TEST_F(AdMediationManagerTest, AShowWhoseWrapperIsDestroyedMeanwhileAnswersFalse) {
    AdvertScene ads(QuickHouseAdverts(1.0f));
    ads.adverts.Init();
    ads.RunFor(2.0);
    auto shown = ads.Start(ads.adverts.ShowInterstitialAsync());
    ads.RunFor(0.5);
    ads.scene.Destroy(ads.adverts.gameObject());
    ads.RunFor(0.3);
    ASSERT_TRUE(shown.done());
    EXPECT_FALSE(shown.result());
    ads.RunFor(3.0);  // the house advert closes with nobody listening
}

// The interface is lifted once, at start-up, before any banner can have loaded: the height is
// the house banner's (with its margin) from the start, whether or not a banner ever shows.
TEST_F(AdMediationManagerTest, BannerHeightIsTheHouseBannersFromTheStart) {
    struct Case {
        const char* name;
        float fillRate;
        bool init;
        double seconds;
    };
    const Case cases[] = {
        {"never started", 1.0f, false, 0.0},
        {"banner still loading", 1.0f, true, 1.0},
        {"no banner filled", 0.0f, true, 3.0},
        {"banner loaded", 1.0f, true, 3.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdvertScene ads(QuickHouseAdverts(c.fillRate));
        if (c.init) ads.adverts.Init();
        ads.RunFor(c.seconds);
        EXPECT_FLOAT_EQ(ads.adverts.GetBannerHeight(), 50.0f * 1.4f);
    }
}

// At start-up the banner is asked for before the service is ready; creating the banner marks it
// hidden and asks again, so the request stands: the wrapper reads it as showing and the house
// adverts show it once it loads. Hiding it afterwards hides it.
TEST_F(AdMediationManagerTest, BannerAskedForBeforeTheServiceIsReadyShowsOnceLoaded) {
    AdvertScene ads(QuickHouseAdverts(1.0f));
    ads.adverts.Init();
    ads.adverts.ChangeBannerVisibility(true);
    EXPECT_TRUE(ads.adverts.isBannerShowing());
    ads.RunFor(0.6);  // created
    EXPECT_TRUE(ads.adverts.isBannerShowing());
    EXPECT_FALSE(ads.house.IsBannerVisible());  // still loading
    ads.RunFor(1.2);
    EXPECT_TRUE(ads.house.IsBannerVisible());

    ads.adverts.ChangeBannerVisibility(true);  // asked again: nothing changes
    EXPECT_TRUE(ads.house.IsBannerVisible());
    ads.adverts.ChangeBannerVisibility(false);
    EXPECT_FALSE(ads.adverts.isBannerShowing());
    EXPECT_FALSE(ads.house.IsBannerVisible());
}

TEST_F(AdMediationManagerTest, TheSdkKeyIsHandedOverButNeverLogged) {
    std::string key;
    for (int i = 0; i < 86; ++i) key += "aB3_xY9-cD"[i % 10];
    ASSERT_TRUE(KorvProject::ServicesConfig::IsValidSdkKey(key));
    LogCapture log;
    AdvertScene ads(QuickHouseAdverts(1.0f));
    KorvProject::AdvertSettings settings = ads.adverts.settings();
    settings.sdkKey = KorvProject::SecretText(key);
    ads.adverts.Configure(settings);
    ads.adverts.Init();
    ads.adverts.Init();  // a second start is refused with a warning
    ads.RunFor(2.0);
    auto shown = ads.Start(ads.adverts.ShowRewardedAdAsync());
    ads.RunFor(3.5);
    ASSERT_TRUE(shown.done());

    EXPECT_TRUE(ads.house.HasSdkKey());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    ASSERT_FALSE(log.Lines().empty());
    for (const LogLine& line : log.Lines()) {
        EXPECT_EQ(line.text.find(key.substr(0, 12)), std::string::npos) << line.text;
    }
}

// The "advert" trace records of the show requests, each as "type action answer" (the answer
// only where the record has one).
struct AdvertRecords {
    explicit AdvertRecords(Scene& scene) : trace(scene.GetService<Trace>()) {
        handle = trace.onRecord.Subscribe([this](const TraceRecord& record) {
            if (record.kind != "advert") return;
            std::string line;
            for (const TraceField& field : record.fields) {
                if (!line.empty()) line += ' ';
                if (const std::string* text = field.value.text()) {
                    line += *text;
                } else {
                    line += field.key + '=' + (std::get<bool>(field.value.value()) ? "true" : "false");
                }
            }
            lines.push_back(line);
        });
    }
    ~AdvertRecords() { trace.onRecord.Unsubscribe(handle); }

    Trace& trace;
    EventHandle handle;
    std::vector<std::string> lines;
};

// Every show request leaves its records: "show" when a loaded advert goes on screen and "close"
// with the answer once it has gone, or one "refuse" when nothing could be shown.
TEST_F(AdMediationManagerTest, EveryShowRequestIsTracedWithItsAnswer) {
    struct Case {
        const char* name;
        float fillRate;
        bool watchToEnd;
        bool failDisplay;
        bool rewarded;
        size_t recordsWhileOnScreen;  // after half a second
        std::vector<std::string> records;
    };
    const std::vector<Case> cases = {
        {"interstitial shown", 1.0f, true, false, false, 1, {"interstitial show", "interstitial close shown=true"}},
        {"interstitial not there", 0.0f, true, false, false, 1, {"interstitial refuse shown=false"}},
        {"interstitial display fails", 1.0f, true, true, false, 2,
         {"interstitial show", "interstitial close shown=false"}},
        {"rewarded watched", 1.0f, true, false, true, 1, {"rewarded show", "rewarded close rewarded=true"}},
        {"rewarded skipped", 1.0f, false, false, true, 1, {"rewarded show", "rewarded close rewarded=false"}},
        {"rewarded not there", 0.0f, true, false, true, 1, {"rewarded refuse rewarded=false"}},
        {"rewarded display fails", 1.0f, true, true, true, 2, {"rewarded show", "rewarded close rewarded=false"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto settings = QuickHouseAdverts(c.fillRate);
        settings.watchToEnd = c.watchToEnd;
        settings.failDisplay = c.failDisplay;
        AdvertScene ads(settings);
        AdvertRecords records(ads.scene);
        ads.adverts.Init();
        ads.RunFor(2.0);
        auto shown = ads.Start(c.rewarded ? ads.adverts.ShowRewardedAdAsync() : ads.adverts.ShowInterstitialAsync());
        ads.RunFor(0.5);
        EXPECT_EQ(records.lines.size(), c.recordsWhileOnScreen) << "the close is recorded when the advert has gone";
        ads.RunFor(3.0);
        ASSERT_TRUE(shown.done());
        EXPECT_EQ(records.lines, c.records);
    }
}

// A second request while an advert is on screen is refused between the first one's records.
TEST_F(AdMediationManagerTest, ARequestWhileAnAdvertIsOnScreenIsTracedAsRefused) {
    AdvertScene ads(QuickHouseAdverts(1.0f));
    AdvertRecords records(ads.scene);
    ads.adverts.Init();
    ads.RunFor(2.0);
    auto first = ads.Start(ads.adverts.ShowRewardedAdAsync());
    ads.RunFor(0.5);
    auto second = ads.Start(ads.adverts.ShowRewardedAdAsync());
    ads.RunFor(3.0);
    ASSERT_TRUE(first.done());
    EXPECT_EQ(records.lines, (std::vector<std::string>{"rewarded show", "rewarded refuse rewarded=false",
                                                       "rewarded close rewarded=true"}));
}

// A show that ends with the service's error is traced as closed without being shown.
TEST_F(AdMediationManagerTest, AShowEndingWithAnErrorIsTracedAsNotShown) {
    KorvTest::BrokenAdvertSource broken;
    AdvertScene ads(QuickHouseAdverts(1.0f));
    AdvertRecords records(ads.scene);
    ads.adverts.UseAdvertSource(broken);
    ads.adverts.Init();
    auto interstitial = ads.Start(ads.adverts.ShowInterstitialAsync());
    auto rewarded = ads.Start(ads.adverts.ShowRewardedAdAsync());
    ads.RunFor(0.2);
    ASSERT_TRUE(interstitial.failed());
    ASSERT_TRUE(rewarded.failed());
    EXPECT_EQ(records.lines, (std::vector<std::string>{"interstitial show", "interstitial close shown=false",
                                                       "rewarded show", "rewarded close rewarded=false"}));
}

}  // namespace
