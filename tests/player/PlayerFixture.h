#pragma once

#include "core/KorvEnums.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "player/MainCharacterController.h"
#include "player/PlayerController.h"
#include "player/PlayerControllerClips.h"
#include "player/PlayerPartners.h"

#include <gtest/gtest.h>
#include <spdlog/fmt/fmt.h>

#include <string>
#include <vector>

namespace KorvTest {

// Writes down every call the footballer makes to the ball, camera, goalkeeper and opposing
// side ("BallKickDone(2)"), and answers the goal questions as told.
class RecordingPartners : public KorvProject::PlayerPartners {
public:
    std::vector<std::string> calls;
    bool acceptsGoal = true;
    KorvProject::EnemyDetectScore grade = KorvProject::EnemyDetectScore::GoalGood;
    std::vector<float> ballSpeeds;

    void BallInit() override { calls.push_back("BallInit"); }
    void BallPlayerRevive() override { calls.push_back("BallPlayerRevive"); }
    void BallSetAnim(KorvProject::PlayerStatus status) override {
        calls.push_back(fmt::format("BallSetAnim({})", KorvProject::ToString(status)));
    }
    void BallSetAnimationSpeed(float speed) override { ballSpeeds.push_back(speed); }
    void BallSetOptionAfterKick(const glm::vec3& hit, const std::vector<glm::vec2>& values) override {
        calls.push_back(fmt::format("BallSetOptionAfterKick({},{},{};{})", hit.x, hit.y, hit.z, values.size()));
    }
    void BallKickDone(int32_t lane) override { calls.push_back(fmt::format("BallKickDone({})", lane)); }
    bool BallAcceptsGoal() override {
        calls.push_back("BallAcceptsGoal");
        return acceptsGoal;
    }
    void BallGoalGoalGoal() override { calls.push_back("BallGoalGoalGoal"); }
    void BallPause() override { calls.push_back("BallPause"); }
    void BallResume(float speed) override { calls.push_back(fmt::format("BallResume({})", speed)); }
    void CameraUpdateLane(int32_t lane) override { calls.push_back(fmt::format("CameraUpdateLane({})", lane)); }
    void CameraPlayerRevive() override { calls.push_back("CameraPlayerRevive"); }
    void CameraPauseCamera() override { calls.push_back("CameraPauseCamera"); }
    void CameraStopCamera() override { calls.push_back("CameraStopCamera"); }
    void CameraLookAtGoal() override { calls.push_back("CameraLookAtGoal"); }
    void GoalkeeperMoving() override { calls.push_back("GoalkeeperMoving"); }
    KorvProject::EnemyDetectScore GoalkeeperGradeShot() override {
        calls.push_back("GoalkeeperGradeShot");
        return grade;
    }
    void GoalkeeperShotPaid() override { calls.push_back("GoalkeeperShotPaid"); }
    void TeamBStopSoccer() override { calls.push_back("TeamBStopSoccer"); }

    // Whether a call was made.
    bool Made(const std::string& call) const {
        for (const std::string& made : calls) {
            if (made == call) return true;
        }
        return false;
    }
    // Calls other than the ball's clip changes, in order.
    std::vector<std::string> NonClipCalls() const {
        std::vector<std::string> out;
        for (const std::string& made : calls) {
            if (made.rfind("BallSetAnim(", 0) != 0) out.push_back(made);
        }
        return out;
    }
};

// The main character root with the footballer under it, his one-second clips, lane speed 4.5
// units per second and run speed 20; the footballer's game events and all partner calls are
// recorded.
struct PlayerFixture : ::testing::Test {
    static constexpr float kFrame = 1.0f / 60.0f;

    KorvEngine::Scene scene;
    KorvEngine::GameObject* root = nullptr;
    KorvEngine::GameObject* body = nullptr;
    KorvEngine::Animation* anim = nullptr;
    KorvProject::MainCharacterController* main = nullptr;
    KorvProject::PlayerController* player = nullptr;
    RecordingPartners partners;
    std::vector<KorvProject::AllStatus> events;

    PlayerFixture() {
        KorvEngine::AnimationClipLibrary& clips = scene.GetService<KorvEngine::AnimationSystem>().clips();
        for (std::string_view name : KorvProject::PlayerControllerClips::kClips) {
            clips.Add(KorvEngine::AnimationClip{std::string(name), 1.0f, KorvEngine::WrapMode::Once, {}, 0});
        }
        KorvEngine::Scene::LoadBatch batch(scene);
        root = &scene.CreateObject("MainCharacter");
        main = &root->AddComponent<KorvProject::MainCharacterController>();
        main->SetAllStatusSink([](KorvProject::AllStatus) {});
        body = &scene.CreateObject("Player", root);
        anim = &body->AddComponent<KorvEngine::Animation>();
        player = &body->AddComponent<KorvProject::PlayerController>();
        player->speed = 20.0f;
        player->speedChangeLane = 4.5f;
        player->SetAllStatusSink([this](KorvProject::AllStatus status) { events.push_back(status); });
        main->SetPartners(&partners);
    }

    // Runs frames of kFrame seconds.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) scene.Tick(kFrame);
    }
    // Readies the match and starts the run, then forgets what was recorded.
    void Run() {
        main->Init();
        main->LoadMission();
        main->StartGame();
        Forget();
    }
    // Puts the footballer in a status directly, then forgets what was recorded.
    void Put(KorvProject::PlayerStatus status) {
        player->SetStatus(status);
        Forget();
    }
    void Forget() {
        events.clear();
        partners.calls.clear();
        partners.ballSpeeds.clear();
    }
    // The footballer's local x.
    float X() const { return body->transform().localPosition().x; }
    // Whether every clip plays at this speed.
    bool AllClipsAtSpeed(float speed) const {
        for (const auto& state : anim->states()) {
            if (state->speed() != speed) return false;
        }
        return !anim->states().empty();
    }
};

}  // namespace KorvTest
