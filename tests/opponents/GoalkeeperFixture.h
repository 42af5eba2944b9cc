#pragma once

#include "core/KorvEnums.h"
#include "opponents/GoalControllerClips.h"
#include "opponents/GoalkeeperController.h"
#include "opponents/GoalkeeperControllerClips.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace KorvTest {

// Gives a scene's clip library one-second clips of these names, played once unless told.
template <typename Names>
void AddOneSecondClips(KorvEngine::Scene& scene, const Names& names) {
    KorvEngine::AnimationClipLibrary& clips = scene.GetService<KorvEngine::AnimationSystem>().clips();
    for (std::string_view name : names) clips.Add(KorvEngine::AnimationClip{std::string(name), 1.0f, KorvEngine::WrapMode::Once, {}, 0});
}

// A goalkeeper in a goal at z 140, standing 0.6 in front of its line, with his clips and the
// ball's body somewhere on the pitch; his game events are recorded.
struct GoalkeeperFixture : ::testing::Test {
    static constexpr float kFrame = 1.0f / 60.0f;

    KorvEngine::Scene scene;
    KorvEngine::GameObject* goal = nullptr;
    KorvEngine::GameObject* keeperObject = nullptr;
    KorvEngine::Animation* anim = nullptr;
    KorvProject::GoalkeeperController* keeper = nullptr;
    KorvEngine::GameObject* ball = nullptr;
    std::vector<KorvProject::AllStatus> events;

    GoalkeeperFixture() {
        AddOneSecondClips(scene, KorvProject::GoalkeeperControllerClips::kClips);
        KorvEngine::Scene::LoadBatch batch(scene);
        goal = &scene.CreateObject("GoalFrame");
        goal->transform().SetPosition({0.0f, 0.0f, 140.0f});
        keeperObject = &scene.CreateObject("GoalKeeper", goal);
        keeperObject->transform().SetLocalPosition({0.0f, 0.0f, -0.6f});
        anim = &keeperObject->AddComponent<KorvEngine::Animation>();
        keeper = &keeperObject->AddComponent<KorvProject::GoalkeeperController>();
        keeper->speedChangeLane = 2.0f;
        keeper->speedJump = 4.0f;
        keeper->alphaMove = 1.5f;
        keeper->rangePerfect = 2.0f;
        keeper->SetAllStatusSink([this](KorvProject::AllStatus status) { events.push_back(status); });
        ball = &scene.CreateObject(std::string(KorvProject::GoalkeeperController::kBallBodyName));
        ball->transform().SetPosition({0.0f, 0.2f, 120.0f});
    }

    // Runs frames of kFrame seconds.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) scene.Tick(kFrame);
    }

    // The goalkeeper's x in the goal.
    float KeeperX() const { return keeperObject->transform().localPosition().x; }

    // Puts the goalkeeper at an x in the goal, in a status, and forgets the events so far.
    void StandAt(float x, KorvProject::GoalKeeperStatus status = KorvProject::GoalKeeperStatus::Stand) {
        keeperObject->transform().SetLocalPosition({x, 0.0f, -0.6f});
        keeper->SetStatus(status);
        events.clear();
    }

    // Whether every clip of the goalkeeper plays at this speed.
    bool AllClipsAtSpeed(float speed) const {
        for (const auto& state : anim->states()) {
            if (state->speed() != speed) return false;
        }
        return !anim->states().empty();
    }
};

}  // namespace KorvTest
