#pragma once

#include "platform/animation/Animation.h"
#include "platform/animation/AnimationClip.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "player/BallController.h"
#include "player/BallControllerClips.h"
#include "player/BallForwardEvent.h"
#include "player/BallPartners.h"
#include "player/KorvRoute.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace KorvTest {

// Records what the ball tells the goal, the main character and the match.
class RecordingBallPartners : public KorvProject::BallPartners {
public:
    int goals = 0;
    int loses = 0;
    int goalVolumeReports = 0;
    std::vector<KorvProject::AllStatus> events;
    std::vector<KorvProject::GoalStatus> netStatuses;
    std::vector<glm::vec3> detectedAt;
    KorvProject::GameStatus matchStatus = KorvProject::GameStatus::Run;

    void GoalSetPositionBallDetected(const glm::vec3& des) override { detectedAt.push_back(des); }
    void GoalSetStatus(KorvProject::GoalStatus status) override { netStatuses.push_back(status); }
    void MainCharacterGoalGoalGoal() override { ++goalVolumeReports; }
    void MatchPlayerGoal() override { ++goals; }
    void MatchPlayerLose() override { ++loses; }
    void MatchSetAllStatus(KorvProject::AllStatus allStatus) override { events.push_back(allStatus); }
    KorvProject::GameStatus MatchStatus() override { return matchStatus; }
};

// A ball as the game scene holds it, on a real scene with real physics: the ball object (clips
// and BallController) at the foot of a footballer object, its visible model, and its physical
// body "Player@Player_skin" (sphere, rigid body, collision receiver); a kick route; a recorder
// of the ball's calls. The ball is readied and at the foot.
struct BallFixture : ::testing::Test {
    static constexpr float kDt = 1.0f / 100.0f;

    KorvEngine::Scene scene;
    KorvEngine::Physics& physics = scene.GetService<KorvEngine::Physics>();
    RecordingBallPartners partners;
    KorvEngine::GameObject& player = scene.CreateObject("Player");
    KorvEngine::GameObject& ballObject = scene.CreateObject("Ball", &player);
    KorvEngine::GameObject& model = scene.CreateObject("BallModel", &ballObject);
    KorvEngine::GameObject& bodyObject = scene.CreateObject(std::string(KorvProject::BallController::kBodyName), &ballObject);
    KorvProject::KorvRoute& route = scene.CreateObject("KorvRoute").AddComponent<KorvProject::KorvRoute>();
    KorvEngine::Animation& anim = AddClips(ballObject.AddComponent<KorvEngine::Animation>());
    KorvEngine::SphereCollider& sphere = AddSphere(bodyObject);
    KorvEngine::Rigidbody& body = AddBody(bodyObject);
    KorvProject::BallForwardEvent& forwardEvent = bodyObject.AddComponent<KorvProject::BallForwardEvent>();
    KorvProject::BallController& ball = ballObject.AddComponent<KorvProject::BallController>();

    BallFixture() {
        for (const char* layer : {"Ground", "GoalKeeper", "Enroll", "OutsideGoal"}) KorvEngine::Layers::Define(layer);
        player.transform().SetPosition({0.0f, 0.2f, 0.0f});
        ball.obj = &model;
        ball.SetPartners(&partners);
        ball.Init();
        ball.PlayerRevive();
    }

    // Runs frames of kDt for about this many seconds.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i) scene.Tick(kDt);
    }
    // Runs frames until the ball reaches the status (at most maxSeconds); the seconds it took.
    float RunUntil(KorvProject::BallStatus status, float maxSeconds = 10.0f) {
        float elapsed = 0.0f;
        while (ball.currentStatus != status && elapsed < maxSeconds) {
            scene.Tick(kDt);
            elapsed += kDt;
        }
        return elapsed;
    }
    // Kicks the ball from the foot at a target, along a straight route.
    void Kick(const glm::vec3& target) {
        ball.SetOptionAfterKick(target, std::vector<glm::vec2>{{1.0f / 3.0f, 0.0f}, {2.0f / 3.0f, 0.0f}});
        ball.KickDone(0);
    }
    // A box of a layer and tag at a world position.
    KorvEngine::BoxCollider& Box(const char* name, const glm::vec3& position, const glm::vec3& size, const char* layer,
                                 const char* tag = "Untagged", bool trigger = false) {
        KorvEngine::GameObject& object = scene.CreateObject(name);
        object.SetLayer(std::string_view(layer));
        object.SetTag(tag);
        object.transform().SetPosition(position);
        auto& box = object.AddComponent<KorvEngine::BoxCollider>();
        box.SetSize(size);
        box.SetTrigger(trigger);
        return box;
    }

private:
    static KorvEngine::Animation& AddClips(KorvEngine::Animation& animation) {
        for (std::string_view name : KorvProject::BallControllerClips::kClips) {
            animation.AddClip(std::make_shared<const KorvEngine::AnimationClip>(
                KorvEngine::AnimationClip{std::string(name), 1.0f, KorvEngine::WrapMode::Loop, {}, 0}));
        }
        return animation;
    }
    static KorvEngine::SphereCollider& AddSphere(KorvEngine::GameObject& object) {
        auto& collider = object.AddComponent<KorvEngine::SphereCollider>();
        collider.SetRadius(0.2f);
        return collider;
    }
    static KorvEngine::Rigidbody& AddBody(KorvEngine::GameObject& object) {
        auto& rigidbody = object.AddComponent<KorvEngine::Rigidbody>();
        // With 2 kg the hand-over's push (speed × 100 for one 1/50 s step) keeps the route speed.
        rigidbody.SetMass(2.0f);
        return rigidbody;
    }
};

}  // namespace KorvTest
