/*
 * Drives the match state machine frame by frame on a fresh game scene and checks the status,
 * clock, boosts and trace after each step. The To helpers build on one another, each reaching a
 * status through the ones before it, so tests can start anywhere in a match. One table lists the
 * transitions with their causes, and a single test replays each row in its own scene. The other
 * tests follow longer paths: count-downs, pauses, the match end, handlers that change the status,
 * and boosts. Trace records accumulate from the first frame, so tests that compare whole lists
 * usually clear the trace once their starting status is reached.
 */
#include "scene/GameSceneFixture.h"

#include "core/GameManager.h"
#include "screens/SettingController.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using KorvProject::AllStatus;
using KorvProject::GameManager;
using KorvProject::GameStatus;
using KorvTest::GameSceneFixture;

namespace {

using Step = std::function<void(GameSceneFixture&)>;

// Brings a fresh game (after its first frame, in the menu) to a status.
void ToMenu(GameSceneFixture& game) { game.Tick(); }
// The helpers from here on chain: each calls an earlier one and adds the step that leads on from
// it. A change in one therefore moves the starting point of all that build on it.
void ToBoostShop(GameSceneFixture& game) {
    ToMenu(game);
    game.gm().SetStatus(GameStatus::BoostShop);
}
void ToSettingFromMenu(GameSceneFixture& game) {
    ToMenu(game);
    game.gm().SetStatus(GameStatus::Setting);
}
// PlayerReplay also starts the first match, straight from the boost shop; no earlier match is
// needed.
void ToStartGame(GameSceneFixture& game) {
    ToBoostShop(game);
    game.gm().PlayerReplay();
}
// Exactly one frame separates StartGame from LoadMission, and one more separates that from
// Startup, so a second Tick here would overshoot the status.
void ToLoadMission(GameSceneFixture& game) {
    ToStartGame(game);
    game.Tick();
}
void ToStartup(GameSceneFixture& game) {
    ToLoadMission(game);
    game.Tick();
}
void ToRun(GameSceneFixture& game) {
    ToMenu(game);
    game.StartMatch();
}
// PlayerLose while the clock still has time ends only the step: the match goes on to FinishStep,
// not to TimeOut.
void ToFinishStep(GameSceneFixture& game) {
    ToRun(game);
    game.gm().PlayerLose();
}
// No PlayerLose here: the running step is left alone until the match clock runs out. A failed
// ASSERT in this void helper returns from the helper only, so the calling test carries on and has
// to notice the wrong status itself.
void ToFinish(GameSceneFixture& game) {
    ToRun(game);
    ASSERT_TRUE(game.TickUntil(GameStatus::Finish));
}
// The same PlayerLose call that gives FinishStep during Run gives TimeOut once the status is
// Finish.
void ToTimeOut(GameSceneFixture& game) {
    ToFinish(game);
    game.gm().PlayerLose();
}
void ToResult(GameSceneFixture& game) {
    ToTimeOut(game);
    ASSERT_TRUE(game.TickUntil(GameStatus::Result));
}
void ToPause(GameSceneFixture& game) {
    ToRun(game);
    game.gm().SetStatus(GameStatus::Pause);
}
void ToSettingFromPause(GameSceneFixture& game) {
    ToPause(game);
    game.gm().SetStatus(GameStatus::Setting);
}

// The settings screen's close: back to the status it was opened from.
void CloseSettings(GameSceneFixture& game) {
    // The status to return to is kept by the settings screen, separately from the manager's own
    // sttBefore. It is Menu or Pause depending on where the settings were opened, which lets one
    // close step serve both rows of the table.
    auto* settings = game.scene().FindObjectOfType<KorvProject::SettingController>();
    ASSERT_NE(settings, nullptr);
    game.gm().SetStatus(settings->sttBefore);
}

// Makes a step that sets the given status. The status is captured by value because the step is
// stored in the table and runs long after this call has returned.
Step Set(GameStatus status) {
    return [status](GameSceneFixture& game) { game.gm().SetStatus(status); };
}
// Makes a step that lets game time pass, for the transitions that need no input.
Step Seconds(float seconds) {
    return [seconds](GameSceneFixture& game) { game.TickSeconds(seconds); };
}

// One row of the table. The final status alone would not tell two routes apart: resuming through
// SetStatus(Resume) and calling Resume() both end in Run, but the first traces "Resume", "Run" and
// the second only "Run".
struct Transition {
    const char* name;
    Step reachFrom;
    GameStatus from;
    Step cause;
    GameStatus to;
    // The statuses the cause passes through, in order (the trace's status records).
    std::vector<std::string> statuses;
};

// Every transition of the match state machine, each with the cause that makes it.
const std::vector<Transition>& Transitions() {
    // Built once, on the first call, and shared afterwards. That is fine for repeated use because
    // the rows hold only steps and expected values; the game they act on is passed in.
    static const std::vector<Transition> table = {
        {"MenuToBoostShop", ToMenu, GameStatus::Menu, Set(GameStatus::BoostShop), GameStatus::BoostShop, {"BoostShop"}},
        {"MenuToSetting", ToMenu, GameStatus::Menu, Set(GameStatus::Setting), GameStatus::Setting, {"Setting"}},
        {"SettingClosedToMenu", ToSettingFromMenu, GameStatus::Setting, CloseSettings, GameStatus::Menu, {"Menu"}},
        {"BoostShopBackToMenu", ToBoostShop, GameStatus::BoostShop, Set(GameStatus::Menu), GameStatus::Menu, {"Menu"}},
        {"BoostShopPlayToStartGame", ToBoostShop, GameStatus::BoostShop,
         [](GameSceneFixture& game) { game.gm().PlayerReplay(); }, GameStatus::StartGame, {"StartGame"}},
        {"StartGameNextFrameToLoadMission", ToStartGame, GameStatus::StartGame, Seconds(GameSceneFixture::kDt),
         GameStatus::LoadMission, {"LoadMission"}},
        {"LoadMissionNextFrameToStartup", ToLoadMission, GameStatus::LoadMission, Seconds(GameSceneFixture::kDt),
         GameStatus::Startup, {"Startup"}},
        {"StartupCountDownToRun", ToStartup, GameStatus::Startup, Seconds(6.0f), GameStatus::Run, {"Run"}},
        {"RunClockToFinish", ToRun, GameStatus::Run, Seconds(40.0f), GameStatus::Finish, {"Finish"}},
        {"RunStepEndToFinishStep", ToRun, GameStatus::Run, [](GameSceneFixture& game) { game.gm().PlayerLose(); },
         GameStatus::FinishStep, {"FinishStep"}},
        {"FinishStepEndToTimeOut", ToFinish, GameStatus::Finish, [](GameSceneFixture& game) { game.gm().PlayerLose(); },
         GameStatus::TimeOut, {"TimeOut"}},
        {"FinishStepWaitToLoadMission", ToFinishStep, GameStatus::FinishStep, Seconds(2.0f), GameStatus::LoadMission,
         {"LoadMission"}},
        {"FinishStepTapToLoadMission", ToFinishStep, GameStatus::FinishStep,
         [](GameSceneFixture& game) {
             // The skip plus a single frame must be enough here, where the row above lets the full
             // two seconds pass.
             game.gm().SkipFinishStep();
             game.Tick();
         },
         GameStatus::LoadMission, {"LoadMission"}},
        {"TimeOutWaitToResult", ToTimeOut, GameStatus::TimeOut, Seconds(2.0f), GameStatus::Result, {"Result"}},
        {"ResultToBoostShop", ToResult, GameStatus::Result, Set(GameStatus::BoostShop), GameStatus::BoostShop,
         {"BoostShop"}},
        {"ResultToMenu", ToResult, GameStatus::Result, Set(GameStatus::Menu), GameStatus::Menu, {"Menu"}},
        {"RunToPause", ToRun, GameStatus::Run, Set(GameStatus::Pause), GameStatus::Pause, {"Pause"}},
        {"MenuToPause", ToMenu, GameStatus::Menu, Set(GameStatus::Pause), GameStatus::Pause, {"Pause"}},
        {"SettingFromPauseClosedToPause", ToSettingFromPause, GameStatus::Setting, CloseSettings, GameStatus::Pause,
         {"Pause"}},
        {"PauseResumeButtonToRun", ToPause, GameStatus::Pause, Set(GameStatus::Resume), GameStatus::Run,
         {"Resume", "Run"}},
        {"PauseToSetting", ToPause, GameStatus::Pause, Set(GameStatus::Setting), GameStatus::Setting, {"Setting"}},
        {"PauseExitToMenu", ToPause, GameStatus::Pause, Set(GameStatus::Menu), GameStatus::Menu, {"Menu"}},
        {"PauseBackKeyNoToRun", ToPause, GameStatus::Pause, [](GameSceneFixture& game) { game.gm().Resume(); },
         GameStatus::Run, {"Run"}},
    };
    return table;
}

// Each row gets a new fixture, so nothing carries over between rows. The ASSERT on the starting
// status also catches a helper that gave up early, and ends the whole test rather than just that
// row. The trace is cleared after the start is reached, leaving only the statuses the cause itself
// passes through.
TEST(GameManagerTest, EveryTransitionOfTheMatchHappensOnItsCause) {
    for (const Transition& transition : Transitions()) {
        SCOPED_TRACE(transition.name);
        GameSceneFixture game;
        transition.reachFrom(game);
        ASSERT_EQ(game.status(), transition.from);
        game.ClearTrace();
        transition.cause(game);
        EXPECT_EQ(game.status(), transition.to);
        EXPECT_EQ(game.Values("status"), transition.statuses);
    }
}

// Before the first frame the status is None; that frame moves it to Menu. The ASSERT on the single
// status record also guarantees that the loop below finds one, so the pointer is not null when it
// is read.
TEST(GameManagerTest, TheGameStartsInTheMenu) {
    GameSceneFixture game;
    EXPECT_EQ(game.status(), GameStatus::None);
    game.Tick();
    EXPECT_EQ(game.status(), GameStatus::Menu);
    ASSERT_EQ(game.Values("status"), std::vector<std::string>{"Menu"});
    const KorvEngine::TraceRecord* menu = nullptr;
    for (const auto& record : game.trace()) {
        if (record.kind == "status") menu = &record;
    }
    EXPECT_EQ(*menu->Find("before")->text(), "None");
}

// A new match: StartGame, on the next frame LoadMission, on the one after Startup, with nothing
// remembered from before re-entered in between.
TEST(GameManagerTest, ANewMatchLoadsItsMissionOnTheNextFrameAndCountsDown) {
    GameSceneFixture game;
    ToBoostShop(game);
    game.ClearTrace();
    game.gm().PlayerReplay();
    EXPECT_EQ(game.status(), GameStatus::StartGame);
    game.Tick();
    EXPECT_EQ(game.status(), GameStatus::LoadMission);
    game.Tick();
    EXPECT_EQ(game.status(), GameStatus::Startup);
    EXPECT_EQ(game.Values("status"), (std::vector<std::string>{"StartGame", "LoadMission", "Startup"}));
    // One mission in total: passing through LoadMission must load it once, not again on entering
    // Startup.
    EXPECT_EQ(game.Missions().size(), 1u);
}

// The first count-down of a match lasts timeStartup + 3 seconds, the later ones timeStartup.
TEST(GameManagerTest, TheFirstCountDownOfAMatchIsThreeSecondsLonger) {
    GameSceneFixture game;
    ToStartup(game);
    int firstFrames = 0;
    while (game.status() == GameStatus::Startup) {
        game.Tick();
        ++firstFrames;
    }
    EXPECT_EQ(game.status(), GameStatus::Run);
    // Three seconds of timeStartup plus the three extra give 6. The comparison is exact, so a
    // count-down even one frame longer or shorter fails.
    EXPECT_EQ(firstFrames * GameSceneFixture::kDt, 3.0f + 3.0f);

    // Losing the step leads through FinishStep and LoadMission back to Startup within the same
    // match, which makes the next count-down a later one.
    game.gm().PlayerLose();
    ASSERT_TRUE(game.TickUntil(GameStatus::Startup));
    int laterFrames = 0;
    while (game.status() == GameStatus::Startup) {
        game.Tick();
        ++laterFrames;
    }
    EXPECT_EQ(game.status(), GameStatus::Run);
    EXPECT_EQ(laterFrames * GameSceneFixture::kDt, 3.0f);
}

// The match clock runs only in Run: not in the count-downs, the waits after a step or a pause.
TEST(GameManagerTest, TheRunningTimeCountsOnlyWhileRunning) {
    GameSceneFixture game;
    ToStartup(game);
    // Two seconds of the six-second first count-down, so the status is still Startup when the
    // clock is read.
    game.TickSeconds(2.0f);
    EXPECT_EQ(game.gm().currentTimePlay, 0.0f) << "count-down";
    ASSERT_TRUE(game.TickUntil(GameStatus::Run));
    EXPECT_EQ(game.gm().currentTimePlay, 0.0f);
    game.TickSeconds(1.0f);
    EXPECT_EQ(game.gm().currentTimePlay, 1.0f) << "run";
    // The HUD shows the time left, not the time played: 40 seconds of match minus the 1 second
    // run.
    EXPECT_EQ(game.hud().timePlayGame, 39.0f);

    game.gm().PlayerLose();
    game.TickSeconds(1.0f);
    EXPECT_EQ(game.gm().currentTimePlay, 1.0f) << "wait after the step";
    ASSERT_TRUE(game.TickUntil(GameStatus::Run));
    EXPECT_EQ(game.gm().currentTimePlay, 1.0f) << "second count-down";

    game.gm().SetStatus(GameStatus::Pause);
    game.TickSeconds(5.0f);
    EXPECT_EQ(game.gm().currentTimePlay, 1.0f) << "pause";
    game.gm().SetStatus(GameStatus::Resume);
    EXPECT_EQ(game.status(), GameStatus::Run);
    game.TickSeconds(0.5f);
    EXPECT_EQ(game.gm().currentTimePlay, 1.5f) << "running again";
}

// The clock runs out during a step: Finish at once, the step goes on, and its end is the end of
// the match: TimeOut with its event, no wait after the step, no EndMission; then the result.
TEST(GameManagerTest, AStepEndingAfterTheClockRanOutEndsTheMatch) {
    GameSceneFixture game;
    ToFinish(game);
    EXPECT_EQ(game.hud().timePlayGame, 0.0f);
    game.ClearTrace();

    game.gm().PlayerLose();
    EXPECT_EQ(game.status(), GameStatus::TimeOut);
    EXPECT_EQ(game.gm().sttBefore, GameStatus::Finish);
    EXPECT_EQ(game.EventCount("TimeOut"), 1);
    // Stops one frame short of the end of the wait, so the single Tick below pins down the very
    // frame on which the result appears.
    game.TickSeconds(1.75f);
    EXPECT_EQ(game.status(), GameStatus::TimeOut);
    game.Tick();
    EXPECT_EQ(game.status(), GameStatus::Result);
    EXPECT_EQ(game.Values("status"), (std::vector<std::string>{"TimeOut", "Result"}));
    EXPECT_EQ(game.EventCount("EndMission"), 0);
    // Counts the trace's result records, since the result must be reported once and not on every
    // frame spent in Result.
    int results = 0;
    for (const auto& record : game.trace()) results += record.kind == "result" ? 1 : 0;
    EXPECT_EQ(results, 1);
}

// The trace is cleared after the step has ended, so the one EndMission counted was raised by the
// wait itself or on leaving it, not by PlayerLose.
TEST(GameManagerTest, TheWaitAfterAStepRaisesEndMissionBeforeTheNextMission) {
    GameSceneFixture game;
    ToFinishStep(game);
    game.ClearTrace();
    game.TickSeconds(2.0f);
    EXPECT_EQ(game.status(), GameStatus::LoadMission);
    EXPECT_EQ(game.EventCount("EndMission"), 1);
}

// Asking for a pause while paused or in the settings keeps the status of the first pause.
TEST(GameManagerTest, APauseWhilePausedKeepsTheStatusToResumeTo) {
    GameSceneFixture game;
    ToPause(game);
    EXPECT_EQ(game.gm().sttBeforePause, GameStatus::Run);
    // If a repeated pause overwrote sttBeforePause, it would hold Pause, or Setting after the
    // detour below, and the Resume at the end could not lead back to Run.
    game.gm().SetStatus(GameStatus::Pause);
    EXPECT_EQ(game.gm().sttBeforePause, GameStatus::Run);
    game.gm().SetStatus(GameStatus::Setting);
    game.gm().SetStatus(GameStatus::Pause);
    EXPECT_EQ(game.gm().sttBeforePause, GameStatus::Run);
    game.gm().SetStatus(GameStatus::Resume);
    EXPECT_EQ(game.status(), GameStatus::Run);
}

// Settings opened from the pause screen go back to it, and resuming then goes back to the match.
TEST(GameManagerTest, SettingsOpenedFromThePauseReturnToThePause) {
    GameSceneFixture game;
    ToSettingFromPause(game);
    const auto* settings = game.scene().FindObjectOfType<KorvProject::SettingController>();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->sttBefore, GameStatus::Pause);
    CloseSettings(game);
    EXPECT_EQ(game.status(), GameStatus::Pause);
    game.gm().SetStatus(GameStatus::Resume);
    EXPECT_EQ(game.status(), GameStatus::Run);
}

