/*
 * Checks the opposing side in two settings. The first suite builds a real goal and goalkeeper
 * around a TeamBController and looks at turning a screen point into a point on the goal, at
 * re-arming on a mission load, and at passing pause, resume and the end of the step on to the
 * goalkeeper. The second suite feeds a small mission table to the shared opponent fixture; a test
 * sets match.mission before LoadMission, since that number picks the rows to spawn. From there it
 * follows the spawned characters through release, reuse from the pool, freezing and the choice of
 * kit.
 */
#include "opponents/TeamBController.h"

#include "config/ConfigMissionRecord.h"
#include "opponents/EnemyController.h"
#include "opponents/GoalController.h"
#include "opponents/GoalkeeperFixture.h"
#include "opponents/OpponentFixture.h"
#include "opponents/RefereeController.h"
#include "pitch/PitchValues.h"
#include "platform/animation/Animation.h"
#include "platform/camera/Camera.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/Layers.h"
#include "scene/GameScene.h"
#include "scene/GoalAssembly.h"
#include "scene/SceneValues.h"

#include <gtest/gtest.h>

#include <set>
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
        // The camera stands on the goal's middle axis, 28 in front of the goal line (140 − 112)
        // and as high as the bar. Tests that work out a line of sight by hand depend on this spot.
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
        // The outer two aims lie just inside the mouth: 4.3 against a half width of 4.5, and
        // heights of 2.8 under the bar at 3 and 0.2 above the ground.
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
        // The zero vector stands for no hit. The aim on the pitch misses because the line of sight
        // goes on past it: from (0, 3, 112) through (-8, 0, 130) it reaches z 139.95 at about x
        // -12.4 and y -1.7, well outside the mouth.
        EXPECT_EQ(teamB->DetectPositionClickOnGoal(ScreenOf(aim)), glm::vec3(0.0f));
    }
    // Over the goalkeeper's body the surface behind him counts: only the kick surface is tested.
    EXPECT_NE(teamB->DetectPositionClickOnGoal(ScreenOf({0.0f, 1.0f, 139.4f})), glm::vec3(0.0f));
}

TEST_F(TeamBControllerTest, WithoutAMainCameraOrAGoalNoReleaseIsOverTheGoal) {
    // Worked out while the camera is still active and used for both checks. The point lies over
    // the middle of the mouth, so its position gives no reason for a miss; the camera comes back
    // on before the goal is dropped, so each cause is tested alone.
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
    // Guards the comparison with start further down: if half a second of frames had not moved the
    // goalkeeper, finding him at start after the load would prove nothing.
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
    // The second pause must not remember Pause as the status to go back to. If it did, Resume
    // would leave the goalkeeper in Pause instead of returning him to MovingRight.
    teamB->Pause();
    teamB->Resume();
    EXPECT_EQ(keeper->currentStatus, Status::MovingRight);
    EXPECT_EQ(teamB->currentStatus, TeamBStatus::Start);
}

TEST_F(TeamBControllerTest, TheEndOfTheStepReachesTheGoalkeeper) {
    keeper->SetStatus(Status::MovingLeft);
    // The flag is seen from the player's side, so true makes the goalkeeper lose and false makes
    // him win. He is put into a different status before each call.
    teamB->PlayerWinOrLose(true);
    EXPECT_EQ(keeper->currentStatus, Status::Lose1);
    keeper->SetStatus(Status::ClawMidCenter);
    teamB->PlayerWinOrLose(false);
    EXPECT_EQ(keeper->currentStatus, Status::Win2);
}

}  // namespace

// ---- The waves of the opposing side -----------------------------------------------------------


