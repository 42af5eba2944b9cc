#include "screens/TutorialManager.h"

#include "ScreensScene.h"
#include "platform/ui/DragArea.h"
#include "platform/ui/UiDragHandler.h"
#include "platform/ui/UiGraphic.h"
#include "screens/TutorialViewController.h"

#include <gtest/gtest.h>

#include <vector>

using namespace KorvProject;
using KorvTest::ScreensScene;

namespace {

// A running match with the tutorial overlay of the game scene, its hints shown after short
// delays: step 0 after 0.5 s, step 1 after 1 s, the kick step after 0.5 s.
struct TutorialMatch {
    explicit TutorialMatch(bool tutorialDone = false) {
        view = game.scene.FindObjectOfType<TutorialViewController>(true);
        view->arrDelay = {0.5f, 1.0f, 0.5f};
        game.game->userData.isTutorialDone = tutorialDone;
        game.Tick();  // everything starts, in the menu
        tutorial = TutorialManager::instance();
        game.game->SetStatus(GameStatus::LoadMission);
        tutorial->ResetStepTutorial();  // the mission load starts the tutorial at step 0
        game.game->SetStatus(GameStatus::Run);
        game.game->currentAllSatus = AllStatus::None;
    }

    KorvEngine::GameObject& Hint(size_t step) const { return *view->arrGoTutorial.at(step); }
    bool BoxTakesTouches() const {
        const auto* graphic = view->boxDetectDrag->GetComponent<KorvEngine::UiGraphic>();
        return view->boxDetectDrag->enabled() && graphic != nullptr && graphic->enabled();
    }
    // A drag movement on the drag box, as the UI toolkit reports it (screen pixels).
    void Drag(float dx) {
        KorvEngine::UiDragEvent drag;
        drag.delta = {dx, 3.0f};
        view->boxDetectDrag->OnDrag(drag);
    }
    bool MatchStopped() const { return game.game->currentAllSatus == AllStatus::ButtonPause; }
    // Passes the two swipe steps and lands at the kick step.
    void PassSwipeSteps() {
        game.RunFor(0.6f);
        Drag(-120.0f);
        game.RunFor(1.1f);
        Drag(120.0f);
        ASSERT_EQ(tutorial->stepTuto, 2);
        game.game->currentAllSatus = AllStatus::None;
    }

    ScreensScene game;
    TutorialViewController* view = nullptr;
    TutorialManager* tutorial = nullptr;
};

struct TutorialTest : ::testing::Test, TutorialMatch {};

struct DoneTutorialTest : ::testing::Test, TutorialMatch {
    DoneTutorialTest() : TutorialMatch(true) {}
};

}  // namespace

TEST_F(TutorialTest, ASwipeStepShowsItsHintAfterItsDelayAndStopsTheMatch) {
    EXPECT_EQ(tutorial->stepTuto, 0);
    EXPECT_TRUE(tutorial->isPlayTutorial);
    EXPECT_TRUE(BoxTakesTouches());
    EXPECT_TRUE(view->IsHintWaiting());
    game.RunFor(0.4f);
    EXPECT_FALSE(Hint(0).activeSelf());
    EXPECT_FALSE(MatchStopped());

    game.RunFor(0.2f);
    EXPECT_TRUE(Hint(0).activeSelf());
    EXPECT_EQ(view->currentHint(), &Hint(0));
    EXPECT_TRUE(MatchStopped());
    EXPECT_EQ(game.game->sttBeforePause, GameStatus::Run);
    EXPECT_EQ(game.game->GetCurrentStatus(), GameStatus::Run);  // stopping keeps the status
    EXPECT_FALSE(Hint(1).activeSelf());
    EXPECT_FALSE(Hint(2).activeSelf());
}

TEST(TutorialDragTest, SwipesAddUpUntilTheyPassOneHundredPixelsTheRightWay) {
    struct DragCase {
        const char* name;
        std::vector<float> deltas;
        int stepAfter;
    };
    const std::vector<DragCase> kCases = {
        {"slow drag left", {-30, -30, -30}, 0},
        {"slow drag left passing -100", {-30, -30, -30, -30}, 1},
        {"right first resets the sum", {120, -60, -30}, 0},
        {"then left again", {120, -60, -50}, 1},
        {"exactly -100 is not enough", {-100}, 0},
    };
    for (const DragCase& c : kCases) {
        SCOPED_TRACE(c.name);
        TutorialMatch fresh;
        fresh.game.RunFor(0.6f);  // the hint is up
        for (float dx : c.deltas) fresh.Drag(dx);
        EXPECT_EQ(fresh.tutorial->stepTuto, c.stepAfter);
    }
}

