/*
 * Drives the footballer's controller through its public calls and checks the status, lane,
 * sideways position, clips and speeds that result. A test starts from a fresh PlayerFixture,
 * usually calls Run() to ready the match and start the run, acts, and then reads two recordings:
 * events for the cues the controller raised and partners for its calls to the ball, camera,
 * goalkeeper and opposing side. Run() and Put() clear both recordings before returning, so
 * expectations cover just what happens after them. Clip ends are simulated by sending the
 * FinishAnimation message by hand, and time passes only through Frames().
 */
#include "player/PlayerController.h"

#include "player/PlayerFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace KorvProject;
using KorvTest::PlayerFixture;
using Events = std::vector<AllStatus>;

namespace {

using PlayerControllerTest = PlayerFixture;

// Lanes run from -3 to 3. Five moves right from lane 0 reach 3 with two refused, and eight moves
// left take six steps to -3 with two refused. Forget() before each single extra move drops the
// cues of the accepted ones, so the empty list shows that a refused move raises nothing.
TEST_F(PlayerControllerTest, TheOutermostLanesRefuseAMoveFurtherOut) {
    Run();
    for (int i = 0; i < 5; ++i) player->MoveRight();
    EXPECT_EQ(player->currentLane, 3);
    Forget();
    player->MoveRight();
    EXPECT_EQ(player->currentLane, 3);
    EXPECT_TRUE(events.empty());
    for (int i = 0; i < 8; ++i) player->MoveLeft();
    EXPECT_EQ(player->currentLane, -3);
    Forget();
    player->MoveLeft();
    EXPECT_EQ(player->currentLane, -3);
    EXPECT_TRUE(events.empty());
}

struct RefusedLaneCase {
    PlayerStatus status;
};
// GoogleTest prints a failing case's parameter with this operator and would otherwise fall back to
// its raw bytes. It must stay in the struct's own namespace to be found by argument-dependent
// lookup.
std::ostream& operator<<(std::ostream& out, const RefusedLaneCase& c) { return out << ToString(c.status); }

// Combining WithParamInterface with the fixture adds GetParam() while keeping the scene that
// PlayerFixture builds. The other parameterised fixtures here are made the same way.
class LaneRequestRefusedTest : public PlayerFixture, public ::testing::WithParamInterface<RefusedLaneCase> {};

// A left and a right that were both accepted would cancel out to lane 0 and x 0, so the unchanged
// status and the empty event list are what prove that neither was taken. The status check also
// confirms that Put() really reached the status under test.
TEST_P(LaneRequestRefusedTest, LeavesLaneStatusAndPositionAlone) {
    Run();
    Put(GetParam().status);
    player->MoveLeft();
    player->MoveRight();
    Frames(10);
    EXPECT_EQ(player->currentLane, 0);
    EXPECT_EQ(player->currentStatus, GetParam().status);
    EXPECT_EQ(X(), 0.0f);
    EXPECT_TRUE(events.empty());
}

// Running, MovingLeft and MovingRight are absent because a lane request is accepted from them; the
// two-quick-moves test relies on this for MovingRight.
INSTANTIATE_TEST_SUITE_P(NotRunning, LaneRequestRefusedTest,
                         ::testing::Values(RefusedLaneCase{PlayerStatus::Standing}, RefusedLaneCase{PlayerStatus::Kick},
                                           RefusedLaneCase{PlayerStatus::Fall}, RefusedLaneCase{PlayerStatus::Slide},
                                           RefusedLaneCase{PlayerStatus::Amercement}, RefusedLaneCase{PlayerStatus::Win},
                                           RefusedLaneCase{PlayerStatus::Pause}, RefusedLaneCase{PlayerStatus::FinishKick}));

// The second request arrives after 3 frames, when x is about 3 * 4.5 / 60 = 0.225, and retargets
// the slide from lane 1 to lane 2 at x 4.5. The whole way takes about 60 frames, so 200 frames
// leave ample time in which a step back or past the target would show. The status is still
// MovingRight after arrival: reaching the lane does not by itself end the lane change.
TEST_F(PlayerControllerTest, TwoQuickMovesSlideStraightOnToTheSecondLaneWithoutOvershoot) {
    Run();
    player->MoveRight();
    Frames(3);
    player->MoveRight();
    EXPECT_EQ(player->currentLane, 2);
    float last = X();
    for (int i = 0; i < 200; ++i) {
        Frames(1);
        EXPECT_GE(X(), last);
        EXPECT_LE(X(), 4.5f);
        last = X();
    }
    EXPECT_FLOAT_EQ(X(), 4.5f);
    EXPECT_EQ(player->currentStatus, PlayerStatus::MovingRight);
}

// Twenty frames at 4.5 units per second cover 4.5 * 20 / 60 = 1.5 units. That is short of the
// first lane to the left, which lies 2.25 out, so the slide is still under way and its speed is
// what gets measured. The tolerance absorbs rounding from adding up twenty small steps.
TEST_F(PlayerControllerTest, TheSideSlideMovesAtMostTheLaneSpeedPerFrame) {
    Run();
    player->MoveLeft();
    Frames(20);
    EXPECT_NEAR(X(), -4.5f * 20.0f * kFrame, 1e-4f);
}

// The message carries the name of the status whose clip ended. For a lane change it brings the run
// clip back but leaves currentStatus at MovingLeft, so code that reads the status cannot take
// MovingLeft to mean that the lane clip is still playing.
TEST_F(PlayerControllerTest, TheEndOfALaneChangeClipOnlyRunsAgainTheStatusStays) {
    Run();
    player->MoveLeft();
    body->GetComponent<PlayerController>()->ReceiveMessage("FinishAnimation", "MovingLeft");
    EXPECT_EQ(player->currentStatus, PlayerStatus::MovingLeft);
    EXPECT_TRUE(anim->IsPlaying(PlayerController::kClipRun));
}

struct RefusalCase {
    PlayerStatus from;
    PlayerStatus to;
};
std::ostream& operator<<(std::ostream& out, const RefusalCase& c) {
    return out << ToString(c.from) << " to " << ToString(c.to);
}

class SetStatusRefusalTest : public PlayerFixture, public ::testing::WithParamInterface<RefusalCase> {};

// Put() sets the starting status through SetStatus as well, on a footballer who has not started a
// run. The target is then requested in the same way, so the refusal has to come from SetStatus
// itself and not from a caller's check.
TEST_P(SetStatusRefusalTest, ChangesNothingAndRaisesNoCue) {
    Put(GetParam().from);
    player->SetStatus(GetParam().to);
    EXPECT_EQ(player->currentStatus, GetParam().from);
    EXPECT_TRUE(events.empty());
}

// The first two pairs keep a late end of the kick clip from replacing a result that is already
// decided. The third keeps a stopped footballer from being set running again by a plain status
// change.
INSTANTIATE_TEST_SUITE_P(Guards, SetStatusRefusalTest,
                         ::testing::Values(RefusalCase{PlayerStatus::Lose, PlayerStatus::FinishKick},
                                           RefusalCase{PlayerStatus::Win, PlayerStatus::FinishKick},
                                           RefusalCase{PlayerStatus::Amercement, PlayerStatus::Running}));

// Run() has already put him in Running and forgotten that cue, so the single PlayerRun seen here
// comes from the repeated call. SetStatus therefore does not drop a request merely because the
// status is unchanged, and listeners must cope with a repeated cue.
TEST_F(PlayerControllerTest, TheSameStatusAgainIsStoredAndItsCueRaisedAgain) {
    Run();
    player->SetStatus(PlayerStatus::Running);
    EXPECT_EQ(events, Events{AllStatus::PlayerRun});
}

struct CueCase {
    PlayerStatus status;
    Events cues;
};
std::ostream& operator<<(std::ostream& out, const CueCase& c) { return out << ToString(c.status); }

class StatusCueTest : public PlayerFixture, public ::testing::WithParamInterface<CueCase> {};

// There is no Run() or Forget() here, so the comparison covers everything raised since the fixture
// was built. Comparing whole vectors checks the order and number of the cues as well as their
// kind.
TEST_P(StatusCueTest, RaisesTheCuesOfTheNewStatusInOrder) {
    player->SetStatus(GetParam().status);
    EXPECT_EQ(events, GetParam().cues);
}

// A lane change raises the general cue before the one for its side. Lose and LoseAmercement share
// one cue although their clips differ, and None, FinishKick and Pause raise nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, StatusCueTest,
    ::testing::Values(CueCase{PlayerStatus::Standing, {AllStatus::PlayerIdle}},
                      CueCase{PlayerStatus::Running, {AllStatus::PlayerRun}},
                      CueCase{PlayerStatus::MovingLeft, {AllStatus::PlayerChangeLane, AllStatus::PlayerChangeLaneLeft}},
                      CueCase{PlayerStatus::MovingRight, {AllStatus::PlayerChangeLane, AllStatus::PlayerChangeLaneRight}},
                      CueCase{PlayerStatus::Fall, {AllStatus::PlayerBumpSoccer}},
                      CueCase{PlayerStatus::Kick, {AllStatus::PlayerBeginKick}},
                      CueCase{PlayerStatus::Lose, {AllStatus::PlayerLose}},
                      CueCase{PlayerStatus::LoseAmercement, {AllStatus::PlayerLose}},
                      CueCase{PlayerStatus::Win, {AllStatus::PlayerWin}},
                      CueCase{PlayerStatus::Slide, {AllStatus::PlayerBumpWarter}},
                      CueCase{PlayerStatus::Amercement, {AllStatus::PlayerBumpReferee}},
                      CueCase{PlayerStatus::Revet, {AllStatus::PlayerRevet}},
                      CueCase{PlayerStatus::KickDone, {AllStatus::PlayerKickDone}},
                      CueCase{PlayerStatus::None, {}}, CueCase{PlayerStatus::FinishKick, {}},
                      CueCase{PlayerStatus::Pause, {}}));