namespace {

using KorvTest::OpponentFixture;

// Mission 1: a defender, a water patch, a referee, a defender; mission 2: one referee.
constexpr std::string_view kTwoMissions =
    "101\t1\t0\t0\t0\t3\t2.25\t0\t30\t10\t4\t6\t0\n"
    "102\t1\t0\t1\t0\t0\t0\t0\t40\t0\t0\t0\t0\n"
    "103\t1\t0\t0\t1\t0\t-4.5\t0\t55\t0\t0\t0\t0\n"
    "104\t1\t0\t0\t0\t3.5\t0\t0\t80\t11\t4\t6.5\t0.5\n"
    "201\t2\t0\t0\t1\t0\t6.75\t0\t60\t0\t0\t0\t0\n";

using TeamBWaveTest = OpponentFixture;

TEST_F(TeamBWaveTest, LoadMissionSpawnsEveryCharacterRowAtItsSpotInTableOrder) {
    Missions(kTwoMissions);
    match.mission = 1;
    teamB->LoadMission();
    ASSERT_EQ(teamB->LiveCount(), 3);  // the water patch row is not the opposing side's
    EXPECT_NE(dynamic_cast<EnemyController*>(teamB->teamBSpawned[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<RefereeController*>(teamB->teamBSpawned[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<EnemyController*>(teamB->teamBSpawned[2].get()), nullptr);
    // The seventh to ninth columns of a row are x, y and z, so row 101 gives (2.25, 0, 30) and row
    // 103 gives (-4.5, 0, 55). The fifth column picks the template: 0 is the defender, 1 the
    // referee.
    EXPECT_EQ(teamB->teamBSpawned[0]->transform().position(), glm::vec3(2.25f, 0.0f, 30.0f));
    EXPECT_EQ(teamB->teamBSpawned[1]->transform().position(), glm::vec3(-4.5f, 0.0f, 55.0f));
    // The records keep all four rows of mission 1, the water patch included, so this count can be
    // larger than LiveCount.
    EXPECT_EQ(teamB->missionRecords.size(), 4u);
    EXPECT_EQ(teamB->currentStatus, TeamBStatus::Start);
}

TEST_F(TeamBWaveTest, TwoConsecutiveLoadsLeaveOnlyTheSecondMissionsOpponents) {
    Missions(kTwoMissions);
    match.mission = 1;
    teamB->LoadMission();
    // The pointer is still good after the second load because a released character is switched off
    // and kept by the pool, not destroyed. That is what lets the test ask for its activeSelf.
    const KorvProject::CharacterController* firstDefender = teamB->teamBSpawned[0].get();
    match.mission = 2;
    teamB->LoadMission();
    ASSERT_EQ(teamB->LiveCount(), 1);
    EXPECT_NE(dynamic_cast<RefereeController*>(teamB->teamBSpawned[0].get()), nullptr);
    EXPECT_EQ(teamB->teamBSpawned[0]->transform().position(), glm::vec3(6.75f, 0.0f, 60.0f));
    EXPECT_FALSE(firstDefender->gameObject().activeSelf());
    EXPECT_EQ(ActiveInScene<EnemyController>(), 0);
    EXPECT_EQ(ActiveInScene<RefereeController>(), 1);
    // Together with the counts per type above, this shows that the three characters of mission 1
    // went back to the pool and were not merely dropped from the list.
    EXPECT_EQ(SpawnedInPool(), 1);
}

// A defender that slid and released himself is no longer live: the next load releases only the
// others, and the instance handed out again by the pool stays in play.
TEST_F(TeamBWaveTest, ADefenderThatReleasedHimselfIsNotReleasedAgain) {
    Missions(kTwoMissions);
    match.mission = 1;
    teamB->LoadMission();
    EnemyController* defender = dynamic_cast<EnemyController*>(teamB->teamBSpawned[0].get());
    // Dead is enough to make him leave: within the next frame he is off the live list and switched
    // off, without a call to DespawnEnemy from the test.
    defender->SetStatus(EnemyStatus::Dead);
    Frames(1);
    EXPECT_EQ(teamB->LiveCount(), 2);
    EXPECT_FALSE(defender->gameObject().activeSelf());
    teamB->DespawnEnemy(*defender);  // a second release of the same defender changes nothing
    EXPECT_EQ(teamB->LiveCount(), 2);
    teamB->LoadMission();  // mission 1 again: both defenders come from the pool, one of them this one
    EXPECT_EQ(teamB->LiveCount(), 3);
    EXPECT_EQ(SpawnedInPool(), 3);
    EXPECT_EQ(ActiveInScene<EnemyController>(), 2);
    EXPECT_TRUE(defender->gameObject().activeSelf());
    // A reused defender must start afresh. Were the status not set again on spawning, he would
    // come back into the new mission still Dead.
    EXPECT_EQ(defender->currentStatus, EnemyStatus::Standing);
}

// A row whose poolIndex names no template of the opposing side, or a template that is no
// character, is skipped with one error line naming the mission and the row; the rest loads.
TEST_F(TeamBWaveTest, ARowNamingNoCharacterTemplateIsSkippedAndTheRestLoads) {
    // The post takes index 2, after the defender and the referee, so row 303 names a template that
    // exists but carries no character. The 7 in row 302 and the -1 in row 304 name no template at
    // all.
    teamB->poolItems.emplace_back("Prefabs/Scenery/Post", [](KorvEngine::Scene& s) -> KorvEngine::GameObject& {
        return s.CreateObject("Post");
    });
    Missions("301\t3\t0\t0\t0\t3\t0\t0\t30\t10\t4\t6\t0\n"
             "302\t3\t0\t0\t7\t3\t2.25\t0\t40\t10\t4\t6\t0\n"
             "303\t3\t0\t0\t2\t3\t2.25\t0\t45\t10\t4\t6\t0\n"
             "304\t3\t0\t0\t-1\t3\t2.25\t0\t50\t10\t4\t6\t0\n"
             "305\t3\t0\t0\t1\t0\t-2.25\t0\t60\t0\t0\t0\t0\n");
    match.mission = 3;
    KorvEngine::LogCapture log;
    teamB->LoadMission();
    EXPECT_EQ(teamB->LiveCount(), 2);
    // The total is checked as well as the three texts: one line for each bad row and no other
    // error. The capture has to exist before LoadMission to see them.
    EXPECT_EQ(log.Count(KorvEngine::LogLevel::Error), 3);
    EXPECT_EQ(log.CountContaining(KorvEngine::LogLevel::Error, "Mission 3 row 302"), 1);
    EXPECT_EQ(log.CountContaining(KorvEngine::LogLevel::Error, "Mission 3 row 303"), 1);
    EXPECT_EQ(log.CountContaining(KorvEngine::LogLevel::Error, "Mission 3 row 304"), 1);
    EXPECT_EQ(SpawnedInPool(), 2);  // the post went straight back
    EXPECT_EQ(teamB->currentStatus, TeamBStatus::Start);
}

// After the kick's stop, a game pause and a resume, the defenders are still frozen while the
// referee resumes his clips.
TEST_F(TeamBWaveTest, StopSoccerThenPauseAndResumeLeavesDefendersFrozenAndTheRefereeMoving) {
    Missions(kTwoMissions);
    match.mission = 1;
    teamB->LoadMission();
    auto* defender = dynamic_cast<EnemyController*>(teamB->teamBSpawned[0].get());
    auto* referee = dynamic_cast<RefereeController*>(teamB->teamBSpawned[1].get());
    defender->SetStatus(EnemyStatus::Running);
    teamB->StopSoccer();
    EXPECT_EQ(defender->currentStatus, EnemyStatus::Pause);
    EXPECT_EQ(referee->currentStatus, RefereeStatus::Standing);
    teamB->Pause();
    EXPECT_EQ(referee->currentStatus, RefereeStatus::Pause);
    EXPECT_EQ(teamB->currentStatus, TeamBStatus::Pause);
    teamB->Resume();
    EXPECT_EQ(defender->currentStatus, EnemyStatus::Pause);
    for (const auto& state : defender->anim->states()) EXPECT_EQ(state->speed(), 1.0f);  // frozen by status
    const glm::vec3 at = defender->transform().position();
    // Puts the player 3 in front of the defender (30 − 27) and on his own x, so that he has the
    // player close by during the next 30 frames. His position must stay exactly the same, which
    // shows that Resume has not undone StopSoccer.
    match.player = {2.25f, 0.0f, 27.0f};
    Frames(30);
    EXPECT_EQ(defender->transform().position(), at);
    EXPECT_EQ(referee->currentStatus, RefereeStatus::Standing);
    for (const auto& state : referee->anim->states()) EXPECT_EQ(state->speed(), 1.0f);
    EXPECT_TRUE(referee->anim->IsPlaying());
    EXPECT_EQ(teamB->currentStatus, TeamBStatus::Start);
}

TEST_F(TeamBWaveTest, TheKitIsDrawnPerMatchAndWornByEveryDefenderOfIt) {
    Missions(kTwoMissions);
    match.mission = 1;
    std::set<int> drawn;
    // The counter hides the fixture's match inside the loop, so the mission number has to be set
    // before it.
    for (int match = 0; match < 40; ++match) {
        teamB->RandomTexture();
        ASSERT_GE(teamB->indexTexture, 0);
        ASSERT_LE(teamB->indexTexture, 2);
        drawn.insert(teamB->indexTexture);
        teamB->LoadMission();
        // The second load takes defenders back out of the pool, where they may have been dressed
        // for an earlier draw. They must wear the current kit, and loading must not draw a new
        // one.
        teamB->LoadMission();
        for (EnemyController* defender : Live<EnemyController>()) {
            EXPECT_EQ(defender->myRenderer->sharedMaterial()->mainTexture(), defender->textures[static_cast<size_t>(teamB->indexTexture)]);
        }
    }
    // If the three kits are equally likely, 40 draws miss one of them with a chance of about 3 ×
    // (2/3)^40, less than one in a million, so the random draw hardly ever upsets this check.
    EXPECT_EQ(drawn.size(), 3u);
}

// One call of AutoSpawnEnemy: the status set before it and the status expected after it. The
// status is set anew for each case, so no case depends on the one before.
struct AutoSpawnCase {
    TeamBStatus from;
    TeamBStatus to;
};

TEST_F(TeamBWaveTest, TheSceneBindingsStepTheWaveMoveTheGoalAndReleaseTheOldest) {
    const AutoSpawnCase steps[] = {{TeamBStatus::Start, TeamBStatus::SpawnEnemy},
                                   {TeamBStatus::SpawnEnemy, TeamBStatus::Waiting},
                                   {TeamBStatus::Waiting, TeamBStatus::Waiting},
                                   {TeamBStatus::None, TeamBStatus::None}};
    for (const AutoSpawnCase& step : steps) {
        teamB->currentStatus = step.from;
        teamB->timeWaitingForWave = 3.0f;
        teamB->AutoSpawnEnemy();
        EXPECT_EQ(teamB->currentStatus, step.to);
    }
    EXPECT_EQ(teamB->timeWaitingForWave, 3.0f);

    Missions(kTwoMissions);
    match.mission = 1;
    teamB->LoadMission();
    teamB->behidLenght = 20.0f;
    match.player = {0.0f, 0.0f, 50.0f};  // exactly 20 past the oldest (z 30): he stays
    teamB->DespawnEnemy();
    EXPECT_EQ(teamB->LiveCount(), 3);
    match.player.z = 50.5f;
    // Now he is 20.5 behind the player, more than behidLenght, and is released. The other two, at
    // z 55 and 80, are still ahead of the player and stay.
    teamB->DespawnEnemy();
    EXPECT_EQ(teamB->LiveCount(), 2);
}

}  // namespace