TEST_F(TutorialTest, CompletingASwipeStepResumesTheMatchAndStartsTheNextStep) {
    game.RunFor(0.6f);
    Drag(-150.0f);
    EXPECT_EQ(tutorial->stepTuto, 1);
    EXPECT_EQ(game.game->GetCurrentStatus(), GameStatus::Run);
    EXPECT_FALSE(Hint(0).activeSelf());
    EXPECT_TRUE(BoxTakesTouches());
    game.game->currentAllSatus = AllStatus::None;
    game.RunFor(0.9f);
    EXPECT_FALSE(Hint(1).activeSelf());
    game.RunFor(0.2f);
    EXPECT_TRUE(Hint(1).activeSelf());
    EXPECT_TRUE(MatchStopped());
    Drag(-150.0f);  // the wrong way for step 1
    EXPECT_EQ(tutorial->stepTuto, 1);
    Drag(150.0f);
    EXPECT_EQ(tutorial->stepTuto, 2);
}

TEST_F(TutorialTest, ADragBeforeTheHintShowsDoesNotCompleteTheStep) {
    game.RunFor(0.2f);
    Drag(-150.0f);
    EXPECT_EQ(tutorial->stepTuto, 0);
    game.RunFor(0.4f);  // the hint shows now; the early drag was dropped
    ASSERT_TRUE(Hint(0).activeSelf());
    Drag(-60.0f);
    EXPECT_EQ(tutorial->stepTuto, 0);
    Drag(-60.0f);
    EXPECT_EQ(tutorial->stepTuto, 1);
}

TEST_F(TutorialTest, AStepChangeCancelsTheHintWaitOfTheStepBefore) {
    game.RunFor(0.2f);
    tutorial->NextStep();  // step 1 begins before the hint of step 0 showed
    EXPECT_EQ(tutorial->stepTuto, 1);
    game.RunFor(0.5f);     // step 0's wait would have ended here
    EXPECT_FALSE(Hint(0).activeSelf());
    EXPECT_FALSE(MatchStopped());
    game.RunFor(0.6f);     // step 1's own wait ends 1 s after it began
    EXPECT_TRUE(Hint(1).activeSelf());
    EXPECT_TRUE(MatchStopped());
}

TEST_F(TutorialTest, ANewMissionStartsTheTutorialAgainWithAFreshWait) {
    game.RunFor(0.3f);
    tutorial->ResetStepTutorial();
    EXPECT_EQ(tutorial->stepTuto, 0);
    game.RunFor(0.3f);
    EXPECT_FALSE(Hint(0).activeSelf());
    game.RunFor(0.3f);
    EXPECT_TRUE(Hint(0).activeSelf());
}

TEST_F(TutorialTest, TheKickStepShowsItsHintWithoutStoppingAndTheKickEndsTheTutorial) {
    PassSwipeSteps();
    EXPECT_FALSE(BoxTakesTouches());  // a kick drag during the wait reaches the pitch
    game.RunFor(0.6f);
    EXPECT_TRUE(Hint(2).activeSelf());
    EXPECT_FALSE(MatchStopped());
    EXPECT_FALSE(BoxTakesTouches());  // the kick is drawn with the normal kick drag

    tutorial->NextStep();  // the footballer kicks
    EXPECT_EQ(tutorial->stepTuto, 3);
    EXPECT_FALSE(tutorial->isPlayTutorial);
    EXPECT_TRUE(game.game->userData.isTutorialDone);
    EXPECT_FALSE(Hint(2).activeSelf());

    tutorial->ResetStepTutorial();  // the next mission: nothing starts again
    EXPECT_EQ(tutorial->stepTuto, 3);
    tutorial->NextStep();  // a later kick counts on and ends its step at once
    EXPECT_EQ(tutorial->stepTuto, 4);
    EXPECT_FALSE(tutorial->isPlayTutorial);
}

TEST_F(TutorialTest, AKickBeforeTheKickHintShowedLeavesNoHintAndNoTouchBox) {
    PassSwipeSteps();
    game.RunFor(0.2f);
    tutorial->NextStep();
    game.RunFor(1.0f);
    EXPECT_FALSE(Hint(2).activeSelf());
    EXPECT_FALSE(BoxTakesTouches());
    EXPECT_FALSE(view->IsHintWaiting());
}

TEST_F(DoneTutorialTest, ADoneTutorialHidesEveryHintAndNeverStopsTheMatch) {
    EXPECT_EQ(tutorial->stepTuto, -1);
    EXPECT_FALSE(tutorial->isPlayTutorial);
    EXPECT_FALSE(BoxTakesTouches());
    game.RunFor(2.0f);
    for (size_t step = 0; step < 3; ++step) EXPECT_FALSE(Hint(step).activeSelf()) << step;
    EXPECT_FALSE(MatchStopped());

    tutorial->NextStep();  // kicks still count, and the view stays quiet
    EXPECT_EQ(tutorial->stepTuto, 0);
    game.RunFor(1.0f);
    EXPECT_FALSE(Hint(0).activeSelf());
    EXPECT_FALSE(BoxTakesTouches());
    EXPECT_FALSE(MatchStopped());
}

