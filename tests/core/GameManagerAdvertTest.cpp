#include "scene/GameSceneFixture.h"

#include "core/GameManager.h"
#include "platform/scene/GameObject.h"
#include "screens/GuiManager.h"
#include "services/AdMediationManager.h"
#include "services/KorvSystem.h"
#include "support/BrokenAdvertSource.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using KorvProject::GameManager;
using KorvProject::GameStatus;
using KorvTest::GameSceneFixture;

namespace {

// The house advert simulator with an interstitial always there, shown for two seconds.
GameSceneFixture::Options AdvertsAlwaysThere() {
    GameSceneFixture::Options options;
    options.adverts.fillRate = 1.0f;
    options.adverts.displaySeconds = 2.0f;
    return options;
}

bool TouchBlocked() { return KorvProject::GuiManager::instance()->BlockTouchUi->activeSelf(); }

// In a running step 31 seconds after the first count-down began: both advert kinds are due.
void RunWithAdvertsDue(GameSceneFixture& game) {
    game.Tick();
    game.StartMatch();
    game.TickSeconds(25.0f);
    ASSERT_EQ(game.status(), GameStatus::Run);
}

TEST(GameManagerAdvertTest, TheFirstStartUpArmsBothTimersThirtySecondsAhead) {
    GameSceneFixture game;
    game.Tick();
    EXPECT_EQ(game.gm().timeShowInterstitialAds, (std::array<float, 2>{0.0f, 0.0f}));
    game.StartMatch();
    const auto armed = game.gm().timeShowInterstitialAds;
    EXPECT_EQ(armed[0], 0.75f + 30.0f);  // Startup was set on the third frame
    EXPECT_EQ(armed[1], 0.75f + 30.0f);
    game.gm().PlayerLose();
    ASSERT_TRUE(game.TickUntil(GameStatus::Run));
    EXPECT_EQ(game.gm().timeShowInterstitialAds, armed) << "a later start-up does not move them";
}

// A goal 10 s after the first start-up: no interstitial yet, the step ends at once, without the
// celebration wait.
TEST(GameManagerAdvertTest, AGoalBeforeTheFirstThirtySecondsEndsTheStepAtOnce) {
    GameSceneFixture game(AdvertsAlwaysThere());
    game.Tick();
    game.StartMatch();
    game.TickSeconds(4.0f);
    game.ClearTrace();
    game.gm().PlayerGoal();
    EXPECT_EQ(game.status(), GameStatus::FinishStep);
    EXPECT_EQ(game.Values("status"), std::vector<std::string>{"FinishStep"});
    EXPECT_FALSE(TouchBlocked());
}

// After a shown Fail interstitial a Goal interstitial may follow at the next step, and the Fail
// kind then waits its 30 seconds.
TEST(GameManagerAdvertTest, EachKindOfStepEndHasItsOwnTimer) {
    GameSceneFixture game(AdvertsAlwaysThere());
    RunWithAdvertsDue(game);
    game.ClearTrace();

    game.gm().PlayerLose();
    EXPECT_EQ(game.status(), GameStatus::ShowAds) << "no celebration wait after a fall";
    EXPECT_TRUE(TouchBlocked());
    const float playedBeforeAdvert = game.gm().currentTimePlay;
    ASSERT_TRUE(game.TickUntil(GameStatus::FinishStep, 5.0f));
    EXPECT_FALSE(TouchBlocked());
    EXPECT_EQ(game.gm().currentTimePlay, playedBeforeAdvert) << "the advert does not use up the running time";
    const float failShownUntil = static_cast<float>(game.scene().time().timeSinceLevelLoad()) + 30.0f;
    EXPECT_EQ(game.gm().timeShowInterstitialAds[0], failShownUntil);

    ASSERT_TRUE(game.TickUntil(GameStatus::Run));
    const float playedAtGoal = game.gm().currentTimePlay;
    game.ClearTrace();
    game.gm().PlayerGoal();
    EXPECT_EQ(game.status(), GameStatus::Run) << "the goal celebration plays first";
    game.TickSeconds(2.0f);
    EXPECT_EQ(game.status(), GameStatus::ShowAds);
    EXPECT_EQ(game.gm().currentTimePlay, playedAtGoal + 2.0f) << "the celebration runs on the match clock";
    ASSERT_TRUE(game.TickUntil(GameStatus::FinishStep, 5.0f));
    EXPECT_EQ(game.Values("status"), (std::vector<std::string>{"ShowAds", "FinishStep"}));
    EXPECT_GT(game.gm().timeShowInterstitialAds[1], game.scene().time().timeSinceLevelLoad());

    ASSERT_TRUE(game.TickUntil(GameStatus::Run));
    game.gm().PlayerLose();
    EXPECT_EQ(game.status(), GameStatus::FinishStep) << "the Fail kind waits its 30 seconds";
}

// With no advert to show, a due step end still ends the step at once after its ShowAds moment,
// and the timer is not moved.
TEST(GameManagerAdvertTest, WithoutAnAdvertTheStepEndsAndTheTimerStays) {
    GameSceneFixture game;
    RunWithAdvertsDue(game);
    const auto timers = game.gm().timeShowInterstitialAds;
    game.ClearTrace();
    game.gm().PlayerLose();
    EXPECT_EQ(game.status(), GameStatus::FinishStep);
    EXPECT_EQ(game.Values("status"), (std::vector<std::string>{"ShowAds", "FinishStep"}));
    EXPECT_EQ(game.gm().timeShowInterstitialAds, timers);
    EXPECT_FALSE(TouchBlocked());
}

// The play time runs out during the goal celebration: the status is never ShowAds, the
// interstitial is shown, and its answer ends the match through TimeOut.
TEST(GameManagerAdvertTest, AnAdvertAnswerAfterTheClockRanOutEndsTheMatch) {
    GameSceneFixture game(AdvertsAlwaysThere());
    game.Tick();
    game.StartMatch();
    game.TickSeconds(39.0f);
    ASSERT_EQ(game.status(), GameStatus::Run);
    game.ClearTrace();

    game.gm().PlayerGoal();
    game.TickSeconds(2.0f);
    EXPECT_EQ(game.status(), GameStatus::Finish);
    EXPECT_TRUE(TouchBlocked()) << "the interstitial is on screen";
    ASSERT_TRUE(game.TickUntil(GameStatus::TimeOut, 5.0f));
    EXPECT_EQ(game.Values("status"), (std::vector<std::string>{"Finish", "TimeOut"}));
    EXPECT_EQ(game.EventCount("TimeOut"), 1);
    EXPECT_FALSE(TouchBlocked());
    EXPECT_TRUE(game.TickUntil(GameStatus::Result, 5.0f));
}

// What the player does during the goal celebration before a due interstitial, and what the
// step's end then does: it waits through a pause and the settings, and does nothing once the
// match or the step is gone.
struct CelebrationCase {
    const char* name;
    std::function<void(GameSceneFixture&)> duringCelebration;
    GameStatus afterCelebration;  // the status once the celebration time is over
    std::function<void(GameSceneFixture&)> afterwards;
    std::vector<std::string> statusesAfterwards;  // status records from `afterwards` on
};

void Pause(GameSceneFixture& game) { game.gm().SetStatus(GameStatus::Pause); }
void Nothing(GameSceneFixture&) {}

const std::vector<CelebrationCase>& CelebrationCases() {
    static const std::vector<CelebrationCase> cases = {
        {"PausedWaitsForTheResume", Pause, GameStatus::Pause,
         [](GameSceneFixture& game) {
             game.gm().SetStatus(GameStatus::Resume);
             game.TickSeconds(0.5f);
         },
         {"Resume", "Run", "ShowAds"}},
        {"SettingsFromThePauseWait", [](GameSceneFixture& game) {
             Pause(game);
             game.gm().SetStatus(GameStatus::Setting);
         },
         GameStatus::Setting,
         [](GameSceneFixture& game) {
             game.gm().SetStatus(GameStatus::Pause);
             game.TickSeconds(1.0f);
             game.gm().SetStatus(GameStatus::Resume);
             game.TickSeconds(0.5f);
         },
         {"Pause", "Resume", "Run", "ShowAds"}},
        {"LeftToTheMenuDoesNothing", [](GameSceneFixture& game) {
             Pause(game);
             game.gm().SetStatus(GameStatus::Menu);
         },
         GameStatus::Menu, [](GameSceneFixture& game) { game.TickSeconds(5.0f); }, {}},
        {"ANewMatchIsLeftAlone", [](GameSceneFixture& game) {
             Pause(game);
             game.gm().SetStatus(GameStatus::Menu);
             game.gm().SetStatus(GameStatus::BoostShop);
             game.gm().PlayerReplay();
         },
         GameStatus::Startup, [](GameSceneFixture& game) { game.TickSeconds(5.0f); }, {"Run"}},
        {"NothingDoneShowsTheAdvert", Nothing, GameStatus::ShowAds, [](GameSceneFixture& game) { game.TickSeconds(2.0f); },
         {"FinishStep"}},
    };
    return cases;
}

TEST(GameManagerAdvertTest, TheGoalAdvertEndsOnlyTheStepThatIsStillBeingPlayed) {
    for (const CelebrationCase& celebration : CelebrationCases()) {
        SCOPED_TRACE(celebration.name);
        GameSceneFixture game(AdvertsAlwaysThere());
        RunWithAdvertsDue(game);
        game.gm().PlayerGoal();
        game.TickSeconds(1.0f);
        celebration.duringCelebration(game);
        game.TickSeconds(2.0f);
        EXPECT_EQ(game.status(), celebration.afterCelebration);
        game.ClearTrace();
        celebration.afterwards(game);
        EXPECT_EQ(game.Values("status"), celebration.statusesAfterwards);
    }
}

TEST(GameManagerAdvertTest, APauseDuringTheAdvertKeepsTheStepEndUntilTheResume) {
    GameSceneFixture game(AdvertsAlwaysThere());
    RunWithAdvertsDue(game);
    game.gm().PlayerLose();
    ASSERT_EQ(game.status(), GameStatus::ShowAds);
    Pause(game);  // the back key reaches the game under the touch blocker
    game.TickSeconds(3.0f);
    EXPECT_EQ(game.status(), GameStatus::Pause);
    EXPECT_FALSE(TouchBlocked());
    game.ClearTrace();
    game.gm().SetStatus(GameStatus::Resume);
    game.Tick();
    EXPECT_EQ(game.Values("status"), (std::vector<std::string>{"Resume", "ShowAds", "FinishStep"}));
}

TEST(GameManagerAdvertTest, TheResultShowsAnInterstitialBehindTheTouchBlocker) {
    GameSceneFixture game(AdvertsAlwaysThere());
    game.Tick();
    game.StartMatch();
    ASSERT_TRUE(game.TickUntil(GameStatus::Finish));
    const auto timers = game.gm().timeShowInterstitialAds;
    game.gm().PlayerLose();  // a Fail advert, then the match ends
    ASSERT_TRUE(game.TickUntil(GameStatus::TimeOut, 5.0f));
    ASSERT_TRUE(game.TickUntil(GameStatus::Result, 5.0f));
    EXPECT_TRUE(TouchBlocked());
    game.TickSeconds(2.5f);
    EXPECT_FALSE(TouchBlocked());
    EXPECT_EQ(game.status(), GameStatus::Result);
    EXPECT_EQ(game.gm().timeShowInterstitialAds[1], timers[1]) << "the result advert moves no timer";
}

TEST(GameManagerAdvertTest, ASecondEndOfTheSameStepIsIgnored) {
    GameSceneFixture game;
    game.Tick();
    game.StartMatch();
    game.gm().PlayerLose();
    ASSERT_EQ(game.status(), GameStatus::FinishStep);
    game.Tick();
    KorvEngine::LogCapture log;
    game.ClearTrace();
    game.gm().PlayerLose();
    EXPECT_TRUE(game.Values("status").empty());
    EXPECT_EQ(log.CountContaining(KorvEngine::LogLevel::Warning, "already ended"), 1);
}

// An interstitial that is refused, fails to display or ends with an error, at a step's end and
// at the result.
struct NeverShownCase {
    const char* name;
    float fillRate;
    bool failDisplay;
    bool broken;  // every show ends with an error
};

const std::vector<NeverShownCase> kNeverShownCases = {{"no advert", 0.0f, false, false},
                                                      {"display fails", 1.0f, true, false},
                                                      {"show ends with an error", 1.0f, false, true}};

// A game whose adverts behave as the case says.
struct NeverShownGame {
    explicit NeverShownGame(const NeverShownCase& c) : game(Options(c)) {
        if (c.broken) KorvProject::KorvSystem::instance()->adMediationManager->UseAdvertSource(broken);
    }
    static GameSceneFixture::Options Options(const NeverShownCase& c) {
        GameSceneFixture::Options options = AdvertsAlwaysThere();
        options.adverts.fillRate = c.fillRate;
        options.adverts.failDisplay = c.failDisplay;
        return options;
    }
    // Whether the error of a broken show was logged as the game's own error line, when expected.
    void ExpectErrorLogged(const NeverShownCase& c) {
        if (!c.broken) return;
        EXPECT_EQ(broken.shows, 1);
        EXPECT_EQ(log.CountContaining(KorvEngine::LogLevel::Error, "the interstitial ended with an error"), 1);
    }