struct ClipCase {
    PlayerStatus status;
    std::string clip;  // empty: the kick or win clip of the number drawn
};
std::ostream& operator<<(std::ostream& out, const ClipCase& c) { return out << ToString(c.status); }

class StatusClipTest : public PlayerFixture, public ::testing::WithParamInterface<ClipCase> {};

// Starting from the run gives every case an earlier clip to replace, so the test covers the
// handover as well as the start of the new clip.
TEST_P(StatusClipTest, PlaysTheClipOfTheStatusAndTellsTheBall) {
    Run();
    player->SetStatus(GetParam().status);
    std::string clip = GetParam().clip;
    // The number is drawn during SetStatus, so indexKick and indexWin can only be read after that
    // call. With indexKick at 2, for example, the expected clip is Player01_Sut_02.
    if (GetParam().status == PlayerStatus::Kick) clip = "Player01_Sut_0" + std::to_string(player->indexKick);
    if (GetParam().status == PlayerStatus::Win) clip = "Player01_ChienThang_0" + std::to_string(player->indexWin);
    // The cross-fades are over; the win and lose clips first wait for the run clip's end.
    const bool waits = GetParam().status == PlayerStatus::Win || GetParam().status == PlayerStatus::Lose;
    // Clips last one second, so 80 frames, about 1.33 seconds, outlast the run clip and the fade
    // after it. The other statuses need 20 frames, about 0.33 seconds, for the fade alone.
    Frames(waits ? 80 : 20);
    EXPECT_TRUE(anim->IsPlaying(clip)) << clip;
    // No clip but the expected one may still be playing, so a clip left behind by the fade fails
    // the test too.
    for (std::string_view other : PlayerControllerClips::kClips) {
        if (other != clip) {
            EXPECT_FALSE(anim->IsPlaying(other)) << other;
        }
    }
    EXPECT_TRUE(partners.Made("BallSetAnim(" + std::string(ToString(GetParam().status)) + ")"));
}