TEST_F(TutorialTest, AProfileReadAfterTheViewStartedSilencesTheWaitingHint) {
    game.RunFor(0.2f);
    game.game->userData.isTutorialDone = true;  // the saved profile says so
    game.RunFor(0.5f);
    EXPECT_FALSE(Hint(0).activeSelf());
    EXPECT_FALSE(MatchStopped());
    tutorial->NextStep();
    EXPECT_FALSE(BoxTakesTouches());
}

// The hint's delay is running time: it starts when the count-down ends, so a retry after a lost
// step gives the player the same moment of running before the first hint.
TEST_F(TutorialTest, TheHintDelayCountsFromTheEndOfTheCountDown) {
    game.game->SetStatus(GameStatus::Startup);
    game.RunFor(2.0f);
    EXPECT_FALSE(Hint(0).activeSelf());
    EXPECT_FALSE(MatchStopped());
    EXPECT_TRUE(view->IsHintWaiting());
    game.game->SetStatus(GameStatus::Run);
    game.RunFor(0.4f);
    EXPECT_FALSE(Hint(0).activeSelf());
    game.RunFor(0.2f);
    EXPECT_TRUE(Hint(0).activeSelf());
    EXPECT_TRUE(MatchStopped());
}

// Outside a match the tutorial neither stops nor resumes the game: its hint goes, its wait ends
// and its box takes no swipes.
TEST_F(TutorialTest, LeavingTheMatchHidesTheHintAndEndsTheWaitAndTheBox) {
    const std::vector<GameStatus> outside = {GameStatus::Menu, GameStatus::BoostShop, GameStatus::Result};
    for (GameStatus status : outside) {
        SCOPED_TRACE(ToString(status));
        game.game->SetStatus(GameStatus::LoadMission);
        tutorial->ResetStepTutorial();
        game.game->SetStatus(GameStatus::Run);
        game.RunFor(0.6f);
        ASSERT_TRUE(Hint(0).activeSelf());
        game.game->SetStatus(status);
        EXPECT_FALSE(Hint(0).activeSelf());
        EXPECT_FALSE(view->IsHintWaiting());
        EXPECT_FALSE(BoxTakesTouches());
        game.game->currentAllSatus = AllStatus::None;
        view->OnDrag({-150.0f, 0.0f});  // a swipe reaching the box anyway does nothing
        EXPECT_EQ(tutorial->stepTuto, 0);
        EXPECT_EQ(game.game->GetCurrentStatus(), status);
    }
}

TEST_F(TutorialTest, AWaitLeftForTheShopNeverStopsTheGameThere) {
    game.RunFor(0.2f);
    game.game->SetStatus(GameStatus::BoostShop);
    game.RunFor(1.0f);
    EXPECT_FALSE(Hint(0).activeSelf());
    EXPECT_FALSE(MatchStopped());
}

// A step that has no hint is no step for the view: before the first (the view started before
// the tutorial manager, which is still at -1) and past the hints (kicks after the tutorial).
// Nothing shows, nothing waits, the match is never stopped and the box takes no touches.
TEST_F(TutorialTest, AStepWithoutAHintShowsNothingAndNeverStopsTheMatch) {
    for (int32_t step : {-1, 3, 7}) {
        SCOPED_TRACE(step);
        tutorial->stepTuto = step;
        tutorial->StepChange.Raise();
        EXPECT_FALSE(view->IsHintWaiting());
        EXPECT_FALSE(BoxTakesTouches());
        game.RunFor(2.0f);
        for (size_t hint = 0; hint < 3; ++hint) EXPECT_FALSE(Hint(hint).activeSelf()) << hint;
        EXPECT_FALSE(MatchStopped());
        Drag(-150.0f);
        Drag(150.0f);
        EXPECT_EQ(tutorial->stepTuto, step);
        EXPECT_EQ(game.game->GetCurrentStatus(), GameStatus::Run);
    }
}

// A pause taken while a swipe hint holds the match, and resumed: the match is held again for
// the hint (before, it ran on under the hint and the first defender took the ball), and the
// swipe still completes the step and lets it go.
TEST_F(TutorialTest, AResumedPauseLeavesTheMatchHeldForTheSwipeHint) {
    game.RunFor(0.6f);
    ASSERT_TRUE(Hint(0).activeSelf());
    ASSERT_TRUE(game.game->IsStopped());
    game.game->SetStatus(GameStatus::Pause);
    game.Tick();
    game.game->SetStatus(GameStatus::Resume);
    ASSERT_EQ(game.game->GetCurrentStatus(), GameStatus::Run);
    game.Tick();
    EXPECT_TRUE(game.game->IsStopped());
    EXPECT_TRUE(Hint(0).activeSelf());
    game.RunFor(1.0f);
    EXPECT_TRUE(game.game->IsStopped());

    Drag(-150.0f);
    EXPECT_EQ(tutorial->stepTuto, 1);
    game.Tick();
    EXPECT_FALSE(game.game->IsStopped()) << "the step done, the match runs";
}
