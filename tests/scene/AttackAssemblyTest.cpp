/*
 * Checks the attacking side of an assembled match scene: the footballer, the ball at his foot, its
 * shadow, the camera rig and the volume inside the goal. GameSceneFixture has built the scene
 * before a test body runs; the tests then look objects up by name and compare parents, layers and
 * component references by address. Two tests go further: one moves the ball's model and ticks, the
 * other sets up a kick and samples the ends of its route. Object names are therefore part of what
 * is checked, and renaming one in the scene fails the tests that look for it.
 */
#include "scene/AttackAssembly.h"

#include "scene/GameSceneFixture.h"
#include "player/ShadowPos.h"

#include "opponents/GoalkeeperController.h"
#include "platform/camera/Camera.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "player/BallController.h"
#include "player/BallForwardEvent.h"
#include "player/CameraController.h"
#include "player/InsideGoalController.h"
#include "player/KorvRoute.h"
#include "player/MainCharacterController.h"
#include "player/PlayerController.h"
#include "player/PlayerForwardEvent.h"
#include "scene/AttackPartners.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <stdexcept>
#include <string>

using KorvTest::GameSceneFixture;
using namespace KorvProject;

namespace {

struct AttackAssemblyTest : ::testing::Test {
    GameSceneFixture game;

    // Throws instead of returning null, so callers can use the reference straight away. GoogleTest
    // reports the exception as a failure of the running test, and ASSERT macros could not be used
    // here because they need a function that returns void.
    KorvEngine::GameObject& Named(const std::string& name) {
        KorvEngine::GameObject* found = game.scene().Find(name);
        if (found == nullptr) throw std::logic_error("no object " + name);
        return *found;
    }
    // Layers are compared by name, so the tests do not depend on the layer numbers.
    static std::string LayerOf(const KorvEngine::GameObject& object) {
        return KorvEngine::Layers::LayerToName(object.layer());
    }
};

TEST_F(AttackAssemblyTest, TheFootballerHangsUnderTheRootWithHisSensorAndPickColliderOnThePlayerLayer) {
    KorvEngine::GameObject& player = Named("Player");
    MainCharacterController* root = game.gm().mainCharacterController.get();
    ASSERT_NE(root, nullptr);
    // The parent is a pointer that the next line dereferences. ASSERT ends the test here if it is
    // null, where EXPECT would carry on into the dereference.
    ASSERT_NE(player.transform().parent(), nullptr);
    EXPECT_EQ(&player.transform().parent()->gameObject(), &root->gameObject());
    PlayerController* footballer = player.GetComponent<PlayerController>();
    ASSERT_NE(footballer, nullptr);
    // The root must refer to the very component found on the named object, not to a second
    // PlayerController elsewhere.
    EXPECT_EQ(root->playerController.get(), footballer);
    ASSERT_NE(footballer->myCollider.get(), nullptr);
    EXPECT_EQ(LayerOf(footballer->myCollider->gameObject()), "Player");

    KorvEngine::GameObject& sensor = Named("ForwardSensor");
    ASSERT_NE(sensor.GetComponent<PlayerForwardEvent>(), nullptr);
    const KorvEngine::Collider* trigger = sensor.GetComponent<KorvEngine::Collider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger());
    EXPECT_EQ(LayerOf(sensor), "Player");
    EXPECT_EQ(&sensor.transform().parent()->gameObject(), &player);
}

TEST_F(AttackAssemblyTest, TheBallAtTheFootHasItsNamedBodyOnTheBallLayerAndTheHudFollowsIt) {
    KorvEngine::GameObject& ball = Named("Ball");
    BallController* controller = ball.GetComponent<BallController>();
    ASSERT_NE(controller, nullptr);
    KorvEngine::GameObject& spot = Named("BallSpot");
    EXPECT_EQ(&ball.transform().parent()->gameObject(), &spot);
    EXPECT_EQ(&spot.transform().parent()->gameObject(), &Named("Player"));
    // The name comes from BallController's own constant, so changing it there needs no change
    // here, but the scene must build the body under that same name.
    KorvEngine::GameObject& body = Named(std::string(BallController::kBodyName));
    EXPECT_EQ(LayerOf(body), "Ball");
    const KorvEngine::Rigidbody* rigidbody = body.GetComponent<KorvEngine::Rigidbody>();
    ASSERT_NE(rigidbody, nullptr);
    EXPECT_FLOAT_EQ(rigidbody->mass(), 2.0f);
    EXPECT_EQ(controller->myCollider.get(), body.GetComponent<KorvEngine::Collider>());
    ASSERT_NE(controller->ballForwardEvent.get(), nullptr);
    // The link has to run both ways: the controller holds the event, and the event points back to
    // that same controller.
    EXPECT_EQ(controller->ballForwardEvent->ballController.get(), controller);
    // The HUD must hold the same collider as the controller, which was matched to the one on the
    // body above.
    EXPECT_EQ(GuiManager::instance()->mainUIController->ballCollider.get(), controller->myCollider.get());
    // Its calls reach the scene's real goal and main character.
    EXPECT_NE(dynamic_cast<AttackPartners*>(&controller->Partners()), nullptr);
}