INSTANTIATE_TEST_SUITE_P(Table, StatusClipTest,
                         ::testing::Values(ClipCase{PlayerStatus::Standing, "Player01_Idle_01"},
                                           ClipCase{PlayerStatus::MovingLeft, "Player01_QuaTrai_01"},
                                           ClipCase{PlayerStatus::MovingRight, "Player01_QuaPhai_01"},
                                           ClipCase{PlayerStatus::Fall, "Player01_Bidonnga_01_Phai"},
                                           ClipCase{PlayerStatus::Kick, ""},
                                           ClipCase{PlayerStatus::FinishKick, "Player01_Saukhisut_01"},
                                           ClipCase{PlayerStatus::Lose, "Player01_Thua_01"},
                                           ClipCase{PlayerStatus::Win, ""},
                                           ClipCase{PlayerStatus::Slide, "Player01_Truotte_01"},
                                           ClipCase{PlayerStatus::Amercement, "Player01_Dungtrongtai_01"},
                                           ClipCase{PlayerStatus::Revet, "Player01_DunglainhinTT_01"},
                                           ClipCase{PlayerStatus::LoseAmercement, "Player01_Thatvong_01"}));

TEST_F(PlayerControllerTest, TheRunClipPlaysFromTheStartOfTheRun) {
    Run();
    Frames(20);
    EXPECT_TRUE(anim->IsPlaying(PlayerController::kClipRun));
}

