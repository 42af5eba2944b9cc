#include "player/CameraController.h"

#include "core/KorvDefine.h"
#include "platform/camera/Camera.h"
#include "platform/motion/TweenSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using namespace KorvProject;
using KorvEngine::GameObject;
using KorvEngine::Scene;

namespace {

constexpr float kDt = 0.25f;
constexpr float kSlideSeconds = 1.0f;  // four frames
constexpr float kPercent = 0.5f;
constexpr float kTolerance = 1e-4f;

// The eased fraction of a lane slide after a time fraction t.
float SineOut(float t) { return std::sin(t * std::numbers::pi_v<float> / 2.0f); }
// Where the rig stands sideways when it follows a lane.
float LaneOffset(int lane) { return kPercent * KorvDefine::LaneX(lane); }

// The player side as the game scene hangs it: the main character root, the camera rig under it
// with the match camera inside, and a goal ahead down the pitch. Frames are a quarter second and
// a lane slide takes a second.
class CameraControllerTest : public ::testing::Test {
protected:
    CameraControllerTest() {
        Scene::LoadBatch batch(scene);
        root = &scene.CreateObject("MainCharacter");
        GameObject& rigObject = scene.CreateObject("CameraRig", root);
        rigObject.transform().SetLocalPosition({0.0f, 1.0f, -2.0f});
        GameObject& cameraObject = scene.CreateObject("MainCamera", &rigObject);
        cameraObject.SetTag(std::string(KorvEngine::Camera::kMainCameraTag));
        camera = &cameraObject.AddComponent<KorvEngine::Camera>();
        goal = &scene.CreateObject("Goal");
        goal->transform().SetPosition({-4.0f, 1.0f, 30.0f});
        rig = &rigObject.AddComponent<CameraController>();
        rig->timeChangeLane = kSlideSeconds;
        rig->percentLaneWidth = kPercent;
        rig->speedRotate = 2.0f;
        rig->_camera = camera;
        rig->goal = goal;
    }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) scene.Tick(kDt);
    }
    // The rig's sideways place under the root.
    float RigX() const { return rig->transform().localPosition().x; }
    // Moves the main character root on along the run, as the forward run does.
    void RunForward(float distance) { root->transform().Translate({0.0f, 0.0f, distance}); }
    // The angle, in degrees, between the rig's facing and the way to the goal.
    float DegreesOffTheGoal() const {
        const glm::vec3 toGoal = glm::normalize(goal->transform().position() - rig->transform().position());
        const float cosine = glm::clamp(glm::dot(rig->transform().forward(), toGoal), -1.0f, 1.0f);
        return glm::degrees(std::acos(cosine));
    }
    bool Sliding() { return scene.GetService<KorvEngine::TweenSystem>().IsTweening(rig->gameObject()); }

    Scene scene;
    GameObject* root = nullptr;
    GameObject* goal = nullptr;
    KorvEngine::Camera* camera = nullptr;
    CameraController* rig = nullptr;
};

TEST_F(CameraControllerTest, CreationPlacesTheCameraInTheRigAndFollowsTheInitialLane) {
    EXPECT_EQ(rig->status, CameraStatus::Normal);
    EXPECT_EQ(camera->transform().localPosition(), rig->cameraOffset);
    EXPECT_NEAR(camera->transform().localEulerAngles().x, rig->cameraTilt, kTolerance);
    EXPECT_NEAR(camera->transform().forward().y, -std::sin(glm::radians(rig->cameraTilt)), kTolerance)
        << "a positive tilt looks down at the pitch";
    EXPECT_TRUE(Sliding());
    Tick(4);
    EXPECT_FALSE(Sliding());
    EXPECT_EQ(rig->transform().localPosition(), glm::vec3(0.0f, 1.0f, -2.0f));
}

