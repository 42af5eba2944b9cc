/*
 * Takes the goalkeeper through a shot: pacing, the dive picked from the route's end, the grade as
 * the ball passes his line, his win or lose, and then pauses and resets. Most tests place him with
 * StandAt, which also drops the cues recorded so far, then make a call or run frames of 1/60 s and
 * read back his status, clip, cues or place. Loops that reuse one scene depend on that reset, and
 * the grading ones also on LoadNewMission, because a grade once given stays.
 */
#include "opponents/GoalkeeperController.h"

#include "opponents/GoalkeeperFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

using namespace KorvProject;
using KorvTest::GoalkeeperFixture;
using Status = GoalKeeperStatus;

namespace {

using Events = std::vector<AllStatus>;
using GoalkeeperControllerTest = GoalkeeperFixture;

// ---- Dive choice ------------------------------------------------------------------------------

struct DiveCase {
    const char* name;
    float keeperX;   // where pacing has taken him when the shot is seen
    glm::vec3 des;   // where the route ends
    Status claw;
    AllStatus cue;
    const char* clip;
};

// Lets gtest print a failing case by its name instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const DiveCase& c) { return out << c.name; }

// As a parameterised test each case gets a new fixture, so no dive starts from the clip or place
// the one before left behind.
class GoalkeeperDiveTest : public GoalkeeperFixture, public ::testing::WithParamInterface<DiveCase> {};

TEST_P(GoalkeeperDiveTest, TheRoutesEndPicksTheZoneItsCueAndItsClip) {
    const DiveCase& c = GetParam();
    StandAt(c.keeperX, Status::MovingLeft);

    keeper->SetPositionBallDetected(c.des);

    EXPECT_EQ(keeper->currentStatus, c.claw);
    // Two cues in this order: a dive raises the idle cue first, then the one of its zone. The cue
    // of the pacing set up above is already cleared.
    EXPECT_EQ(events, (Events{AllStatus::GoalKeeperIdle, c.cue}));
    EXPECT_TRUE(anim->IsPlaying(c.clip));
    // This holds the route's end for centre dives too, although those do not carry him there.
    EXPECT_EQ(keeper->xAfterJump, c.des.x);
}

// The column is des.x less keeperX: 0.5 or more is right, -0.5 or less is left, anything between
// is centre. The row is des.y alone: up to 1 bottom, up to 2 middle, above that top. From x 1.0 an
// end at 0.6 is -0.4 away and so central, while from 0.0 it would be a right dive. Side dives of
// the middle row play the clips of the bottom row.
INSTANTIATE_TEST_SUITE_P(
    Cases, GoalkeeperDiveTest,
    ::testing::Values(
        DiveCase{"ExactlyHalfAUnitRightIsARightDive", 0.0f, {0.5f, 0.5f, 140}, Status::ClawBotRight,
                 AllStatus::GoalKeeperClawBotRight, "GoalKeeper01_Chupgocduoiphai_01"},
        DiveCase{"JustUnderHalfAUnitRightIsACentreDive", 0.0f, {0.49f, 0.5f, 140}, Status::ClawBotCenter,
                 AllStatus::GoalKeeperClawBotCenter, "GoalKeeper01_Chupsatdat_01"},
        DiveCase{"ExactlyHalfAUnitLeftIsALeftDive", 0.0f, {-0.5f, 1.5f, 140}, Status::ClawMidLeft,
                 AllStatus::GoalKeeperClawMidLeft, "GoalKeeper01_Chupgocduoitrai_01"},
        DiveCase{"HeightExactlyOneIsTheBottomRow", 0.0f, {-2.0f, 1.0f, 140}, Status::ClawBotLeft,
                 AllStatus::GoalKeeperClawBotLeft, "GoalKeeper01_Chupgocduoitrai_01"},
        DiveCase{"HeightExactlyTwoIsTheMiddleRow", 0.0f, {0.0f, 2.0f, 140}, Status::ClawMidCenter,
                 AllStatus::GoalKeeperClawMidCenter, "GoalKeeper01_Chupngangbung_01"},
        DiveCase{"MiddleRight", 0.0f, {2.0f, 1.5f, 140}, Status::ClawMidRight, AllStatus::GoalKeeperClawMidRight,
                 "GoalKeeper01_Chupgocduoiphai_01"},
        DiveCase{"AboveTwoIsTheTopRowRight", 0.0f, {3.0f, 2.01f, 140}, Status::ClawTopRight,
                 AllStatus::GoalKeeperClawTopRight, "GoalKeeper01_Chupgoctrenphai_01"},
        DiveCase{"TopLeft", 0.0f, {-3.0f, 2.5f, 140}, Status::ClawTopLeft, AllStatus::GoalKeeperClawTopLeft,
                 "GoalKeeper01_Chupgoctrentrai_01"},
        DiveCase{"TopCentre", 0.0f, {0.2f, 2.8f, 140}, Status::ClawTopCenter, AllStatus::GoalKeeperClawTopCenter,
                 "GoalKeeper01_Chupgiuatren_01"},
        DiveCase{"PacedRightAShotAtTheMiddleIsToHisLeft", 1.0f, {0.5f, 0.5f, 140}, Status::ClawBotLeft,
                 AllStatus::GoalKeeperClawBotLeft, "GoalKeeper01_Chupgocduoitrai_01"},
        DiveCase{"PacedRightAShotRightOfTheMiddleIsCentral", 1.0f, {0.6f, 0.5f, 140}, Status::ClawBotCenter,
                 AllStatus::GoalKeeperClawBotCenter, "GoalKeeper01_Chupsatdat_01"}),
    [](const ::testing::TestParamInfo<DiveCase>& info) { return std::string(info.param.name); });

// ---- Dive and pacing motion ---------------------------------------------------------------------

TEST_F(GoalkeeperControllerTest, ASideDiveEndsExactlyAtTheRoutesEndAndNoFarther) {
    struct Case {
        float from;
        float to;
    };
    // The ends lie 3.3 right, 3.7 left and 4.5 right of the starts, so each is a side dive.
    for (const Case c : {Case{0.0f, 3.3f}, Case{1.0f, -2.7f}, Case{-0.4f, 4.1f}}) {
        SCOPED_TRACE(c.to);
        StandAt(c.from);
        keeper->SetPositionBallDetected({c.to, 0.5f, 140.0f});
        float farthest = c.from;
        // 120 frames are 2 s, so a drift after the one-second clip would show as well.
        for (int i = 0; i < 120; ++i) {
            Frames(1);
            // Kept in the direction of the dive, because the final place alone would hide a frame
            // that went past the end and came back.
            farthest = c.to > c.from ? std::max(farthest, KeeperX()) : std::min(farthest, KeeperX());
        }
        EXPECT_EQ(KeeperX(), c.to);
        EXPECT_EQ(farthest, c.to);
    }
}

TEST_F(GoalkeeperControllerTest, ACentreDiveLeavesHimWhereHeStood) {
    StandAt(0.8f, Status::MovingRight);
    // 1.0 is only 0.2 from where he stands, so the dive is central, and 2.5 is in the top row. He
    // must stay at 0.8 and not slide to 1.0.
    keeper->SetPositionBallDetected({1.0f, 2.5f, 140.0f});
    ASSERT_EQ(keeper->currentStatus, Status::ClawTopCenter);
    Frames(60);
    EXPECT_EQ(KeeperX(), 0.8f);
}

TEST_F(GoalkeeperControllerTest, PacingRunsBetweenTheLimitsAndTurnsAtEach) {
    StandAt(0.0f);
    keeper->Moving();
    ASSERT_TRUE(keeper->currentStatus == Status::MovingLeft || keeper->currentStatus == Status::MovingRight);
    // One frame's move, 2/60 or about 0.033. He is moved a whole step at a time, so his outermost
    // place may miss the limit of 1.5 by up to this much: between 1.467 and 1.533 on either side.
    const float step = keeper->speedChangeLane * kFrame;
    float lowest = 0.0f;
    float highest = 0.0f;
    // From the middle he walks 1.5 to the first limit and then 3 for each crossing, so 20 units
    // reach a seventh turn only at about 19.5; asking for six leaves room for the steps past a
    // limit.
    int turns = 0;
    Status last = keeper->currentStatus;
    for (int i = 0; i < 600; ++i) {
        Frames(1);
        lowest = std::min(lowest, KeeperX());
        highest = std::max(highest, KeeperX());
        if (keeper->currentStatus != last) ++turns;
        last = keeper->currentStatus;
        ASSERT_TRUE(last == Status::MovingLeft || last == Status::MovingRight);
    }
    // 10 s at 2 units a second over a 3-unit path: six turns at least.
    EXPECT_GE(turns, 6);
    EXPECT_LT(lowest, -keeper->alphaMove + step);
    EXPECT_GE(lowest, -keeper->alphaMove - step);
    EXPECT_GT(highest, keeper->alphaMove - step);
    EXPECT_LE(highest, keeper->alphaMove + step);
    // One cue for the start and one for every turn.
    EXPECT_EQ(std::count(events.begin(), events.end(), AllStatus::GoalKeeperChangeLane), turns + 1);
}

TEST_F(GoalkeeperControllerTest, MovingStartsBothWaysAndEachWayDrawsBothStepClips) {
    std::set<Status> sides;
    std::set<std::string> clips;
    for (uint64_t seed = 0; seed < 40; ++seed) {
        // A fixed seed for each round makes the draws repeatable, and forty of them have to bring
        // up both sides and all four clips.
        scene.random().Seed(seed);
        StandAt(0.0f);
        keeper->Moving();
        sides.insert(keeper->currentStatus);
        for (const char* clip : {"GoalKeeper01_Buoctrai_01", "GoalKeeper01_Buoctrai_02", "GoalKeeper01_Buocphai_01",
                                 "GoalKeeper01_Buocphai_02"}) {
            if (anim->IsPlaying(clip)) clips.insert(clip);
        }
        EXPECT_EQ(events, Events{AllStatus::GoalKeeperChangeLane});
        // The fixture adds these clips as Once, so the loop has to come from the controller.
        EXPECT_EQ(anim->wrapMode(), KorvEngine::WrapMode::Loop);
    }
    EXPECT_EQ(sides, (std::set<Status>{Status::MovingLeft, Status::MovingRight}));
    EXPECT_EQ(clips.size(), 4u);
}

TEST_F(GoalkeeperControllerTest, MovingStartsOnlyFromStandingOrPacing) {
    struct Case {
        Status from;
        bool moves;
    };
    for (const Case c : {Case{Status::Stand, true}, Case{Status::MovingLeft, true}, Case{Status::MovingRight, true},
                         Case{Status::None, false}, Case{Status::ClawBotLeft, false}, Case{Status::ClawTopCenter, false},
                         Case{Status::Win1, false}, Case{Status::Lose2, false}, Case{Status::Pause, false}}) {
        SCOPED_TRACE(ToString(c.from));
        StandAt(0.0f, c.from);
        keeper->Moving();
        const bool pacing = keeper->currentStatus == Status::MovingLeft || keeper->currentStatus == Status::MovingRight;
        EXPECT_EQ(pacing, c.moves);
        // A refused call must leave the very status he had, not merely one that is not pacing.
        if (!c.moves) {
            EXPECT_EQ(keeper->currentStatus, c.from);
        }
    }
}

TEST_F(GoalkeeperControllerTest, StandLoopsTheIdleClipAndPauseOrNoneChangeNoClip) {
    keeper->SetStatus(Status::Stand);
    EXPECT_TRUE(anim->IsPlaying("GoalKeeper01_Nhungtaicho_01"));
    EXPECT_EQ(anim->wrapMode(), KorvEngine::WrapMode::Loop);
    // Drops whatever Stand raised, so that the check below sees only the two silent statuses.
    events.clear();
    keeper->SetStatus(Status::Pause);
    keeper->SetStatus(Status::None);
    EXPECT_TRUE(anim->IsPlaying("GoalKeeper01_Nhungtaicho_01"));
    EXPECT_TRUE(events.empty());
}

// ---- Mission reset --------------------------------------------------------------------------------

TEST_F(GoalkeeperControllerTest, PlayerReviveGivesBackTheStartingPlaceAndSizeStanding) {
    Frames(1);  // he starts where the scene put him
    // Every axis and the size are changed, so a reset of x alone would fail. The place expected
    // back is local to the goal: z -0.6 there is 139.4 in the world.
    keeperObject->transform().SetLocalPosition({2.5f, 0.3f, -0.1f});
    keeperObject->transform().SetLocalScale({1.4f, 1.4f, 1.4f});
    keeper->SetStatus(Status::Lose1);
    events.clear();

    keeper->PlayerRevive();

    EXPECT_EQ(keeperObject->transform().localPosition(), glm::vec3(0.0f, 0.0f, -0.6f));
    EXPECT_EQ(keeperObject->transform().localScale(), glm::vec3(1.0f));
    EXPECT_EQ(keeper->currentStatus, Status::Stand);
    EXPECT_EQ(events, Events{AllStatus::GoalKeeperIdle});
}

// ---- Grading ----------------------------------------------------------------------------------------

TEST_F(GoalkeeperControllerTest, TheShotIsGradedWhenTheBallPassesHisLineByHowCloseItPasses) {
    struct Case {
        const char* name;
        glm::vec3 offset;  // ball from the goalkeeper's feet
        EnemyDetectScore grade;
    };
    // He grades once the ball's z is level with his or beyond it, by the straight distance from
    // his feet: up to rangePerfect, here 2, is perfect. Height counts like width, so 2.01 straight
    // up is only good, while 1.2 across and 1.0 up is about 1.56 and perfect.
    for (const Case c : {Case{"still in front of him", {0.3f, 0.5f, -0.01f}, EnemyDetectScore::None},
                         Case{"close by at his line", {1.2f, 1.0f, 0.0f}, EnemyDetectScore::GoalPerfect},
                         Case{"exactly the perfect range", {2.0f, 0.0f, 0.0f}, EnemyDetectScore::GoalPerfect},
                         Case{"just beyond it", {0.0f, 2.01f, 0.0f}, EnemyDetectScore::GoalGood},
                         Case{"far off, behind him", {3.5f, 0.5f, 0.4f}, EnemyDetectScore::GoalGood}}) {
        SCOPED_TRACE(c.name);
        StandAt(0.0f);
        // Clears the grade of the case before, which would otherwise stand for all the later ones.
        keeper->LoadNewMission();
        ball->transform().SetPosition(keeperObject->transform().position() + c.offset);
        Frames(1);
        EXPECT_EQ(keeper->currentEnemyDetectScore, c.grade);
    }
}

TEST_F(GoalkeeperControllerTest, TheGradeIsFixedOnceGivenWhateverTheBallDoesLater) {
    StandAt(0.0f);
    ball->transform().SetPosition(keeperObject->transform().position() + glm::vec3(3.0f, 1.0f, 0.2f));
    Frames(1);
    ASSERT_EQ(keeper->currentEnemyDetectScore, EnemyDetectScore::GoalGood);
    // Now about 0.52 away, which would be perfect if the shot were graded afresh.
    ball->transform().SetPosition(keeperObject->transform().position() + glm::vec3(0.1f, 0.5f, 0.1f));  // rebound
    Frames(3);
    EXPECT_EQ(keeper->currentEnemyDetectScore, EnemyDetectScore::GoalGood);
    EXPECT_EQ(keeper->GradeShot(), EnemyDetectScore::GoalGood);
}

// A goal whose trigger comes before the goalkeeper has seen the ball cross his line: the goal code
// grades the shot first, so it pays a goal grade and not nothing.
TEST_F(GoalkeeperControllerTest, GradeShotGradesAStillUngradedShotWhereTheBallIsNow) {
    StandAt(0.0f);
    // Still 0.3 in front of his line, so the frame gives no grade. GradeShot does not wait for the
    // line: it takes the distance as it is, about 1.16, which is within 2.
    ball->transform().SetPosition(keeperObject->transform().position() + glm::vec3(0.5f, 1.0f, -0.3f));
    Frames(1);
    ASSERT_EQ(keeper->currentEnemyDetectScore, EnemyDetectScore::None);

    EXPECT_EQ(keeper->GradeShot(), EnemyDetectScore::GoalPerfect);
    EXPECT_EQ(keeper->currentEnemyDetectScore, EnemyDetectScore::GoalPerfect);

    keeper->LoadNewMission();
    // No frame runs after this move, so the grade has to come from the ball's place at the call
    // itself, about 4.7 away.
    ball->transform().SetPosition(keeperObject->transform().position() + glm::vec3(4.0f, 2.5f, -0.2f));
    EXPECT_EQ(keeper->GradeShot(), EnemyDetectScore::GoalGood);
}

TEST_F(GoalkeeperControllerTest, GradeShotKeepsAPaidGradeAndGradesGoodWithoutABall) {
    // Done marks a grade already used up; a fresh grade in its place would let the same shot count
    // twice.
    keeper->currentEnemyDetectScore = EnemyDetectScore::Done;
    EXPECT_EQ(keeper->GradeShot(), EnemyDetectScore::Done);

    // Both steps are needed: the held reference is dropped, and the new name keeps the ball from
    // being found again by kBallBodyName.
    ball->SetName("Elsewhere");
    keeper->ballBody.reset();
    keeper->LoadNewMission();
    EXPECT_EQ(keeper->GradeShot(), EnemyDetectScore::GoalGood);
}

// ---- End of the step ----------------------------------------------------------------------------

TEST_F(GoalkeeperControllerTest, TheEndOfTheStepShowsHisWinOrLoseByWhatHeWasDoing) {
    struct Case {
        Status from;
        bool isWin;
        Status to;
    };
    // isWin is the player's result, so true makes the goalkeeper lose. Pacing and side dives end
    // in Win1 or Lose1, centre dives in Win2 or Lose2. From standing, None, Pause or an ending
    // already shown, nothing changes and no cue is raised, so a second call cannot replace the
    // first ending.
    const std::vector<Case> cases = {
        {Status::MovingLeft, true, Status::Lose1},     {Status::MovingRight, false, Status::Win1},
        {Status::ClawTopRight, true, Status::Lose1},   {Status::ClawBotLeft, false, Status::Win1},
        {Status::ClawMidLeft, true, Status::Lose1},    {Status::ClawMidCenter, true, Status::Lose2},
        {Status::ClawTopCenter, false, Status::Win2},  {Status::ClawBotCenter, false, Status::Win2},
        {Status::Stand, true, Status::Stand},          {Status::None, false, Status::None},
        {Status::Win1, true, Status::Win1},            {Status::Lose2, false, Status::Lose2},
        {Status::Pause, true, Status::Pause},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.from)) + (c.isWin ? " scored" : " lost"));
        // Also clears the cue of the starting status, leaving only that of the ending to compare.
        StandAt(0.0f, c.from);
        keeper->PlayerWinOrLose(c.isWin);
        EXPECT_EQ(keeper->currentStatus, c.to);
        const bool changed = c.to != c.from;
        const AllStatus cue = c.isWin ? AllStatus::GoalKeeperLose : AllStatus::GoalKeeperWin;
        EXPECT_EQ(events, changed ? Events{cue} : Events{});
    }
}