// The calls are cleared in each round because BallSetAnim is matched by status name and the check
// should concern this status alone. The run clip is never restarted between rounds, so it has to
// survive all three statuses in a row.
TEST_F(PlayerControllerTest, StatusesWithoutAClipChangeNoClip) {
    Run();
    Frames(20);
    for (PlayerStatus status : {PlayerStatus::None, PlayerStatus::KickDone, PlayerStatus::Pause}) {
        partners.calls.clear();
        player->SetStatus(status);
        EXPECT_TRUE(anim->IsPlaying(PlayerController::kClipRun)) << ToString(status);
        EXPECT_FALSE(partners.Made("BallSetAnim(" + std::string(ToString(status)) + ")")) << ToString(status);
    }
}

// A repeated Kick must keep the number already drawn, leave the ball's clip alone and let the
// footballer's clip carry on. Six frames advance the clip by about 0.1 seconds, so a time above
// zero shows that it was not rewound.
TEST_F(PlayerControllerTest, AKickClipAlreadyPlayingIsNotRestarted) {
    Run();
    player->SetStatus(PlayerStatus::Kick);
    const int drawn = player->indexKick;
    Frames(6);
    Forget();
    player->SetStatus(PlayerStatus::Kick);
    EXPECT_EQ(player->indexKick, drawn);
    EXPECT_FALSE(partners.Made("BallSetAnim(Kick)"));
    EXPECT_GT(anim->State("Player01_Sut_0" + std::to_string(drawn))->time(), 0.0f);
}

struct SpeedCase {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*act)(PlayerController&);
    float speed;
};
std::ostream& operator<<(std::ostream& out, const SpeedCase& c) { return out << c.name; }

class AnimationSpeedTest : public PlayerFixture, public ::testing::WithParamInterface<SpeedCase> {};

// The starting speed 0.3 differs from every speed in the table, so a call that sets nothing cannot
// pass by chance. It must also end up in lastAnimationSpeed, the value that Resume later goes back
// to.
TEST_P(AnimationSpeedTest, SetsEveryClipAndTheBall) {
    Run();
    player->SetStatus(PlayerStatus::Kick);
    player->SetAnimationSpeed(0.3f);
    Forget();
    GetParam().act(*player);
    EXPECT_FLOAT_EQ(player->currentAnimationSpeed, GetParam().speed);
    EXPECT_FLOAT_EQ(player->lastAnimationSpeed, 0.3f);
    EXPECT_TRUE(AllClipsAtSpeed(GetParam().speed));
    // The assertion stops the test here when nothing was recorded, since back() on an empty vector
    // is undefined.
    ASSERT_FALSE(partners.ballSpeeds.empty());
    EXPECT_FLOAT_EQ(partners.ballSpeeds.back(), GetParam().speed);
}

