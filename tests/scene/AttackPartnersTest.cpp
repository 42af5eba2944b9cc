/*
 * Checks AttackPartners as a go-between whose references to the goalkeeper and the ball may be
 * unset. The first test calls it with nothing attached; the others attach one real component each
 * and check that questions and calls reach it.
 */
#include "scene/AttackPartners.h"

#include "opponents/GoalkeeperController.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "player/BallController.h"

#include <gtest/gtest.h>

using namespace KorvProject;

namespace {

struct AttackPartnersTest : ::testing::Test {
    KorvEngine::Scene scene;
    // Declared after the scene because its initialiser creates the object in it; members are
    // initialised in the order they are declared.
    AttackPartners* partners = &scene.CreateObject("AttackPartners").AddComponent<AttackPartners>();
};

TEST_F(AttackPartnersTest, WithoutItsPartsNoGoalIsTakenAndNoShotGraded) {
    EXPECT_FALSE(partners->BallAcceptsGoal());
    EXPECT_EQ(partners->GoalkeeperGradeShot(), EnemyDetectScore::None);
    // Calls to parts that are not there change nothing and do not fail.
    partners->BallKickDone(1);
    partners->CameraLookAtGoal();
    partners->GoalkeeperShotPaid();
    partners->MainCharacterGoalGoalGoal();
}

TEST_F(AttackPartnersTest, AGradeIsPaidOnceThroughTheGoalkeeper) {
    GoalkeeperController& keeper = scene.CreateObject("GoalKeeper").AddComponent<GoalkeeperController>();
    partners->goalkeeper = &keeper;
    keeper.currentEnemyDetectScore = EnemyDetectScore::GoalPerfect;
    EXPECT_EQ(partners->GoalkeeperGradeShot(), EnemyDetectScore::GoalPerfect);
    // Paying overwrites the grade on the keeper itself, so the grade has to be read before this
    // call.
    partners->GoalkeeperShotPaid();
    EXPECT_EQ(keeper.currentEnemyDetectScore, EnemyDetectScore::Done);
}

TEST_F(AttackPartnersTest, TheBallTakesAGoalOnlyWhileItsKickHasNoOutcome) {
    BallController& ball = scene.CreateObject("Ball").AddComponent<BallController>();
    partners->ball = &ball;
    // Only the status differs between the two questions: MoveRoute lets the goal count, Lose
    // refuses it.
    ball.SetStatus(BallStatus::MoveRoute);
    EXPECT_TRUE(partners->BallAcceptsGoal());
    ball.SetStatus(BallStatus::Lose);
    EXPECT_FALSE(partners->BallAcceptsGoal());
}

}  // namespace