// The trace holds three Menu records but the handler counts two raises: the first record comes
// from the opening frame, before the subscription.
TEST(GameManagerTest, SettingTheCurrentStatusAgainRaisesStatusChangeAgain) {
    GameSceneFixture game;
    ToMenu(game);
    int raised = 0;
    KorvEngine::EventHandle handle = game.gm().StatusChange.Subscribe([&raised] { ++raised; });
    game.gm().SetStatus(GameStatus::Menu);
    game.gm().SetStatus(GameStatus::Menu);
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(game.gm().sttBefore, GameStatus::Menu);
    EXPECT_EQ(game.Values("status"), (std::vector<std::string>{"Menu", "Menu", "Menu"}));
    // The handler writes to a local that is destroyed before the game, so it is removed while that
    // local still exists.
    game.gm().StatusChange.Unsubscribe(handle);
}

// A StatusChange handler may set another status; every later step reads the status anew, so
// the screen step and the later handlers see the status the handler set.
TEST(GameManagerTest, StatusChangeHandlersMaySetTheStatusThemselves) {
    GameSceneFixture game;
    ToMenu(game);
    GameManager& gm = game.gm();
    std::vector<GameStatus> seenByLaterHandler;
    // Subscribed before the watcher on purpose: the redirect has to run first for the watcher
    // never to see Setting. Its check for Setting also ends the recursion, because the nested
    // raise arrives with BoostShop and sets nothing more.
    KorvEngine::EventHandle redirect = gm.StatusChange.Subscribe([&gm] {
        if (gm.currentStatus() == GameStatus::Setting) gm.SetStatus(GameStatus::BoostShop);
    });
    KorvEngine::EventHandle watch =
        gm.StatusChange.Subscribe([&gm, &seenByLaterHandler] { seenByLaterHandler.push_back(gm.currentStatus()); });
    game.ClearTrace();

    gm.SetStatus(GameStatus::Setting);

    EXPECT_EQ(gm.currentStatus(), GameStatus::BoostShop);
    EXPECT_EQ(game.Values("status"), (std::vector<std::string>{"Setting", "BoostShop"}));
    // The inner change's own raise, then the rest of the outer raise.
    EXPECT_EQ(seenByLaterHandler, (std::vector<GameStatus>{GameStatus::BoostShop, GameStatus::BoostShop}));
    game.Tick();
    EXPECT_EQ(gm.currentStatus(), GameStatus::BoostShop);
    gm.StatusChange.Unsubscribe(redirect);
    gm.StatusChange.Unsubscribe(watch);
}

