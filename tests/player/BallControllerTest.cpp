#include "player/BallController.h"

#include "BallFixture.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using KorvProject::AllStatus;
using KorvProject::BallStatus;
using KorvProject::GameStatus;
using KorvProject::GoalStatus;
using KorvProject::PlayerStatus;
using KorvTest::BallFixture;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

using BallControllerTest = BallFixture;

TEST_F(BallControllerTest, AtTheFootTheBallHangsUnderTheFootballerWithAKinematicBody) {
    EXPECT_EQ(ball.currentStatus, BallStatus::Normal);
    EXPECT_EQ(ballObject.transform().parent(), &player.transform());
    EXPECT_TRUE(body.isKinematic());
    EXPECT_FALSE(body.useGravity());
    player.transform().SetPosition({4.5f, 0.2f, 30.0f});
    Run(0.1f);
    ExpectNear(body.position(), {4.5f, 0.2f, 30.0f}, 1e-4f);
    EXPECT_EQ(ball.speed, ball.maxSpeed);
    EXPECT_EQ(ball.routeFactor, 0.0f);
}

// The route speed example: L = 20, maxSpeed 30, minSpeed 10. The speed falls by 20 per second,
// and the physics takes over at 95 % of the route, after about 0.91 s at about 11.8.
TEST_F(BallControllerTest, TheRouteSpeedFallsLinearlyAndThePhysicsTakesOverAt95Percent) {
    ball.maxSpeed = 30.0f;
    ball.minSpeed = 10.0f;
    Kick({0.0f, 0.2f, 20.0f});
    ASSERT_NEAR(route.GetLength(), 20.0f, 1e-3f);
    EXPECT_EQ(ballObject.transform().parent(), nullptr);
    EXPECT_FALSE(body.isKinematic());
    EXPECT_FALSE(body.useGravity());

    Run(0.5f);
    EXPECT_EQ(ball.currentStatus, BallStatus::MoveRoute);
    EXPECT_NEAR(ball.speed, 20.0f, 0.05f);
    // On the route, at the point its progress has reached, facing along it.
    ExpectNear(ballObject.transform().position(), route.GetPositionOnRoute(ball.routeFactor), 1e-4f);
    ExpectNear(ballObject.transform().forward(), {0.0f, 0.0f, 1.0f}, 1e-4f);

    const float handOver = 0.5f + RunUntil(BallStatus::MovePhysic, 2.0f);
    EXPECT_EQ(ball.currentStatus, BallStatus::MovePhysic);
    // Within two frames of the exact 0.908 s (each frame slows the ball before it moves it).
    EXPECT_NEAR(handOver, 0.908f, 2.0f * kDt);
    EXPECT_NEAR(ball.speed, 11.8f, 0.25f);
    EXPECT_GE(ball.routeFactor, KorvProject::BallController::kRouteEnd);
    EXPECT_TRUE(body.useGravity());
    // The push of speed × 100 for one step on 2 kg carries the ball on at about its route speed.
    Run(0.05f);
    EXPECT_NEAR(body.velocity().z, ball.speed, 1.0f);
}

TEST_F(BallControllerTest, TheOutcomeLatchReportsTheFirstOutcomeOnceUntilTheBallIsBackAtTheFoot) {
    struct Case {
        const char* label;
        std::vector<bool> goals;  // true: GoalGoalGoal, false: LoseLoseLose, in order
        int wantGoals;
        int wantLoses;
        BallStatus wantStatus;
    };
    const std::vector<Case> cases = {
        {"goal, then lost", {true, false}, 1, 0, BallStatus::Goal},
        {"lost, then goal", {false, true}, 0, 1, BallStatus::Lose},
        {"two goals", {true, true}, 1, 0, BallStatus::Goal},
        {"lost twice", {false, false}, 0, 1, BallStatus::Lose},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        partners = {};
        ball.PlayerRevive();
        Kick({0.0f, 0.2f, 20.0f});
        EXPECT_TRUE(ball.AcceptsGoal());
        for (bool goal : c.goals) goal ? ball.GoalGoalGoal() : ball.LoseLoseLose();
        EXPECT_EQ(partners.goals, c.wantGoals);
        EXPECT_EQ(partners.loses, c.wantLoses);
        EXPECT_EQ(ball.currentStatus, c.wantStatus);
        EXPECT_FALSE(ball.AcceptsGoal());
    }
    // Back at the foot, the next kick's latch is open again.
    ball.PlayerRevive();
    EXPECT_TRUE(ball.AcceptsGoal());
    ball.GoalGoalGoal();
    EXPECT_EQ(partners.goals, 1);
}

