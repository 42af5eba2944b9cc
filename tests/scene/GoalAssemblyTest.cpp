/*
 * Assembles the goal on a bare scene and checks the result: the tags and layers of its parts, the
 * links between the controllers, the keeper values taken from JSON, what a shot's ray hits first,
 * and how the net mesh deforms. The fixture's constructor builds one goal at z = 150, which the
 * first three tests read. The ripple test takes only the pitch from the fixture and assembles a
 * fresh scene for each case, so no case starts from a net that another has pushed.
 */
#include "scene/GoalAssembly.h"

#include "opponents/GoalController.h"
#include "opponents/GoalkeeperController.h"
#include "opponents/TeamBController.h"
#include "pitch/PitchValues.h"
#include "platform/core/Ray.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "scene/GameScene.h"
#include "scene/SceneValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace KorvProject;

namespace {

struct GoalAssemblyTest : ::testing::Test {
    KorvEngine::Scene scene;
    // Members are initialised in declaration order, so scene has to stay above this reference,
    // which is taken from it.
    KorvEngine::Physics& physics = scene.GetService<KorvEngine::Physics>();
    TeamBController* teamB = nullptr;
    GoalController* goal = nullptr;
    PitchValues pitch;

    GoalAssemblyTest() {
        for (const char* layer : GameScene::kLayers) KorvEngine::Layers::Define(layer);
        pitch.goalZ = 150.0f;
        // Stays open until the constructor returns, so TeamB and the parts of the goal are created
        // within one batch.
        KorvEngine::Scene::LoadBatch batch(scene);
        teamB = &scene.CreateObject("TeamB").AddComponent<TeamBController>();
        goal = &AssembleGoal(scene,
                             SceneValues::Parse(R"({"GoalKeeper": {"speedJump": 5.5, "rangePerfect": 1.5}})", "test"),
                             pitch, *teamB);
    }

    const KorvEngine::GameObject& Named(const char* name) const {
        // Throwing ends the test with the missing name in the message; ASSERT macros cannot be
        // used here because the function returns a value.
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
    // The posts share one tag and the crossbar has its own, while the net tells left from right
    // and counts its roof as centre.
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
    // Unlike the solid frame and net, the kick surface is a trigger.
    EXPECT_TRUE(goal->kickDetectCollider->isTrigger());

    const KorvEngine::GameObject& keeperObject = Named("GoalKeeper");
    EXPECT_EQ(KorvEngine::Layers::LayerToName(keeperObject.layer()), "GoalKeeper");
    ASSERT_NE(keeperObject.GetComponent<KorvEngine::Collider>(), nullptr);
    GoalkeeperController* keeper = goal->goalKeeperController.get();
    ASSERT_EQ(keeper, keeperObject.GetComponent<GoalkeeperController>());
    EXPECT_EQ(keeper->speedJump, 5.5f);
    EXPECT_EQ(keeper->rangePerfect, 1.5f);
    // The field lies towards smaller z, so the goalkeeper stands in front of the goal line, not on
    // it.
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
        // The direction is normalised, so 20 is a true distance. The targets lie about 18.0 and
        // 18.7 away, so the ray is long enough to pass the goal line, and the zone must win by
        // being nearer.
        ASSERT_TRUE(physics.Raycast({from, glm::normalize(target - from)}, hit, 20.0f));
        EXPECT_EQ(hit.collider->tag(), "DetectBall");
    }
}

// The net is drawn by one see-through mesh; each ripple of the net pushes back the part of the back
// net on the side the ball went in (as the footballer sees it: left is -x), the other side stays.
TEST_F(GoalAssemblyTest, EachRipplePushesBackTheNetWhereTheBallWentIn) {
    struct Case {
        GoalStatus status;
        float movedX;  // where the back net moves most
        float stillX;  // where it stays
    };
    for (const Case c : {Case{GoalStatus::NetLeft, -2.0f, 2.5f}, Case{GoalStatus::NetRight, 2.0f, -2.5f},
                         Case{GoalStatus::NetCenter, 0.0f, -3.6f}}) {
        SCOPED_TRACE(static_cast<int>(c.status));
        KorvEngine::Scene local;
        for (const char* layer : GameScene::kLayers) KorvEngine::Layers::Define(layer);
        GoalController* controller = nullptr;
        {
            // The inner block closes the batch before the lookups and frames below.
            KorvEngine::Scene::LoadBatch batch(local);
            auto& team = local.CreateObject("TeamB").AddComponent<TeamBController>();
            controller = &AssembleGoal(local, SceneValues::Parse("{}", "test"), pitch, team);
        }
        const KorvEngine::GameObject* look = local.Find("NetLook");
        ASSERT_NE(look, nullptr);
        const auto* renderer = look->GetComponent<KorvEngine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_TRUE(renderer->sharedMaterial()->transparent());
        EXPECT_NE(renderer->sharedMaterial()->mainTexture(), nullptr);
        const std::shared_ptr<KorvEngine::Mesh> mesh = look->GetComponent<KorvEngine::MeshFilter>()->sharedMesh();
        local.Tick(1.0f / 60.0f);
        // A copy, not a reference: the ripple moves the vertices of this same mesh, and a
        // reference would make each push come out as 0.
        const std::vector<KorvEngine::Vertex> rest = mesh->vertices();
        controller->SetStatus(c.status);
        for (int frame = 0; frame < 8; ++frame) local.Tick(1.0f / 60.0f);  // near the ripple's deepest push
        // Relies on the first vertex of the mesh belonging to the back net.
        const float backZ = rest.front().position.z;
        float moved = 0.0f, still = 0.0f;
        for (size_t i = 0; i < rest.size(); ++i) {
            const glm::vec3 at = rest[i].position;
            // Keeps only back-net vertices resting at heights from 1.2 to 1.8.
            if (std::abs(at.z - backZ) > 1e-4f || std::abs(at.y - 1.5f) > 0.3f) continue;
            // Positive means away from the field. For NetLeft, the columns compared below rest
            // around x = -2 and x = 2.5.
            const float push = mesh->vertices()[i].position.z - at.z;
            if (std::abs(at.x - c.movedX) < 0.3f) moved = std::max(moved, push);
            if (std::abs(at.x - c.stillX) < 0.3f) still = std::max(still, std::abs(push));
        }
        EXPECT_GT(moved, 0.2f);
        // The limit scales with the ripple: a push of 0.4 lets the other side move by less than
        // 0.1.
        EXPECT_LT(still, moved * 0.25f);
    }
}

}  // namespace