INSTANTIATE_TEST_SUITE_P(
    Values, AnimationSpeedTest,
    ::testing::Values(SpeedCase{"Init", [](PlayerController& p) { p.Init(); }, 1.0f},
                      SpeedCase{"Revive", [](PlayerController& p) { p.Revive(); }, 1.0f},
                      SpeedCase{"Kicking", [](PlayerController& p) { p.Kicking({0, 1, 140}, {}); }, 1.0f},
                      SpeedCase{"BeginKick", [](PlayerController& p) { p.BeginKick(); }, 0.0f},
                      SpeedCase{"Pause", [](PlayerController& p) { p.Pause(); }, 0.0f},
                      SpeedCase{"AmercementClipEnd",
                                [](PlayerController& p) { p.FinishAnimation(PlayerStatus::Amercement); }, 0.8f}));

// Pause sets the speed to 0 and keeps 0.8 as the last speed. Resume has to restore that value
// rather than the normal 1.0, on the footballer's clips and in the call to the ball.
TEST_F(PlayerControllerTest, ResumeGoesBackToTheSpeedBeforeThePause) {
    Run();
    player->SetAnimationSpeed(0.8f);
    player->Pause();
    Forget();
    player->Resume();
    EXPECT_FLOAT_EQ(player->currentAnimationSpeed, 0.8f);
    EXPECT_TRUE(AllClipsAtSpeed(0.8f));
    EXPECT_TRUE(partners.Made("BallResume(0.8)"));
}

TEST_F(PlayerControllerTest, AClipStartedAfterASpeedChangePlaysAtThatSpeed) {
    Run();
    player->SetAnimationSpeed(0.5f);
    player->MoveLeft();
    EXPECT_FLOAT_EQ(anim->State(PlayerController::kClipLeft)->speed(), 0.5f);
}

// If the second Pause were treated like the first, it would save Pause as the status to return to
// and 0 as the speed, and Resume would leave him frozen. Both are checked: beforStop keeps
// MovingRight and the clips return to speed 1.
TEST_F(PlayerControllerTest, ASecondPauseKeepsTheStatusToGoBackTo) {
    Run();
    player->MoveRight();
    player->Pause();
    player->Pause();
    EXPECT_EQ(player->beforStop, PlayerStatus::MovingRight);
    player->Resume();
    EXPECT_EQ(player->currentStatus, PlayerStatus::MovingRight);
    EXPECT_TRUE(AllClipsAtSpeed(1.0f));
}

// Five frames bring him about 0.375 units to the side, so he is stopped in mid-slide. The exact
// comparison of x is valid because a paused footballer is not moved at all. Resume sets the saved
// status anew, which is why both lane cues are raised a second time.
TEST_F(PlayerControllerTest, PauseFreezesTheSlideAndResumeRaisesTheCueAgain) {
    Run();
    player->MoveRight();
    Frames(5);
    player->Pause();
    const float x = X();
    Frames(10);
    EXPECT_EQ(X(), x);
    EXPECT_TRUE(partners.Made("BallPause"));
    Forget();
    player->Resume();
    EXPECT_EQ(events, (Events{AllStatus::PlayerChangeLane, AllStatus::PlayerChangeLaneRight}));
}