// The manager remembers only the latest event, so PlayerRun replaces ButtonPlay, while the trace
// keeps both in order.
TEST(GameManagerTest, SetAllStatusKeepsTheLastEventAndTracesIt) {
    GameSceneFixture game;
    ToMenu(game);
    game.ClearTrace();
    game.gm().SetAllStatus(AllStatus::ButtonPlay);
    game.gm().SetAllStatus(AllStatus::PlayerRun);
    EXPECT_EQ(game.gm().currentAllSatus, AllStatus::PlayerRun);
    EXPECT_EQ(game.Values("event"), (std::vector<std::string>{"ButtonPlay", "PlayerRun"}));
}

TEST(GameManagerTest, AMissionLoadRaisesTheEventsOfTheArmedBoosts) {
    GameSceneFixture game;
    ToBoostShop(game);
    game.gm().UseBoot(KorvProject::ItemType::Shield);
    game.gm().UseBoot(KorvProject::ItemType::ExtraScore);
    game.gm().PlayerReplay();
    // This frame only enters LoadMission. Clearing the trace after it separates the boost events
    // of the load from whatever was raised while arming them.
    game.Tick();
    game.ClearTrace();
    game.Tick();  // the mission loads
    std::vector<std::string> used;
    for (const std::string& event : game.Values("event")) {
        if (event.starts_with("PlayerUsed")) used.push_back(event);
    }
    EXPECT_EQ(used, (std::vector<std::string>{"PlayerUsedShield", "PlayerUsedExtraScore"}));
}

