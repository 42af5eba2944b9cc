#include "scene/GoalAssembly.h"

#include "opponents/GoalController.h"
#include "opponents/GoalkeeperController.h"
#include "opponents/TeamBController.h"
#include "pitch/PitchValues.h"
#include "platform/core/Ray.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "scene/GameScene.h"
#include "scene/SceneValues.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace KorvProject;

namespace {

struct GoalAssemblyTest : ::testing::Test {
    KorvEngine::Scene scene;
    KorvEngine::Physics& physics = scene.GetService<KorvEngine::Physics>();
    TeamBController* teamB = nullptr;
    GoalController* goal = nullptr;
    PitchValues pitch;

    GoalAssemblyTest() {
        for (const char* layer : GameScene::kLayers) KorvEngine::Layers::Define(layer);
        pitch.goalZ = 150.0f;
        KorvEngine::Scene::LoadBatch batch(scene);
        teamB = &scene.CreateObject("TeamB").AddComponent<TeamBController>();
        goal = &AssembleGoal(scene,
                             SceneValues::Parse(R"({"GoalKeeper": {"speedJump": 5.5, "rangePerfect": 1.5}})", "test"),
                             pitch, *teamB);
    }

    const KorvEngine::GameObject& Named(const char* name) const {
        const KorvEngine::GameObject* found = scene.Find(name);
        if (found == nullptr) throw std::logic_error(std::string("no object ") + name);
        return *found;
    }
};

TEST_F(GoalAssemblyTest, TheFrameAndTheNetCarryTheTagsTheBallReadsOnTheOutsideGoalLayer) {
    struct Part {
        const char* name;
        const char* tag;
    };
    for (const Part part : {Part{"PostLeft", "FrameSide"}, Part{"PostRight", "FrameSide"}, Part{"Crossbar", "FrameBar"},
                            Part{"NetSideLeft", "Left"}, Part{"NetSideRight", "Right"}, Part{"NetBack", "Center"},
                            Part{"NetRoof", "Center"}}) {
        SCOPED_TRACE(part.name);
        const KorvEngine::GameObject& object = Named(part.name);
        EXPECT_EQ(object.tag(), part.tag);
        EXPECT_EQ(KorvEngine::Layers::LayerToName(object.layer()), "OutsideGoal");
        const auto* collider = object.GetComponent<KorvEngine::Collider>();
        ASSERT_NE(collider, nullptr);
        EXPECT_FALSE(collider->isTrigger());
    }
}

TEST_F(GoalAssemblyTest, TheGoalStandsOnTheGoalLineWithItsKickSurfaceAndItsGoalkeeper) {
    EXPECT_EQ(goal->transform().position(), glm::vec3(0.0f, 0.0f, 150.0f));
    EXPECT_EQ(teamB->goalController.get(), goal);
    const KorvEngine::GameObject& surface = Named("Goal");
    EXPECT_EQ(goal->kickDetectCollider.get(), surface.GetComponent<KorvEngine::Collider>());
    EXPECT_TRUE(goal->kickDetectCollider->isTrigger());

    const KorvEngine::GameObject& keeperObject = Named("GoalKeeper");
    EXPECT_EQ(KorvEngine::Layers::LayerToName(keeperObject.layer()), "GoalKeeper");
    ASSERT_NE(keeperObject.GetComponent<KorvEngine::Collider>(), nullptr);
    GoalkeeperController* keeper = goal->goalKeeperController.get();
    ASSERT_EQ(keeper, keeperObject.GetComponent<GoalkeeperController>());
    EXPECT_EQ(keeper->speedJump, 5.5f);
    EXPECT_EQ(keeper->rangePerfect, 1.5f);
    EXPECT_LT(keeperObject.transform().position().z, 150.0f);
    EXPECT_EQ(keeperObject.transform().position().x, 0.0f);
}

// The ball's look-ahead ray, cast against everything, meets the detection zone before the
// goalkeeper or the goal, for a shot at the middle and for one at a corner.
TEST_F(GoalAssemblyTest, AShotOnItsWayMeetsTheDetectionZoneFirst) {
    scene.Tick(1.0f / 60.0f);
    for (const glm::vec3 target : {glm::vec3(0.0f, 1.0f, 150.0f), glm::vec3(4.2f, 2.7f, 150.0f)}) {
        SCOPED_TRACE(target.x);
        const glm::vec3 from(0.0f, 0.2f, 132.0f);
        KorvEngine::RaycastHit hit;
        ASSERT_TRUE(physics.Raycast({from, glm::normalize(target - from)}, hit, 20.0f));
        EXPECT_EQ(hit.collider->tag(), "DetectBall");
    }
}

}  // namespace