// A hit during the frozen wind-up must play its clip, or its end never comes and the step never ends.
TEST_F(PlayerControllerTest, AHazardAfterTheWindUpPlaysItsClipAtFullSpeed) {
    Run();
    player->PlayerKicking();
    player->BeginKick();
    // Confirms that the wind-up really is frozen; otherwise the full speed expected after the hit
    // would prove nothing.
    ASSERT_TRUE(AllClipsAtSpeed(0.0f));
    player->PlayerSlide();
    EXPECT_EQ(player->currentStatus, PlayerStatus::Slide);
    EXPECT_TRUE(AllClipsAtSpeed(1.0f));
    EXPECT_FLOAT_EQ(partners.ballSpeeds.back(), 1.0f);
    Frames(20);
    EXPECT_GT(anim->State(PlayerController::kClipSlide)->time(), 0.0f);
}

struct HazardCase {
    const char* name;
    void (*hit)(PlayerController&);
    PlayerStatus status;
    MainCharacterStatus mainStatus;
    const char* camera;
};
std::ostream& operator<<(std::ostream& out, const HazardCase& c) { return out << c.name; }

class HazardTest : public PlayerFixture, public ::testing::WithParamInterface<HazardCase> {};

// The camera call has to come before any other partner call, leaving aside the ball's clip
// changes. Fall and Slide pause the camera while Amercement stops it, so the expected call is part
// of each case.
TEST_P(HazardTest, TellsTheMainCharacterFirstThenChangesStatus) {
    Run();
    GetParam().hit(*player);
    EXPECT_EQ(player->currentStatus, GetParam().status);
    EXPECT_EQ(main->currentStatus, GetParam().mainStatus);
    EXPECT_EQ(partners.NonClipCalls().front(), GetParam().camera);
}

// The shield is armed before Run(), so its charges must also survive the readying of the match.
// The hit then costs exactly one charge and changes neither the footballer's status nor the main
// character's.
TEST_P(HazardTest, AnArmedShieldTakesTheHitAndSpendsOneCharge) {
    main->AddBoot(ItemType::Shield, 1);
    main->UseBoot(ItemType::Shield);
    Run();
    GetParam().hit(*player);
    EXPECT_EQ(player->currentStatus, PlayerStatus::Running);
    EXPECT_EQ(main->currentStatus, MainCharacterStatus::Alive);
    EXPECT_EQ(main->GetAmountActiveBoot(ItemType::Shield), MainCharacterController::ChargesWhenArmed(ItemType::Shield) - 1);
}

// Only the footballer is put in Standing; the match itself has started. The charge count shows
// that the status is checked before the shield is consulted, so an ignored hit costs nothing.
TEST_P(HazardTest, IsIgnoredWhenNotRunningOrKicking) {
    Run();
    Put(PlayerStatus::Standing);
    main->AddBoot(ItemType::Shield, 1);
    main->UseBoot(ItemType::Shield);
    GetParam().hit(*player);
    EXPECT_EQ(player->currentStatus, PlayerStatus::Standing);
    EXPECT_EQ(main->GetAmountActiveBoot(ItemType::Shield), MainCharacterController::ChargesWhenArmed(ItemType::Shield));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, HazardTest,
    ::testing::Values(HazardCase{"Fall", [](PlayerController& p) { p.PlayerFall(); }, PlayerStatus::Fall,
                                 MainCharacterStatus::Fall, "CameraPauseCamera"},
                      HazardCase{"Slide", [](PlayerController& p) { p.PlayerSlide(); }, PlayerStatus::Slide,
                                 MainCharacterStatus::Slide, "CameraPauseCamera"},
                      HazardCase{"Amercement", [](PlayerController& p) { p.PlayerAmercement(); },
                                 PlayerStatus::Amercement, MainCharacterStatus::Amercement, "CameraStopCamera"}));