// The ball's blob shadow lies on the grass under the ball the player sees, and stays under it
// as the ball moves.
TEST_F(AttackAssemblyTest, TheBallsShadowLiesOnTheGrassUnderTheBallSeen) {
    KorvEngine::GameObject& shadow = Named("BallShadow");
    const ShadowPos* follow = shadow.GetComponent<ShadowPos>();
    ASSERT_NE(follow, nullptr);
    KorvEngine::GameObject& model = Named("BallModel");
    // The shadow follows the model, not the "Ball" object, which is why moving the model alone
    // further down is enough to move it.
    EXPECT_EQ(follow->moveObj, &model);
    EXPECT_EQ(follow->ShadowObj, &shadow);
    EXPECT_GT(follow->Ground, 0.01f) << "above the painted lines";
    // Shifted along all three axes, so a shadow that ignored x or z, or that rose with the ball,
    // would be noticed.
    model.transform().SetLocalPosition({0.5f, 0.3f, 2.0f});
    game.Tick();
    // Read after the Tick, so anything that moved the model's parents during that Tick is included
    // in the comparison.
    const glm::vec3 ball = model.transform().position();
    const glm::vec3 at = shadow.transform().position();
    EXPECT_NEAR(at.x, ball.x, 1e-4f);
    EXPECT_NEAR(at.z, ball.z, 1e-4f);
    EXPECT_FLOAT_EQ(at.y, follow->Ground);
    // The shadow shrinks as the ball rises: at a world height of 0.25 it has three quarters of
    // StartScale, and at 1 it would have no width left. The model is therefore lifted only a
    // little, to keep the next check above zero.
    EXPECT_NEAR(shadow.transform().localScale().x, follow->StartScale * (1.0f - ball.y), 1e-4f);
    EXPECT_GT(shadow.transform().localScale().x, 0.0f);
}

// The kick route starts at the ball's body and moves the ball's origin onto the aim: the ball the
// player sees, and the sphere that meets the goal, must be at that origin, or the shot lands
// beside and above the point the trail was let go on.
TEST_F(AttackAssemblyTest, TheBallSeenAndItsSphereSitOnTheOriginTheKickRouteCarriesToTheAim) {
    KorvEngine::GameObject& ball = Named("Ball");
    BallController* controller = ball.GetComponent<BallController>();
    ASSERT_NE(controller, nullptr);
    const glm::vec3 origin = ball.transform().position();
    const glm::vec3 seen = Named("BallLook").transform().position();
    const KorvEngine::Collider& sphere = *controller->myCollider;
    // The collider's centre is given in its own object's space. Taking it through the transform
    // means that an offset in either the object or the centre shows up as a distance from the
    // origin.
    const glm::vec3 sphereCentre = sphere.transform().TransformPoint(sphere.center());
    EXPECT_NEAR(glm::distance(seen, origin), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(sphereCentre, origin), 0.0f, 1e-4f);
    // Still beside his right foot, off the ground.
    const glm::vec3 feet = Named("Player").transform().position();
    EXPECT_GT(seen.x, feet.x);
    EXPECT_GT(seen.y, feet.y);

    const glm::vec3 aim{1.0f, 2.0f, 140.0f};
    const glm::vec2 straight[] = {{1.0f / 3.0f, 0.0f}, {2.0f / 3.0f, 0.0f}};
    // This call fills the route that is sampled below, so it has to come first.
    controller->SetOptionAfterKick(aim, straight);
    const KorvRoute* route = game.gm().korvRoute.get();
    ASSERT_NE(route, nullptr);
    // Parameter 0 is the start of the route and 1 its end. The start is compared with the place
    // where the ball was seen before the kick was set up, so the ball must not jump when it leaves
    // the foot.
    EXPECT_NEAR(glm::distance(route->GetPositionOnRoute(0.0f), seen), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(route->GetPositionOnRoute(1.0f), aim), 0.0f, 1e-3f);
}

TEST_F(AttackAssemblyTest, TheMatchCameraIsTheRigsChildAndTheRigTurnsToTheGoal) {
    const KorvEngine::Camera* camera = KorvEngine::Camera::main(game.scene());
    ASSERT_NE(camera, nullptr);
    KorvEngine::GameObject& rig = Named("CameraRig");
    const CameraController* controller = rig.GetComponent<CameraController>();
    ASSERT_NE(controller, nullptr);
    // The camera that the scene-wide lookup returns and the one the rig's controller drives must
    // be one object, or turning the rig would not turn the view.
    EXPECT_EQ(controller->_camera.get(), camera);
    EXPECT_EQ(&camera->transform().parent()->gameObject(), &rig);
    EXPECT_EQ(&rig.transform().parent()->gameObject(), &game.gm().mainCharacterController->gameObject());
    // Checked before the name is read through it on the next line.
    ASSERT_NE(controller->goal.get(), nullptr);
    EXPECT_EQ(controller->goal->name(), "GoalFrame");
}

TEST_F(AttackAssemblyTest, TheGoalVolumeIsATriggerInsideTheGoal) {
    KorvEngine::GameObject& volume = Named("GoalVolume");
    ASSERT_NE(volume.GetComponent<InsideGoalController>(), nullptr);
    const KorvEngine::Collider* box = volume.GetComponent<KorvEngine::Collider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger());
    const KorvEngine::GameObject& goal = Named("GoalFrame");
    // As a direct child of the frame, the volume keeps its place in the goal when the frame is
    // moved.
    EXPECT_EQ(&volume.transform().parent()->gameObject(), &goal);
    // Behind the goal line, so that only a ball that crossed it scores.
    EXPECT_GT(volume.transform().position().z, goal.transform().position().z);
}

}  // namespace