TEST_F(BallControllerTest, OneSecondOnTheGroundLosesTheBallAndAGoalAfterThatPaysNothing) {
    Kick({0.0f, 0.2f, 20.0f});
    ball.MoveOnGround();  // on the route: nothing
    EXPECT_EQ(ball.currentStatus, BallStatus::MoveRoute);
    RunUntil(BallStatus::MovePhysic);
    ball.MoveOnGround();
    EXPECT_EQ(ball.currentStatus, BallStatus::MoveOnGround);
    Run(0.95f);
    EXPECT_EQ(partners.loses, 0);
    EXPECT_TRUE(ball.AcceptsGoal());
    Run(0.1f);
    EXPECT_EQ(partners.loses, 1);
    EXPECT_EQ(ball.currentStatus, BallStatus::Lose);
    // Rolling into the goal later: the ball no longer takes the goal.
    EXPECT_FALSE(ball.AcceptsGoal());
    ball.GoalGoalGoal();
    EXPECT_EQ(partners.goals, 0);
}

// A shot over everything never touches the ground, the boundaries or the goal: once it has
// been under physics for the guard time it is lost, once.
TEST_F(BallControllerTest, AShotThatTouchesNothingIsLostAfterTheGuardTime) {
    ball.timeMovePhysic = 4.0f;
    Kick({0.0f, 25.0f, 20.0f});
    RunUntil(BallStatus::MovePhysic);
    Run(3.9f);
    EXPECT_EQ(ball.currentStatus, BallStatus::MovePhysic);
    EXPECT_EQ(partners.loses, 0);
    Run(0.2f);
    EXPECT_EQ(ball.currentStatus, BallStatus::Lose);
    EXPECT_EQ(partners.loses, 1);
    Run(5.0f);
    EXPECT_EQ(partners.loses, 1);
}

TEST_F(BallControllerTest, TheGroundOfThePitchEndsTheFlightAndTheBoundariesLoseTheBallAtOnce) {
    Box("Pitch", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 80.0f}, "Ground");
    Box("Stand", {0.0f, 5.0f, 30.0f}, {40.0f, 10.0f, 1.0f}, "Enroll");
    // A low shot at a point in front of the stand: it drops onto the pitch and rolls on into it.
    Kick({0.0f, 0.2f, 20.0f});
    RunUntil(BallStatus::MovePhysic);
    RunUntil(BallStatus::MoveOnGround, 1.0f);
    EXPECT_EQ(ball.currentStatus, BallStatus::MoveOnGround);
    RunUntil(BallStatus::Lose, 2.0f);
    EXPECT_EQ(partners.loses, 1);

    // A shot at the stand itself is lost when it hits it, even on the route.
    partners = {};
    ball.PlayerRevive();
    Kick({0.0f, 3.0f, 40.0f});
    RunUntil(BallStatus::Lose, 2.0f);
    EXPECT_EQ(partners.loses, 1);
    EXPECT_LT(ball.routeFactor, KorvProject::BallController::kRouteEnd);
}

TEST_F(BallControllerTest, TheLookAheadTellsTheGoalOnceWhereTheRouteEnds) {
    Box("DetectBall", {0.0f, 1.5f, 17.0f}, {13.0f, 5.0f, 0.1f}, "Default", "DetectBall", true);
    const glm::vec3 target{2.0f, 1.0f, 20.0f};
    Kick(target);
    Run(0.05f);
    ASSERT_EQ(partners.detectedAt.size(), 1u);
    ExpectNear(partners.detectedAt[0], target, 1e-4f);
    EXPECT_TRUE(ball.detected);
    Run(1.0f);
    EXPECT_EQ(partners.detectedAt.size(), 1u);

    // Something untagged in the way hides the zone from the look-ahead.
    partners = {};
    ball.PlayerRevive();
    Box("Wall", {0.0f, 1.0f, 8.0f}, {13.0f, 5.0f, 0.1f}, "Default", "Untagged", true);
    Kick(target);
    Run(0.1f);
    EXPECT_TRUE(partners.detectedAt.empty());
}

TEST_F(BallControllerTest, APauseUnderPhysicsFreezesTheBodyAndTheResumeGivesItsMotionBack) {
    Kick({0.0f, 3.0f, 20.0f});
    RunUntil(BallStatus::MovePhysic);
    Run(0.1f);
    const glm::vec3 velocity = body.velocity();
    const glm::vec3 position = body.position();
    ball.Pause();
    EXPECT_EQ(ball.currentStatus, BallStatus::Pause);
    EXPECT_TRUE(body.isKinematic());
    Run(1.0f);
    ExpectNear(body.position(), position, 1e-4f);
    // A second pause (the tutorial's stop and the pause key) changes nothing.
    ball.Pause();
    EXPECT_EQ(ball.beforStop, BallStatus::MovePhysic);
    ball.Resume(1.0f);
    EXPECT_EQ(ball.currentStatus, BallStatus::MovePhysic);
    EXPECT_FALSE(body.isKinematic());
    ExpectNear(body.velocity(), velocity, 1e-4f);
}