// Follows one kick through its required order: PlayerKicking at the kick line, BeginKick at the
// end of the wind-up, Kicking when the trail is released, KickDone when the ball is struck, and
// the clip-end message. Forget() between the steps ties each group of calls to the step that made
// it.
TEST_F(PlayerControllerTest, TheKickSequenceFromTheKickLineToTheBallLeavingTheFoot) {
    Run();
    // The move puts him in lane 1, which comes back later as the argument of BallKickDone(1). It
    // also shows that a kick can start from a lane change.
    player->MoveRight();
    Forget();
    player->PlayerKicking();
    EXPECT_EQ(main->currentStatus, MainCharacterStatus::Kicking);
    EXPECT_EQ(player->currentStatus, PlayerStatus::Kick);
    EXPECT_EQ(events, Events{AllStatus::PlayerBeginKick});
    EXPECT_EQ(partners.NonClipCalls(), std::vector<std::string>{"CameraLookAtGoal"});
    Forget();

    player->BeginKick();
    EXPECT_EQ(partners.NonClipCalls(), (std::vector<std::string>{"GoalkeeperMoving", "TeamBStopSoccer"}));
    EXPECT_TRUE(AllClipsAtSpeed(0.0f));

    // The clips run again once a target and trail arrive. KickDone later passes them on, so the
    // recorded call ends in 2, the number of trail points, and it must reach the ball before
    // BallKickDone does.
    player->Kicking({1.0f, 2.0f, 140.0f}, {{0.0f, 1.0f}, {0.0f, 2.0f}});
    EXPECT_TRUE(AllClipsAtSpeed(1.0f));
    Forget();
    player->KickDone();
    EXPECT_EQ(partners.NonClipCalls(),
              (std::vector<std::string>{"BallSetOptionAfterKick(1,2,140;2)", "BallKickDone(1)"}));
    EXPECT_EQ(player->currentStatus, PlayerStatus::KickDone);
    EXPECT_EQ(events, Events{AllStatus::PlayerKickDone});

    player->ReceiveMessage("FinishAnimation", "Kick");
    EXPECT_EQ(player->currentStatus, PlayerStatus::FinishKick);
}

// A quick trail can be released before the wind-up reaches its freezing point: the kick then
// goes on to strike the ball with that trail rather than freezing for a second one.
TEST_F(PlayerControllerTest, ATrailDrawnDuringTheWindUpIsKeptAndTheKickGoesOn) {
    Run();
    player->PlayerKicking();
    player->Kicking({1.0f, 2.0f, 140.0f}, {});
    Forget();
    // The goalkeeper and the opposing side are told even though the trail is already there; only
    // the freeze is skipped. The trail is empty here and still counts as released, so the decision
    // cannot rest on its number of points.
    player->BeginKick();
    EXPECT_EQ(partners.NonClipCalls(), (std::vector<std::string>{"GoalkeeperMoving", "TeamBStopSoccer"}));
    EXPECT_TRUE(AllClipsAtSpeed(1.0f));
    player->KickDone();
    EXPECT_EQ(player->currentStatus, PlayerStatus::KickDone);
    EXPECT_TRUE(partners.Made("BallSetOptionAfterKick(1,2,140;0)")) << ::testing::PrintToString(partners.NonClipCalls());

    // The next kick starts without a trail and freezes at its wind-up again.
    player->ReceiveMessage("FinishAnimation", "Kick");
    player->Init();
    Run();
    player->PlayerKicking();
    player->BeginKick();
    EXPECT_TRUE(AllClipsAtSpeed(0.0f));
}

// While the kick is under way a later release replaces an earlier one, so (-2, 1, 140) takes over
// from (1, 1, 140). KickDone closes the target, and the release at x 3 after it is ignored.
TEST_F(PlayerControllerTest, AReleaseAfterTheKickIsOverKeepsTheFirstTarget) {
    Run();
    player->PlayerKicking();
    player->Kicking({1.0f, 1.0f, 140.0f}, {});
    player->Kicking({-2.0f, 1.0f, 140.0f}, {});
    EXPECT_EQ(player->positionHit, glm::vec3(-2.0f, 1.0f, 140.0f));
    player->KickDone();
    player->Kicking({3.0f, 1.0f, 140.0f}, {});
    EXPECT_EQ(player->positionHit, glm::vec3(-2.0f, 1.0f, 140.0f));
}