// Lane requests at given frames, and where the rig stands sideways at given frames: the slide
// eases out over its whole time, a request for the lane already followed starts nothing, and a
// second change during a slide starts a fresh full-length slide from where the rig is.
TEST_F(CameraControllerTest, TheLaneSlide) {
    struct Request {
        int frame;
        int lane;
    };
    struct Expect {
        int frame;  // after this many frames from the first request
        float x;
        bool sliding;
    };
    struct Case {
        const char* label;
        std::vector<Request> requests;
        std::vector<Expect> expects;
    };
    const float halfWayToOne = LaneOffset(1) * SineOut(0.5f);
    const Case cases[] = {
        {"OneLaneEasesOut",
         {{0, 1}},
         {{1, LaneOffset(1) * SineOut(0.25f), true},
          {2, halfWayToOne, true},
          {4, LaneOffset(1), false},
          {6, LaneOffset(1), false}}},
        {"TheLaneAlreadyFollowedStartsNoSlide", {{0, 0}}, {{0, 0.0f, false}, {2, 0.0f, false}}},
        {"TheSameLaneAgainDuringASlideKeepsItGoing",
         {{0, 1}, {2, 1}},
         {{2, halfWayToOne, true}, {4, LaneOffset(1), false}}},
        {"ASecondChangeRestartsAFullSlideFromWhereTheRigIs",
         {{0, 1}, {2, 2}},
         {{3, halfWayToOne + (LaneOffset(2) - halfWayToOne) * SineOut(0.25f), true},
          {5, halfWayToOne + (LaneOffset(2) - halfWayToOne) * SineOut(0.75f), true},
          {6, LaneOffset(2), false}}},
        {"ToTheLeftEdge", {{0, -3}}, {{4, LaneOffset(-3), false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        rig->PlayerRevive();
        rig->transform().SetLocalPosition({0.0f, 1.0f, -2.0f});
        Tick(1);
        ASSERT_EQ(RigX(), 0.0f);
        size_t nextRequest = 0;
        int frame = 0;
        for (const Expect& expect : c.expects) {
            while (true) {
                while (nextRequest < c.requests.size() && c.requests[nextRequest].frame == frame) {
                    rig->UpdateLane(c.requests[nextRequest++].lane);
                }
                if (frame == expect.frame) break;
                Tick();
                ++frame;
            }
            EXPECT_NEAR(RigX(), expect.x, kTolerance) << "frame " << frame;
            EXPECT_EQ(Sliding(), expect.sliding) << "frame " << frame;
        }
        EXPECT_EQ(rig->currentLane, c.requests.back().lane);
        EXPECT_EQ(rig->transform().localPosition().y, 1.0f);
        EXPECT_EQ(rig->transform().localPosition().z, -2.0f);
        EXPECT_EQ(rig->status, CameraStatus::Normal);
    }
}

// A fall or a tackle stops the slide where it is; the rig goes on with the root.
TEST_F(CameraControllerTest, PauseCameraStopsTheSlideWhereItIsAndChangesNoStatus) {
    Tick(4);
    rig->UpdateLane(2);
    Tick(2);
    const float stoppedAt = RigX();
    rig->PauseCamera();
    RunForward(5.0f);
    Tick(4);
    EXPECT_EQ(RigX(), stoppedAt);
    EXPECT_EQ(rig->status, CameraStatus::Normal);
    EXPECT_EQ(rig->currentLane, 2);
    EXPECT_NEAR(rig->transform().position().z, 3.0f, kTolerance);
}

// During a card the rig stays where it was in the world while the root creeps on, until the
// next mission puts it back behind lane 0.
TEST_F(CameraControllerTest, StopCameraPinsTheRigInTheWorldUntilTheNextMission) {
    Tick(4);
    rig->UpdateLane(1);
    Tick(1);
    rig->StopCamera();
    const glm::vec3 pinned = rig->transform().position();
    EXPECT_EQ(rig->status, CameraStatus::Pause);
    EXPECT_EQ(rig->posStopCamera, pinned);
    for (int frame = 0; frame < 8; ++frame) {
        RunForward(0.5f);
        Tick();
        EXPECT_NEAR(glm::distance(rig->transform().position(), pinned), 0.0f, kTolerance) << frame;
    }
    EXPECT_FALSE(Sliding());

    rig->PlayerRevive();
    EXPECT_EQ(rig->status, CameraStatus::Normal);
    EXPECT_EQ(rig->currentLane, 0);
    EXPECT_EQ(rig->transform().localPosition(), glm::vec3(0.0f));
    RunForward(1.0f);
    Tick();
    EXPECT_NEAR(glm::distance(rig->transform().position(), root->transform().position()), 0.0f, kTolerance);
}

// With no slide running the turn starts at once; each frame takes speedRotate × dt of the
// remaining turn, and the turn ends only when the rotation is the target's.
TEST_F(CameraControllerTest, LookAtGoalWithoutASlideTurnsAtOnceAFractionPerFrame) {
    Tick(4);
    const float startAngle = DegreesOffTheGoal();
    ASSERT_GT(startAngle, 5.0f);
    rig->LookAtGoal();
    EXPECT_EQ(rig->status, CameraStatus::Rotate);
    const glm::vec3 toGoal = glm::normalize(goal->transform().position() - rig->transform().position());
    EXPECT_NEAR(glm::distance(rig->toTarget * glm::vec3(0.0f, 0.0f, 1.0f), toGoal), 0.0f, kTolerance);
    EXPECT_NEAR(glm::dot(rig->toTarget * glm::vec3(1.0f, 0.0f, 0.0f), glm::vec3(0.0f, 1.0f, 0.0f)), 0.0f, kTolerance)
        << "the turn keeps the world's up: no roll";

    Tick();
    const float fraction = rig->speedRotate * kDt;  // half the remaining turn each frame
    EXPECT_NEAR(DegreesOffTheGoal(), startAngle * (1.0f - fraction), 0.01f);
    Tick();
    EXPECT_NEAR(DegreesOffTheGoal(), startAngle * (1.0f - fraction) * (1.0f - fraction), 0.01f);
    EXPECT_EQ(rig->status, CameraStatus::Rotate);

    int frames = 2;
    while (rig->status == CameraStatus::Rotate && frames < 100) {
        Tick();
        ++frames;
    }
    EXPECT_EQ(rig->status, CameraStatus::Normal);
    EXPECT_GT(frames, 5) << "a fraction of the remaining turn per frame takes several frames";
    EXPECT_EQ(rig->transform().localRotation(), rig->toTarget);
    EXPECT_NEAR(DegreesOffTheGoal(), 0.0f, 0.05f);
}

// Reaching the kick line during a slide lets the slide end in its remaining time; the turn
// starts when it has.
TEST_F(CameraControllerTest, LookAtGoalDuringASlideTurnsOnceTheSlideHasFinished) {
    Tick(4);
    rig->UpdateLane(-2);
    Tick(1);
    rig->LookAtGoal();
    EXPECT_EQ(rig->status, CameraStatus::Normal);
    Tick(2);
    EXPECT_EQ(rig->status, CameraStatus::Normal);
    EXPECT_GT(RigX(), LaneOffset(-2) + kTolerance) << "the slide still runs";
    EXPECT_EQ(rig->transform().localRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    Tick(1);  // one second after the lane change
    EXPECT_NEAR(RigX(), LaneOffset(-2), kTolerance);
    EXPECT_EQ(rig->status, CameraStatus::Rotate);
    const glm::vec3 toGoal = glm::normalize(goal->transform().position() - rig->transform().position());
    EXPECT_NEAR(glm::distance(rig->toTarget * glm::vec3(0.0f, 0.0f, 1.0f), toGoal), 0.0f, kTolerance)
        << "the turn aims from where the slide ended";
    Tick(40);
    EXPECT_EQ(rig->status, CameraStatus::Normal);
    EXPECT_NEAR(DegreesOffTheGoal(), 0.0f, 0.05f);
}

// A slide stopped by a fall leaves nothing to finish: the turn starts at once.
TEST_F(CameraControllerTest, LookAtGoalAfterAStoppedSlideTurnsAtOnce) {
    Tick(4);
    rig->UpdateLane(1);
    Tick(1);
    rig->PauseCamera();
    rig->LookAtGoal();
    EXPECT_EQ(rig->status, CameraStatus::Rotate);
    EXPECT_FALSE(Sliding());
}

// A mission load after the turn puts the rig back unturned, following lane 0.
TEST_F(CameraControllerTest, PlayerReviveUndoesTheTurn) {
    Tick(4);
    rig->LookAtGoal();
    Tick(2);
    rig->PlayerRevive();
    EXPECT_EQ(rig->status, CameraStatus::Normal);
    Tick(2);
    EXPECT_EQ(rig->transform().localRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace
