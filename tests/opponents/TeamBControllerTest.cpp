#include "opponents/TeamBController.h"

#include "opponents/GoalController.h"
#include "opponents/GoalkeeperFixture.h"
#include "pitch/PitchValues.h"
#include "platform/camera/Camera.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Layers.h"
#include "scene/GameScene.h"
#include "scene/GoalAssembly.h"
#include "scene/SceneValues.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace KorvProject;

namespace {

using Status = GoalKeeperStatus;

// The opposing side with the goal as the game assembles it (default values: a 9 × 3 mouth on the
// line z 140), the real physics world, and the main camera behind the kick line.
struct TeamBControllerTest : ::testing::Test {
    KorvEngine::Scene scene;
    KorvEngine::Physics& physics = scene.GetService<KorvEngine::Physics>();
    TeamBController* teamB = nullptr;
    GoalController* goal = nullptr;
    GoalkeeperController* keeper = nullptr;
    KorvEngine::Camera* camera = nullptr;
    std::vector<AllStatus> events;

    TeamBControllerTest() {
        for (const char* layer : GameScene::kLayers) KorvEngine::Layers::Define(layer);
        KorvTest::AddOneSecondClips(scene, GoalkeeperControllerClips::kClips);
        KorvTest::AddOneSecondClips(scene, GoalControllerClips::kClips);
        KorvEngine::Scene::LoadBatch batch(scene);
        teamB = &scene.CreateObject("TeamB").AddComponent<TeamBController>();
        goal = &AssembleGoal(scene, SceneValues(), PitchValues(), *teamB);
        keeper = goal->goalKeeperController.get();
        keeper->SetAllStatusSink([this](AllStatus status) { events.push_back(status); });
        KorvEngine::GameObject& view = scene.CreateObject("Main Camera");
        view.SetTag(std::string(KorvEngine::Camera::kMainCameraTag));
        view.transform().SetPosition({0.0f, 3.0f, 112.0f});
        view.transform().SetLocalEulerAngles({8.0f, 0.0f, 0.0f});
        camera = &view.AddComponent<KorvEngine::Camera>();
    }

    // The screen point that shows a world point.
    glm::vec3 ScreenOf(const glm::vec3& world) const { return camera->WorldToScreenPoint(world); }
};

TEST_F(TeamBControllerTest, AReleaseOverTheGoalMouthGivesThePointOfTheKickSurfaceUnderIt) {
    scene.Tick(1.0f / 60.0f);
    // Points on the surface's front face (its middle is the goal line, 0.1 thick).
    for (const glm::vec3 aim : {glm::vec3(0.0f, 1.5f, 139.95f), glm::vec3(4.3f, 2.8f, 139.95f), glm::vec3(-4.3f, 0.2f, 139.95f)}) {
        SCOPED_TRACE(aim.x);
        const glm::vec3 hit = teamB->DetectPositionClickOnGoal(ScreenOf(aim));
        EXPECT_NEAR(hit.x, aim.x, 1e-3f);
        EXPECT_NEAR(hit.y, aim.y, 1e-3f);
        EXPECT_NEAR(hit.z, aim.z, 1e-3f);
    }
}

TEST_F(TeamBControllerTest, AReleaseBesideOrOverTheGoalGivesTheZeroVector) {
    scene.Tick(1.0f / 60.0f);
    // Beside the post, over the bar, on the pitch in front.
    for (const glm::vec3 aim : {glm::vec3(5.5f, 1.5f, 140.0f), glm::vec3(0.0f, 3.6f, 140.0f),
                                glm::vec3(-8.0f, 0.0f, 130.0f)}) {
        SCOPED_TRACE(aim.x);
        EXPECT_EQ(teamB->DetectPositionClickOnGoal(ScreenOf(aim)), glm::vec3(0.0f));
    }
    // Over the goalkeeper's body the surface behind him counts: only the kick surface is tested.
    EXPECT_NE(teamB->DetectPositionClickOnGoal(ScreenOf({0.0f, 1.0f, 139.4f})), glm::vec3(0.0f));
}

TEST_F(TeamBControllerTest, WithoutAMainCameraOrAGoalNoReleaseIsOverTheGoal) {
    const glm::vec3 middle = ScreenOf({0.0f, 1.5f, 140.0f});
    camera->gameObject().SetActive(false);
    EXPECT_EQ(teamB->DetectPositionClickOnGoal(middle), glm::vec3(0.0f));
    camera->gameObject().SetActive(true);
    teamB->goalController.reset();
    EXPECT_EQ(teamB->DetectPositionClickOnGoal(middle), glm::vec3(0.0f));
}

TEST_F(TeamBControllerTest, LoadMissionReArmsTheGoalAndPutsTheGoalkeeperBackStanding) {
    scene.Tick(1.0f / 60.0f);
    const glm::vec3 start = keeper->transform().localPosition();
    keeper->SetPositionBallDetected({3.0f, 0.5f, 140.0f});
    for (int i = 0; i < 30; ++i) scene.Tick(1.0f / 60.0f);
    goal->SetStatus(GoalStatus::NetRight);
    keeper->currentEnemyDetectScore = EnemyDetectScore::Done;
    ASSERT_NE(keeper->transform().localPosition(), start);

    teamB->LoadMission();

    EXPECT_EQ(goal->currentStatus, GoalStatus::None);
    EXPECT_EQ(keeper->currentEnemyDetectScore, EnemyDetectScore::None);
    EXPECT_EQ(keeper->currentStatus, Status::Stand);
    EXPECT_EQ(keeper->transform().localPosition(), start);
    EXPECT_EQ(teamB->currentStatus, TeamBStatus::Start);
}

TEST_F(TeamBControllerTest, PauseAndResumeReachTheGoalkeeperAndASecondPauseChangesNothing) {
    teamB->LoadMission();
    keeper->SetStatus(Status::MovingRight);
    teamB->Pause();
    EXPECT_EQ(keeper->currentStatus, Status::Pause);
    EXPECT_EQ(teamB->currentStatus, TeamBStatus::Pause);
    teamB->Pause();
    teamB->Resume();
    EXPECT_EQ(keeper->currentStatus, Status::MovingRight);
    EXPECT_EQ(teamB->currentStatus, TeamBStatus::Start);
}

TEST_F(TeamBControllerTest, TheEndOfTheStepReachesTheGoalkeeper) {
    keeper->SetStatus(Status::MovingLeft);
    teamB->PlayerWinOrLose(true);
    EXPECT_EQ(keeper->currentStatus, Status::Lose1);
    keeper->SetStatus(Status::ClawMidCenter);
    teamB->PlayerWinOrLose(false);
    EXPECT_EQ(keeper->currentStatus, Status::Win2);
}

}  // namespace
