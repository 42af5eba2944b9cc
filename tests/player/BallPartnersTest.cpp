#include "player/BallPartners.h"

#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/GameObject.h"
#include "player/BallController.h"
#include "player/BallForwardEvent.h"
#include "player/KorvRoute.h"
#include "scene/GameSceneFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using KorvProject::BallController;
using KorvProject::BallStatus;
using KorvProject::GameStatus;

// A ball in a real game scene with no partner of its own: its outcomes reach the match's game
// manager, as in a scene without a goal or a main character.
struct BallPartnersTest : ::testing::Test {
    KorvTest::GameSceneFixture game;
    BallController* ball = nullptr;

    BallPartnersTest() {
        KorvEngine::GameObject& foot = game.scene().CreateObject("BallTestFoot");
        foot.transform().SetPosition({0.0f, 0.2f, 0.0f});
        KorvEngine::GameObject& ballObject = game.scene().CreateObject("BallTest", &foot);
        KorvEngine::GameObject& body = game.scene().CreateObject(std::string(BallController::kBodyName), &ballObject);
        body.AddComponent<KorvEngine::SphereCollider>().SetRadius(0.2f);
        body.AddComponent<KorvEngine::Rigidbody>().SetMass(2.0f);
        body.AddComponent<KorvProject::BallForwardEvent>();
        ball = &ballObject.AddComponent<BallController>();
        ball->Init();
        ball->PlayerRevive();
        game.Tick();  // the game manager starts: the menu
    }

    // Runs frames of one physics step each for about this many seconds.
    void RunBall(float seconds) {
        const float step = game.scene().GetService<KorvEngine::Physics>().fixedDeltaTime();
        for (int i = 0; i < static_cast<int>(seconds / step + 0.5f); ++i) game.engine().Tick(step);
    }
    void KickOverEverything() {
        ball->SetOptionAfterKick({0.0f, 60.0f, 20.0f}, std::vector<glm::vec2>{{1.0f / 3.0f, 0.0f}, {2.0f / 3.0f, 0.0f}});
        ball->KickDone(0);
    }
};

// In the game scene the field's out-of-play walls close every way out: a shot over everything
// is lost on them, within the guard time that would end it otherwise, and the match goes on.
TEST_F(BallPartnersTest, AShotOverEverythingEndsTheStepAsLostWithinTheGuardTimeAndTheMatchGoesOn) {
    game.StartMatch();
    const int64_t mission = game.Missions().back();
    game.ClearTrace();
    KickOverEverything();
    for (int i = 0; i < 1000 && ball->currentStatus == BallStatus::MoveRoute; ++i) RunBall(0.02f);
    ASSERT_NE(ball->currentStatus, BallStatus::MoveRoute);
    for (int i = 0; i < 1000 && ball->currentStatus == BallStatus::MovePhysic && ball->timeInPhysic < ball->timeMovePhysic;
         ++i) {
        RunBall(0.02f);
    }
    EXPECT_EQ(ball->currentStatus, BallStatus::Lose);
    EXPECT_LT(ball->timeInPhysic, ball->timeMovePhysic + 0.05f);
    ASSERT_FALSE(game.Values("status").empty());
    EXPECT_EQ(game.Values("status").back(), "FinishStep");
    // After the wait the same mission is played again.
    ASSERT_TRUE(game.TickUntil(GameStatus::Run));
    EXPECT_EQ(game.Missions().back(), mission);
}

TEST_F(BallPartnersTest, AGoalEndsTheStepWithAGoalOnceAndTheNextMissionIsDrawn) {
    game.StartMatch();
    game.ClearTrace();
    const int32_t goals = game.gm().goalNumber;
    ball->SetOptionAfterKick({0.0f, 1.0f, 20.0f}, std::vector<glm::vec2>{{1.0f / 3.0f, 0.0f}, {2.0f / 3.0f, 0.0f}});
    ball->KickDone(0);
    RunBall(0.5f);
    ball->GoalGoalGoal();
    ball->GoalGoalGoal();
    ball->LoseLoseLose();
    EXPECT_EQ(game.gm().goalNumber, goals + 1);
    RunBall(0.1f);
    EXPECT_EQ(game.Values("status"), std::vector<std::string>{"FinishStep"});
}

}  // namespace