TEST_F(BallControllerTest, APauseOnTheRouteHoldsTheBallWhereItIsAndTheFlightGoesOnAfterIt) {
    Kick({0.0f, 0.2f, 20.0f});
    Run(0.3f);
    const float factor = ball.routeFactor;
    const float speed = ball.speed;
    ball.Pause();
    EXPECT_FALSE(body.isKinematic());
    Run(1.0f);
    EXPECT_EQ(ball.routeFactor, factor);
    EXPECT_EQ(ball.speed, speed);
    ball.Resume(1.0f);
    EXPECT_EQ(ball.currentStatus, BallStatus::MoveRoute);
    Run(0.05f);
    EXPECT_GT(ball.routeFactor, factor);
}

// A keeper touch gives the ball to gravity while it is still on the route: a pause then freezes
// the body too, an outcome that comes during the pause is kept by the resume, and no second
// outcome can follow.
TEST_F(BallControllerTest, AnOutcomeLatchedDuringAPauseIsKeptByTheResume) {
    Kick({0.0f, 0.2f, 20.0f});
    Run(0.2f);
    ball.EnterGoalKeeper();
    Run(0.02f);
    ASSERT_TRUE(body.useGravity());
    ball.Pause();
    EXPECT_TRUE(body.isKinematic());
    ball.LoseLoseLose();
    EXPECT_EQ(partners.loses, 1);
    EXPECT_FALSE(ball.AcceptsGoal());
    ball.Resume(1.0f);
    EXPECT_EQ(ball.currentStatus, BallStatus::Lose);
    EXPECT_FALSE(body.isKinematic());
    ball.GoalGoalGoal();
    Run(2.0f);
    EXPECT_EQ(partners.goals, 0);
    EXPECT_EQ(partners.loses, 1);
}

TEST_F(BallControllerTest, AResumeWithoutAPauseOnlySetsTheClipSpeed) {
    Kick({0.0f, 0.2f, 20.0f});
    ball.beforStop = BallStatus::Normal;
    ball.Resume(0.5f);
    EXPECT_EQ(ball.currentStatus, BallStatus::MoveRoute);
}

// The ball clip of each footballer status, and the clips a ball in flight skips.
TEST_F(BallControllerTest, TheBallClipFollowsTheFootballersStatus) {
    struct Case {
        PlayerStatus status;
        const char* clip;  // null: no clip change
        bool skippedInFlight;
    };
    const std::vector<Case> cases = {
        {PlayerStatus::Standing, "Player01@Player01_Thatvong_01", false},
        {PlayerStatus::LoseAmercement, "Player01@Player01_Thatvong_01", false},
        {PlayerStatus::Running, "Player01@Player01_Chay_01", true},
        {PlayerStatus::MovingLeft, "Player01@Player01_QuaTrai_01", true},
        {PlayerStatus::MovingRight, "Player01@Player01_QuaPhai_01", true},
        {PlayerStatus::Fall, "Player01@Player01_Bidonnga_01_Phai", false},
        {PlayerStatus::Kick, "Player01@Player01_Sut_03", false},
        {PlayerStatus::Slide, "Player01@Player01_Truotte_01", false},
        {PlayerStatus::Amercement, "Player01@Player01_Dungtrongtai_01", false},
        {PlayerStatus::Revet, "Player01@Player01_DunglainhinTT_01", false},
        {PlayerStatus::Win, nullptr, false},
        {PlayerStatus::KickDone, nullptr, false},
        {PlayerStatus::Pause, nullptr, false},
    };
    const std::string other = "Player01@Player01_Sut_05";
    for (const Case& c : cases) {
        for (BallStatus ballStatus : {BallStatus::Normal, BallStatus::MoveRoute}) {
            SCOPED_TRACE(std::string(KorvProject::ToString(c.status)) + " " + std::string(KorvProject::ToString(ballStatus)));
            anim.Play(other);
            ball.SetStatus(ballStatus);
            ball.SetAnim(c.status, 3);
            scene.Tick(0.3f);  // past the cross-fade
            const bool changes = c.clip != nullptr && !(c.skippedInFlight && ballStatus == BallStatus::MoveRoute);
            EXPECT_EQ(anim.IsPlaying(other), !changes);
            if (changes) {
                EXPECT_TRUE(anim.IsPlaying(c.clip));
            }
        }
    }
}

TEST_F(BallControllerTest, TheClipSpeedAndThePausesReachEveryBallClip) {
    anim.Play("Player01@Player01_Chay_01");
    ball.SetAnimationSpeed(0.8f);
    EXPECT_EQ(anim.State("Player01@Player01_Chay_01")->speed(), 0.8f);
    ball.Pause();
    EXPECT_EQ(anim.State("Player01@Player01_Chay_01")->speed(), 0.0f);
    ball.Resume(1.0f);
    EXPECT_EQ(anim.State("Player01@Player01_Chay_01")->speed(), 1.0f);
}

}  // namespace