// The two statuses may differ: the main character turns to Kicking even when the footballer has
// fallen and keeps Fall. No kick cue is raised, so nothing that listens for the wind-up starts.
TEST_F(PlayerControllerTest, TheKickLineReachedWhileNotRunningOnlyTurnsTheMainCharacter) {
    Run();
    Put(PlayerStatus::Fall);
    player->PlayerKicking();
    EXPECT_EQ(main->currentStatus, MainCharacterStatus::Kicking);
    EXPECT_EQ(player->currentStatus, PlayerStatus::Fall);
    EXPECT_TRUE(events.empty());
}

// The super kick cue replaces PlayerKickDone rather than joining it. The charge count is read
// after arming and compared after KickDone, so the test does not depend on how many uses one fire
// ball gives.
TEST_F(PlayerControllerTest, EachKickWithAnArmedFireBallSpendsOneUseAndRaisesTheSuperKick) {
    main->AddBoot(ItemType::FireBall, 1);
    main->UseBoot(ItemType::FireBall);
    const int charges = main->GetAmountActiveBoot(ItemType::FireBall);
    Run();
    player->PlayerKicking();
    Forget();
    player->KickDone();
    EXPECT_EQ(events, Events{AllStatus::PlayerSuperKickDone});
    EXPECT_EQ(main->GetAmountActiveBoot(ItemType::FireBall), charges - 1);
}

// The goal can be decided before the kick clip ends. The late clip-end message then asks for
// FinishKick, which SetStatus refuses from Win, so neither the status nor the waiting win clip is
// disturbed.
TEST_F(PlayerControllerTest, TheKickClipEndingAfterAGoalLeavesTheWinClipPlaying) {
    Run();
    player->PlayerKicking();
    player->KickDone();
    player->PlayerWinOrLose(true);
    const std::string win = "Player01_ChienThang_0" + std::to_string(player->indexWin);
    player->ReceiveMessage("FinishAnimation", "Kick");
    EXPECT_EQ(player->currentStatus, PlayerStatus::Win);
    Frames(90);  // the win clip waits for the kick clip's end
    EXPECT_TRUE(anim->IsPlaying(win));
}

// The end of the Amercement clip brings the run clip back, but it does not by itself lose the
// step. That takes the main character's Revet(), which turns the footballer to Revet and the main
// character to Idle. The assertion after 30 frames makes sure the run clip had stopped, so its
// return is a real change.
TEST_F(PlayerControllerTest, TheRevetClipStopsTheRunAndItsEndLosesTheStepToTheCard) {
    Run();
    player->PlayerAmercement();
    Frames(30);
    ASSERT_FALSE(anim->IsPlaying(PlayerController::kClipRun));
    player->ReceiveMessage("FinishAnimation", "Amercement");
    EXPECT_TRUE(anim->IsPlaying(PlayerController::kClipRun));
    main->Revet();
    EXPECT_EQ(player->currentStatus, PlayerStatus::Revet);
    EXPECT_EQ(main->currentStatus, MainCharacterStatus::Idle);
}

// Twenty frames of sliding leave him about 1.5 units to the left, so the position check would
// catch a revive that reset the lane number alone. The revive is reached through the main
// character's LoadMission(), not by a direct call.
TEST_F(PlayerControllerTest, ReviveBringsHimBackToTheMiddleStanding) {
    Run();
    player->MoveLeft();
    Frames(20);
    main->LoadMission();
    EXPECT_EQ(player->currentLane, 0);
    EXPECT_EQ(body->transform().localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(player->currentStatus, PlayerStatus::Standing);
    EXPECT_TRUE(partners.Made("BallPlayerRevive"));
    EXPECT_TRUE(partners.Made("CameraPlayerRevive"));
}

TEST_F(PlayerControllerTest, IsAliveUntilTheStepIsLost) {
    Run();
    EXPECT_TRUE(player->isAlive());
    player->PlayerWinOrLose(false);
    EXPECT_FALSE(player->isAlive());
}

}  // namespace