// The boost is armed before the match and the match played to its result, so the empty list shows
// the end of the match clearing it. The inventory reads 2, the same count the Shield test below
// finds right after one use.
TEST(GameManagerTest, TheMatchEndClearsTheArmedBoosts) {
    GameSceneFixture game;
    ToBoostShop(game);
    game.gm().UseBoot(KorvProject::ItemType::FireBall);
    game.gm().PlayerReplay();
    ASSERT_TRUE(game.TickUntil(GameStatus::Finish));
    game.gm().PlayerLose();
    ASSERT_TRUE(game.TickUntil(GameStatus::Result));
    EXPECT_TRUE(game.gm().GetListActiveBoot().empty());
    EXPECT_EQ(game.gm().GetAmountInvenBoot(KorvProject::ItemType::FireBall), 2);
}

// Runs in Pause on purpose: unlike the match clock, the double score keeps counting down there. It
// still holds after 9.75 seconds, ends on the next frame, and its timer goes back to 0.
TEST(GameManagerTest, DoubleScoreEndsAfterItsTimeInEveryStatus) {
    GameSceneFixture game;
    ToPause(game);
    game.gm().SetDoubleScore();
    EXPECT_EQ(game.gm().scoreStatus, KorvProject::GameScoreStatus::Double);
    game.TickSeconds(9.75f);
    EXPECT_EQ(game.gm().scoreStatus, KorvProject::GameScoreStatus::Double);
    game.Tick();
    EXPECT_EQ(game.gm().scoreStatus, KorvProject::GameScoreStatus::Normal);
    EXPECT_EQ(game.gm().currentTimeDoubleScore, 0.0f);
}

TEST(GameManagerTest, UseBootWarnsWithTheKindsName) {
    GameSceneFixture game;
    ToBoostShop(game);
    KorvEngine::LogCapture log;
    game.gm().UseBoot(KorvProject::ItemType::Shield);
    EXPECT_EQ(log.CountContaining(KorvEngine::LogLevel::Warning, "USEBOOT Shield"), 1);
    // A single use leaves 3 active and 2 in the inventory, so the two amounts are separate counts
    // and must not be taken for one another.
    EXPECT_EQ(game.gm().GetAmountActiveBoot(KorvProject::ItemType::Shield), 3);
    EXPECT_EQ(game.gm().GetAmountInvenBoot(KorvProject::ItemType::Shield), 2);
}

}  // namespace
