#include "opponents/RefereeController.h"

#include "config/ConfigMissionRecord.h"
#include "opponents/OpponentFixture.h"
#include "platform/animation/Animation.h"

using namespace KorvProject;
using KorvTest::OpponentFixture;

namespace {

using Status = RefereeStatus;
using Grade = EnemyDetectScore;

struct RefereeControllerTest : OpponentFixture {
    // Spawns a referee through the opposing side at a spot of the pitch.
    RefereeController& SpawnAt(const glm::vec3& at) {
        ConfigMissionRecord row;
        row.iD = 501;
        row.mission = 5;
        row.poolIndex = 1;
        row.speed = 9.0f;  // a row's values are not his
        row.PositionSpawn = at;
        teamB->SpawnEnemy(row);
        return *Live<RefereeController>().back();
    }
    // Runs frames for this many seconds.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }
};

TEST_F(RefereeControllerTest, InitStandsHimUpWithNoNearMissWhateverTheRowSays) {
    RefereeController& referee = SpawnAt({4.5f, 0.0f, 55.0f});
    EXPECT_EQ(referee.currentStatus, Status::Standing);
    EXPECT_EQ(referee.currentEnemyDetectScore, Grade::None);
    EXPECT_EQ(referee.speed, 0.0f);
    EXPECT_EQ(match.events, std::vector<AllStatus>{AllStatus::RefereeIdle});
    EXPECT_EQ(KorvEngine::Layers::LayerToName(referee.gameObject().layer()), "Referee");
}

// Run into while standing: he falls (the clip's end event), shows the card, and whistles at the
// card clip's whistle point, which makes the carded player stand for the card.
TEST_F(RefereeControllerTest, TheCardSequenceFallsShowsTheCardAndWhistles) {
    RefereeController& referee = SpawnAt({0.0f, 0.0f, 55.0f});
    match.player = {0.0f, 0.0f, 54.0f};
    match.alive = false;
    match.amercement = true;
    match.events.clear();
    referee.SetStatus(Status::Fall);
    Seconds(0.5f);
    EXPECT_EQ(referee.currentStatus, Status::Fall);
    Seconds(0.6f);  // the fall clip (1 s) has ended
    EXPECT_EQ(referee.currentStatus, Status::Amerce);
    EXPECT_EQ(match.revets, 0);
    Seconds(1.3f);  // the whistle 1.2 s into the card clip
    EXPECT_EQ(referee.currentStatus, Status::Toot);
    EXPECT_EQ(match.revets, 1);
    EXPECT_EQ(match.events, (std::vector<AllStatus>{AllStatus::RefereeFall, AllStatus::RefereeAmerce, AllStatus::RefereeToot}));
}

TEST_F(RefereeControllerTest, PlayerAmercementKnocksDownOnlyAStandingReferee) {
    RefereeController& referee = SpawnAt({0.0f, 0.0f, 55.0f});
    referee.PlayerAmercement();
    EXPECT_EQ(referee.currentStatus, Status::Fall);
    referee.SetStatus(Status::Amerce);
    referee.PlayerAmercement();
    EXPECT_EQ(referee.currentStatus, Status::Amerce);
    referee.FinishAnim(Status::Amerce);
    EXPECT_EQ(referee.currentStatus, Status::Amerce);
}

// The whistle makes the player stand for the card only while he is carded: after a shield took
// the card, or once the step has ended another way, it changes nothing for him.
TEST_F(RefereeControllerTest, TheWhistleRevetsOnlyACardedPlayer) {
    RefereeController& referee = SpawnAt({0.0f, 0.0f, 55.0f});
    match.amercement = false;
    referee.Toot();
    EXPECT_EQ(match.revets, 0);
    EXPECT_EQ(referee.currentStatus, Status::Toot);
    match.amercement = true;
    referee.Toot();
    EXPECT_EQ(match.revets, 1);
}

TEST_F(RefereeControllerTest, ASecondPauseChangesNothing) {
    RefereeController& referee = SpawnAt({0.0f, 0.0f, 55.0f});
    referee.SetStatus(Status::Amerce);
    referee.Pause();
    EXPECT_EQ(referee.currentStatus, Status::Pause);
    referee.Pause();
    EXPECT_EQ(referee.beforStop, Status::Amerce);
    match.events.clear();
    referee.Resume();
    EXPECT_EQ(referee.currentStatus, Status::Amerce);
    EXPECT_EQ(match.events, std::vector<AllStatus>{AllStatus::RefereeAmerce});
    for (const auto& state : referee.anim->states()) EXPECT_EQ(state->speed(), 1.0f);
}

// Paused, his clips stand still, so the end of the fall never comes; resumed in Fall he falls
// again from the start and reaches the card.
TEST_F(RefereeControllerTest, WhilePausedNoClipEventComesAndAResumedFallFallsAgain) {
    RefereeController& referee = SpawnAt({0.0f, 0.0f, 55.0f});
    match.player = {0.0f, 0.0f, 54.0f};
    referee.SetStatus(Status::Fall);
    Seconds(0.5f);
    referee.Pause();
    Seconds(3.0f);
    EXPECT_EQ(referee.currentStatus, Status::Pause);
    referee.Resume();
    EXPECT_EQ(referee.currentStatus, Status::Fall);
    Seconds(0.6f);
    EXPECT_EQ(referee.currentStatus, Status::Fall);
    Seconds(0.5f);
    EXPECT_EQ(referee.currentStatus, Status::Amerce);
}

struct ReleaseCase {
    const char* what;
    Status status;
    bool amercement;
    float behind;  // how far the player is past him
    bool released;
};

// He leaves once the player is more than 8 units past him, unless his card for a carded player
// is still to come.
TEST_F(RefereeControllerTest, LeavesMoreThanEightUnitsBehindUnlessHisCardIsStillToCome) {
    const ReleaseCase cases[] = {
        {"standing, exactly 8 behind", Status::Standing, false, 8.0f, false},
        {"standing, past 8", Status::Standing, false, 8.05f, true},
        {"falling for a carded player", Status::Fall, true, 20.0f, false},
        {"showing the card to a carded player", Status::Amerce, true, 20.0f, false},
        {"fallen, but the shield took the card", Status::Fall, false, 20.0f, true},
        {"has whistled", Status::Toot, true, 20.0f, true},
    };
    for (const ReleaseCase& c : cases) {
        SCOPED_TRACE(c.what);
        RefereeController& referee = SpawnAt({0.0f, 0.0f, 55.0f});
        referee.SetStatus(c.status);
        referee.anim->SetSpeed(0.0f);  // the clips must not move the sequence on
        match.amercement = c.amercement;
        match.player = {0.0f, 0.0f, 55.0f + c.behind};
        Frames(1);
        EXPECT_EQ(referee.gameObject().activeSelf(), !c.released);
        EXPECT_EQ(teamB->LiveCount(), c.released ? 0 : 1);
        teamB->LoadMission();
    }
}

// A carded player creeps on past him: the referee stays for his whistle, which still ends the step.
TEST_F(RefereeControllerTest, ACardedPlayerWhoCreepsPastStillHearsTheWhistle) {
    RefereeController& referee = SpawnAt({0.0f, 0.0f, 55.0f});
    match.amercement = true;
    match.alive = false;
    referee.SetStatus(Status::Fall);
    for (int frame = 0; frame < 180; ++frame) {
        match.player.z = 54.0f + static_cast<float>(frame) * 0.2f;  // well past 8 units within the sequence
        Frames(1);
    }
    EXPECT_EQ(match.revets, 1);
    EXPECT_EQ(teamB->LiveCount(), 0);  // released once he has whistled
}

struct ConeCase {
    const char* what;
    glm::vec3 player;  // relative to the referee
    Grade grade;
};

// With angle 60 and rangeGood 3: a pass exactly at rangeGood inside the cone is Good, the same
// distance outside it scores nothing.
TEST_F(RefereeControllerTest, ANearMissCountsOnlyInTheConeInFrontOfHim) {
    const ConeCase cases[] = {
        {"straight in front at rangeGood", {0.0f, 0.0f, -3.0f}, Grade::Good},
        {"at rangeGood, 45 degrees off", {2.1213203f, 0.0f, -2.1213203f}, Grade::Good},
        {"at rangeGood, beside him", {3.0f, 0.0f, 0.0f}, Grade::None},
        {"just beyond rangeGood", {0.0f, 0.0f, -3.01f}, Grade::None},
    };
    for (const ConeCase& c : cases) {
        SCOPED_TRACE(c.what);
        RefereeController& referee = SpawnAt({0.0f, 0.0f, 55.0f});
        referee.angle = 60.0f;
        referee.rangeGood = 3.0f;
        referee.rangePerfect = 1.5f;
        match.player = referee.transform().position() + c.player;
        Frames(1);
        EXPECT_EQ(referee.currentEnemyDetectScore, c.grade);
        teamB->LoadMission();
    }
}

TEST_F(RefereeControllerTest, APassInFrontIsPaidWhenThePlayerIsLevelAndAliveOnly) {
    RefereeController& referee = SpawnAt({2.25f, 0.0f, 55.0f});
    referee.rangeGood = 3.0f;
    for (float z = 45.0f; z <= 57.0f; z += 0.25f) {
        match.player = {0.0f, 0.0f, z};
        Frames(1);
    }
    EXPECT_EQ(match.scores, std::vector<Grade>{Grade::Good});

    teamB->LoadMission();
    RefereeController& second = SpawnAt({2.25f, 0.0f, 55.0f});
    match.alive = false;  // carded: not running free
    for (float z = 45.0f; z <= 57.0f; z += 0.25f) {
        match.player = {0.0f, 0.0f, z};
        Frames(1);
    }
    EXPECT_EQ(match.scores.size(), 1u);
    EXPECT_EQ(second.currentEnemyDetectScore, Grade::Good);
}

}  // namespace
