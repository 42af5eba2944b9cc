#include "opponents/EnemyController.h"

#include "config/ConfigMissionRecord.h"
#include "opponents/OpponentFixture.h"
#include "platform/animation/Animation.h"
#include "platform/render/SkinnedMeshRenderer.h"

#include <glm/gtc/quaternion.hpp>

using namespace KorvProject;
using KorvTest::OpponentFixture;

namespace {

using Status = EnemyStatus;
using Grade = EnemyDetectScore;

ConfigMissionRecord DefenderRow(const glm::vec3& at, float speed = 4.0f, float attack = 10.0f, float slide = 4.0f,
                                float slideSpeed = 6.0f, float alphaZ = 0.0f) {
    ConfigMissionRecord row;
    row.iD = 101;
    row.mission = 1;
    row.poolIndex = 0;
    row.speed = speed;
    row.PositionSpawn = at;
    row.rangeAttack = attack;
    row.rangeSlide = slide;
    row.speedSlide = slideSpeed;
    row.alphaZSlide = alphaZ;
    return row;
}

struct EnemyControllerTest : OpponentFixture {
    // Spawns one defender from a row through the opposing side.
    EnemyController& Spawn(const ConfigMissionRecord& row) {
        teamB->SpawnEnemy(row);
        return *Live<EnemyController>().back();
    }
    EnemyController& SpawnAt(float z, float x = 0.0f) { return Spawn(DefenderRow({x, 0.0f, z})); }
};

TEST_F(EnemyControllerTest, InitScalesTheRowByTheMatchFactorsAndStandsFacingThePlayer) {
    match.modifiers = {2.0f, 1.5f, 0.5f, 3.0f};
    EnemyController& defender = Spawn(DefenderRow({2.25f, 0.0f, 40.0f}, 4.0f, 10.0f, 4.0f, 6.0f, 0.5f));
    EXPECT_FLOAT_EQ(defender.speed, 8.0f);
    EXPECT_FLOAT_EQ(defender.rangeAttack, 15.0f);
    EXPECT_FLOAT_EQ(defender.rangeSlide, 2.0f);
    EXPECT_FLOAT_EQ(defender.speedSlide, 18.0f);
    EXPECT_EQ(defender.alphaTarget, glm::vec3(0.0f, 0.0f, 0.5f));
    EXPECT_EQ(defender.currentStatus, Status::Standing);
    EXPECT_EQ(defender.currentEnemyDetectScore, Grade::None);
    EXPECT_NEAR(defender.transform().forward().z, -1.0f, 1e-5f);
    EXPECT_EQ(defender.transform().position(), glm::vec3(2.25f, 0.0f, 40.0f));
    EXPECT_EQ(match.events, std::vector<AllStatus>{AllStatus::SoccerIdle});
}

// The notice distance is the scaled attack range plus alphaWarning (6): with the attack range 10
// scaled by 1.5 he notices at 21, not a hair farther.
TEST_F(EnemyControllerTest, NoticesThePlayerAtTheScaledAttackRangePlusAlphaWarning) {
    match.modifiers.rangeAttack = 1.5f;
    EnemyController& defender = SpawnAt(30.0f);
    match.player = {0.0f, 0.0f, 30.0f - 21.01f};
    Frames(1);
    EXPECT_EQ(defender.currentStatus, Status::Standing);
    match.player.z = 30.0f - 21.0f;
    Frames(1);
    EXPECT_EQ(defender.currentStatus, Status::Warning);
}

// A player inside all three ranges at once is noticed in one frame, run at in the next and
// tackled in the one after; each entry raises its cue.
TEST_F(EnemyControllerTest, MakesAtMostOneTransitionAFrame) {
    EnemyController& defender = SpawnAt(30.0f);
    match.player = {0.0f, 0.0f, 27.0f};
    match.events.clear();
    const Status expected[] = {Status::Warning, Status::Running, Status::Sliding};
    for (const Status status : expected) {
        Frames(1);
        EXPECT_EQ(defender.currentStatus, status);
    }
    EXPECT_EQ(match.events, (std::vector<AllStatus>{AllStatus::SoccerWarning, AllStatus::SoccerRun, AllStatus::SoccerSlide}));
}

TEST_F(EnemyControllerTest, RunsAtThePlayerAndSlidesStraightOnInTheDirectionHeHad) {
    EnemyController& defender = Spawn(DefenderRow({2.25f, 0.0f, 30.0f}, 6.0f, 10.0f, 4.0f, 12.0f));
    match.player = {0.0f, 0.0f, 21.0f};
    Frames(2);  // warns, then runs
    ASSERT_EQ(defender.currentStatus, Status::Running);
    const glm::vec3 toPlayer = glm::normalize(match.player - defender.transform().position());
    EXPECT_NEAR(glm::dot(defender.transform().forward(), toPlayer), 1.0f, 1e-3f);
    const glm::vec3 before = defender.transform().position();
    Frames(1);
    EXPECT_NEAR(glm::distance(before, defender.transform().position()), 6.0f * kFrame, 1e-4f);
    while (defender.currentStatus == Status::Running) Frames(1);
    ASSERT_EQ(defender.currentStatus, Status::Sliding);
    const glm::vec3 slideDirection = defender.transform().forward();
    match.player.x = -6.0f;  // the player swerves: the slide does not follow him
    const glm::vec3 slideStart = defender.transform().position();
    Frames(3);
    EXPECT_NEAR(glm::dot(defender.transform().forward(), slideDirection), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(slideStart, defender.transform().position()), 3.0f * 12.0f * kFrame, 1e-3f);
}

// timeSliding 1 s at 60 frames a second: dead in the 60th frame of the slide (still moving in
// it), released in the next.
TEST_F(EnemyControllerTest, DiesInTheFrameTheSlideTimeIsReachedAndIsReleasedInTheNext) {
    EnemyController& defender = SpawnAt(30.0f);
    defender.timeSliding = 1.0f;
    match.player = {0.0f, 0.0f, 0.0f};
    defender.SetStatus(Status::Sliding);
    Frames(59);
    EXPECT_EQ(defender.currentStatus, Status::Sliding);
    const float zBefore = defender.transform().position().z;
    scene.Tick(kFrame + 1e-4f);
    EXPECT_EQ(defender.currentStatus, Status::Dead);
    EXPECT_LT(defender.transform().position().z, zBefore);
    EXPECT_EQ(defender.currentTimeSliding, 0.0f);
    EXPECT_EQ(teamB->LiveCount(), 1);
    Frames(1);
    EXPECT_EQ(teamB->LiveCount(), 0);
    EXPECT_FALSE(defender.gameObject().activeSelf());
}

struct GradeCase {
    Grade from;
    float distance;
    Grade to;
};

TEST(EnemyControllerGrade, MovesOneStepAtMostByDistance) {
    const float good = 3.0f;
    const float perfect = 1.5f;
    const GradeCase cases[] = {
        {Grade::None, 3.01f, Grade::None},   {Grade::None, 3.0f, Grade::Good},      {Grade::None, 1.0f, Grade::Good},
        {Grade::Good, 1.51f, Grade::Good},   {Grade::Good, 1.5f, Grade::Perfect},   {Grade::Perfect, 0.0f, Grade::Perfect},
        {Grade::Done, 0.0f, Grade::Done},
    };
    for (const GradeCase& c : cases) {
        SCOPED_TRACE(c.distance);
        EXPECT_EQ(EnemyController::NextGrade(c.from, c.distance, good, perfect), c.to);
    }
}

// A player passing one lane beside a standing defender: Good as he comes within 3, Perfect
// within 1.5 is never reached at 2.25, and the Good is paid once when he is level.
TEST_F(EnemyControllerTest, APassCloseByPaysItsGradeOnceWhenThePlayerIsLevel) {
    EnemyController& defender = Spawn(DefenderRow({2.25f, 0.0f, 30.0f}, 0.0f, 0.0f, 0.0f, 0.0f));
    defender.alphaWarning = 0.0f;
    for (float z = 20.0f; z <= 40.0f; z += 0.25f) {
        match.player = {0.0f, 0.0f, z};
        Frames(1);
        if (z < 30.0f) {
            EXPECT_TRUE(match.scores.empty()) << "paid before level at z " << z;
        }
    }
    EXPECT_EQ(match.scores, std::vector<Grade>{Grade::Good});
    EXPECT_EQ(defender.currentEnemyDetectScore, Grade::Done);
}

TEST_F(EnemyControllerTest, APerfectPassPaysOnlyPerfect) {
    EnemyController& defender = Spawn(DefenderRow({1.0f, 0.0f, 30.0f}, 0.0f, 0.0f, 0.0f, 0.0f));
    for (float z = 20.0f; z <= 32.0f; z += 0.25f) {
        match.player = {0.0f, 0.0f, z};
        Frames(1);
    }
    EXPECT_EQ(match.scores, std::vector<Grade>{Grade::Perfect});
    EXPECT_EQ(defender.currentEnemyDetectScore, Grade::Done);
}

// While the player is not running free nothing is paid; the pending grade is paid on the first
// frame he is alive again while the defender is still in play.
TEST_F(EnemyControllerTest, AGradePendingWhileThePlayerIsNotAliveIsPaidWhenHeIsAgain) {
    EnemyController& defender = Spawn(DefenderRow({2.25f, 0.0f, 30.0f}, 0.0f, 0.0f, 0.0f, 0.0f));
    match.alive = false;
    for (float z = 25.0f; z <= 31.0f; z += 0.25f) {
        match.player = {0.0f, 0.0f, z};
        Frames(1);
    }
    EXPECT_TRUE(match.scores.empty());
    EXPECT_EQ(defender.currentEnemyDetectScore, Grade::Good);
    match.alive = true;
    Frames(3);
    EXPECT_EQ(match.scores, std::vector<Grade>{Grade::Good});
}

// The marker the HUD hands out is his for good: hidden at spawn, shown when he notices the
// player, hidden again once the player is level with him.
TEST_F(EnemyControllerTest, MarkerShowsWhenHeNoticesThePlayerAndHidesWhenThePlayerIsLevel) {
    KorvEngine::GameObject& markerObject = scene.CreateObject("Marker");
    auto& marker = markerObject.AddComponent<WarningObjectController>();
    match.marker = &marker;
    EnemyController& defender = SpawnAt(30.0f);
    EXPECT_EQ(defender.warningObjectController.get(), &marker);
    EXPECT_FALSE(markerObject.activeSelf());
    match.player = {0.0f, 0.0f, 30.0f - 16.0f};
    Frames(1);
    EXPECT_EQ(defender.currentStatus, Status::Warning);
    EXPECT_TRUE(markerObject.activeSelf());
    defender.transform().SetPosition({4.5f, 0.0f, 30.0f});
    match.player.z = 30.0f;
    defender.SetStatus(Status::BeHit);
    Frames(1);
    EXPECT_FALSE(markerObject.activeSelf());
}

TEST_F(EnemyControllerTest, ADefenderGivenBackToThePoolLeavesNoMarkerOnTheHud) {
    KorvEngine::GameObject& markerObject = scene.CreateObject("Marker");
    match.marker = &markerObject.AddComponent<WarningObjectController>();
    SpawnAt(30.0f);
    match.player = {0.0f, 0.0f, 16.0f};
    Frames(1);
    ASSERT_TRUE(markerObject.activeSelf());
    teamB->LoadMission();
    EXPECT_FALSE(markerObject.activeSelf());
}

// Without a marker from the HUD the defender goes through his whole life as he would with one.
TEST_F(EnemyControllerTest, ANullMarkerIsNoMarker) {
    match.marker = nullptr;
    EnemyController& defender = SpawnAt(30.0f);
    EXPECT_FALSE(defender.warningObjectController);
    match.player = {0.0f, 0.0f, 27.0f};
    Frames(70);
    EXPECT_EQ(teamB->LiveCount(), 0);
}

// Paused twice (by the kick's stop and then by the game pause) he saves Pause as his status and
// stays frozen after the resume.
TEST_F(EnemyControllerTest, PausedTwiceHeStaysFrozenAfterTheResume) {
    EnemyController& defender = SpawnAt(30.0f);
    defender.SetStatus(Status::Running);
    defender.Pause();
    EXPECT_EQ(defender.currentStatus, Status::Pause);
    defender.Pause();
    defender.Resume();
    EXPECT_EQ(defender.currentStatus, Status::Pause);
    const glm::vec3 at = defender.transform().position();
    match.player = {0.0f, 0.0f, 20.0f};
    Frames(10);
    EXPECT_EQ(defender.transform().position(), at);
}

TEST_F(EnemyControllerTest, ResumeAfterAPauseInRunningRaisesSoccerRunAgainAndRestartsTheClips) {
    EnemyController& defender = SpawnAt(30.0f);
    defender.SetStatus(Status::Running);
    defender.Pause();
    const KorvEngine::Animation& clips = *defender.anim;
    for (const auto& state : clips.states()) EXPECT_EQ(state->speed(), 0.0f);
    match.events.clear();
    defender.Resume();
    EXPECT_EQ(defender.currentStatus, Status::Running);
    EXPECT_EQ(match.events, std::vector<AllStatus>{AllStatus::SoccerRun});
    for (const auto& state : clips.states()) EXPECT_EQ(state->speed(), 1.0f);
    EXPECT_TRUE(clips.IsPlaying("Soccer01_Chay_01"));
}

TEST_F(EnemyControllerTest, AHitDefenderStandsFrozenNeverTripsThePlayerAndIsNotReleased) {
    EnemyController& defender = SpawnAt(30.0f);
    match.player = {0.0f, 0.0f, 27.0f};
    Frames(2);
    defender.Behit(nullptr);
    EXPECT_EQ(defender.currentStatus, Status::BeHit);
    EXPECT_FALSE(defender.isAlive());
    EXPECT_FALSE(defender.anim->IsPlaying());
    const glm::vec3 at = defender.transform().position();
    Frames(120);
    EXPECT_EQ(defender.transform().position(), at);
    EXPECT_EQ(teamB->LiveCount(), 1);
}

TEST_F(EnemyControllerTest, AutoSlidingThrowsHimIntoTheSlideWithinDistanceSliding) {
    EnemyController& defender = SpawnAt(30.0f);
    defender.distanceSliding = 6.0f;
    match.player = {0.0f, 0.0f, 24.0f};
    defender.AutoEnemySliding();
    EXPECT_EQ(defender.currentStatus, Status::Standing);
    match.player.z = 24.01f;
    defender.AutoEnemySliding();
    EXPECT_EQ(defender.currentStatus, Status::Sliding);
    defender.SetStatus(Status::BeHit);
    defender.AutoEnemySliding();
    EXPECT_EQ(defender.currentStatus, Status::BeHit);
}

TEST_F(EnemyControllerTest, WearsTheKitTheOpposingSideDrewOnBothBodies) {
    for (int kit = 0; kit < 3; ++kit) {
        teamB->indexTexture = kit;
        EnemyController& defender = SpawnAt(30.0f + static_cast<float>(kit));
        ASSERT_EQ(defender.textures.size(), 3u);
        EXPECT_EQ(defender.myRenderer->sharedMaterial()->mainTexture(), defender.textures[static_cast<size_t>(kit)]);
        EXPECT_EQ(defender.myLoDRenderer->sharedMaterial()->mainTexture(), defender.textures[static_cast<size_t>(kit)]);
    }
}

}  // namespace