TEST_F(GoalkeeperControllerTest, TheWinClipWaitsForTheDiveToEnd) {
    StandAt(0.0f);
    keeper->SetPositionBallDetected({0.0f, 2.5f, 140.0f});
    Frames(30);
    // 30 frames are 0.5 s, half of the dive. The status changes at once and only the clip is held
    // back; 40 frames more make about 1.17 s, past the dive's end.
    keeper->PlayerWinOrLose(false);
    ASSERT_EQ(keeper->currentStatus, Status::Win2);
    EXPECT_FALSE(anim->IsPlaying("GoalKeeper01_Thang_02"));
    Frames(40);  // the one-second dive has ended
    EXPECT_TRUE(anim->IsPlaying("GoalKeeper01_Thang_02"));
}

// ---- Pause and resume -----------------------------------------------------------------------------

TEST_F(GoalkeeperControllerTest, APauseFreezesHimSilentlyAndTheResumeStartsHisStatusAgain) {
    StandAt(0.0f, Status::MovingLeft);
    keeper->Pause();
    EXPECT_EQ(keeper->currentStatus, Status::Pause);
    EXPECT_EQ(keeper->beforStop, Status::MovingLeft);
    EXPECT_TRUE(AllClipsAtSpeed(0.0f));
    // Half a second of pacing at speed 2 would have taken him a whole unit to the left.
    Frames(30);
    EXPECT_EQ(KeeperX(), 0.0f);
    EXPECT_TRUE(events.empty());

    keeper->Resume();
    EXPECT_EQ(keeper->currentStatus, Status::MovingLeft);
    // The resume enters the old status anew, so its cue is raised a second time.
    EXPECT_EQ(events, Events{AllStatus::GoalKeeperChangeLane});
    EXPECT_TRUE(AllClipsAtSpeed(1.0f));
    Frames(1);
    EXPECT_LT(KeeperX(), 0.0f);
}