    KorvTest::BrokenAdvertSource broken;  // outlives the game that uses it
    GameSceneFixture game;
    KorvEngine::LogCapture log;
};

// At a step's end: the blocker comes down and the step ends as after no advert, no timer moved.
TEST(GameManagerAdvertTest, AStepEndAdvertThatNeverShowsLowersTheBlockerAndEndsTheStep) {
    for (const NeverShownCase& c : kNeverShownCases) {
        SCOPED_TRACE(c.name);
        NeverShownGame never(c);
        GameSceneFixture& game = never.game;
        RunWithAdvertsDue(game);
        const auto timers = game.gm().timeShowInterstitialAds;
        game.gm().PlayerLose();
        game.TickSeconds(1.0f);
        EXPECT_EQ(game.status(), GameStatus::FinishStep);
        EXPECT_FALSE(TouchBlocked());
        EXPECT_EQ(game.gm().timeShowInterstitialAds, timers);
        never.ExpectErrorLogged(c);
        EXPECT_TRUE(game.TickUntil(GameStatus::Run)) << "the next step is played";
    }
}

// At the result: the blocker comes down and the result screen stays usable.
TEST(GameManagerAdvertTest, AResultAdvertThatNeverShowsLowersTheBlocker) {
    for (const NeverShownCase& c : kNeverShownCases) {
        SCOPED_TRACE(c.name);
        NeverShownGame never(c);
        GameSceneFixture& game = never.game;
        game.Tick();
        game.StartMatch();
        ASSERT_TRUE(game.TickUntil(GameStatus::Finish));
        game.gm().timeShowInterstitialAds = {1.0e9f, 1.0e9f};  // no advert at the step's end
        game.gm().PlayerLose();
        ASSERT_TRUE(game.TickUntil(GameStatus::Result, 5.0f));
        game.TickSeconds(1.0f);
        EXPECT_FALSE(TouchBlocked());
        EXPECT_EQ(game.status(), GameStatus::Result);
        never.ExpectErrorLogged(c);
    }
}

}  // namespace