// The tutorial's stop and then the pause key: two pauses, one resume. He must go on as before the
// first pause, not stay frozen for the rest of the match.
TEST_F(GoalkeeperControllerTest, ASecondPauseChangesNothing) {
    for (const Status status : {Status::MovingRight, Status::ClawBotLeft, Status::Stand}) {
        SCOPED_TRACE(ToString(status));
        StandAt(0.0f, status);
        keeper->Pause();
        // This call finds him already in Pause. Were that stored in beforStop, the resume would
        // put him back into Pause.
        keeper->Pause();
        EXPECT_EQ(keeper->beforStop, status);
        EXPECT_TRUE(AllClipsAtSpeed(0.0f));
        keeper->Resume();
        EXPECT_EQ(keeper->currentStatus, status);
        EXPECT_TRUE(AllClipsAtSpeed(1.0f));
    }
}

TEST_F(GoalkeeperControllerTest, AMissionLoadedDuringAPauseIsKeptByTheResume) {
    StandAt(1.0f, Status::ClawBotRight);
    keeper->Pause();
    // The revive comes while the dive is still the status kept for the resume. Stand has to win
    // over it, or he would start the new mission in the old dive; the clips must run again all the
    // same.
    keeper->PlayerRevive();
    keeper->Resume();
    EXPECT_EQ(keeper->currentStatus, Status::Stand);
    EXPECT_TRUE(AllClipsAtSpeed(1.0f));
}

}  // namespace
