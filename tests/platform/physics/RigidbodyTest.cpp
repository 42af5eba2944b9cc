#include "PhysicsFixture.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <vector>

using namespace KorvEngine;
using KorvTest::ContactLog;
using KorvTest::ExpectNear;
using KorvTest::PhysicsFixture;

namespace {

using RigidbodyTest = PhysicsFixture;

// Moves its object forward at a steady speed every frame, like the player's root.
class Runner : public Component {
public:
    glm::vec3 speed{0, 0, 10};

protected:
    void Update(float dt) override { transform().Translate(speed * dt); }
};

// A kinematic trigger hanging at the front of a running root, as the player's sensor does.
struct RigidbodyOnARunnerTest : PhysicsFixture {
    GameObject& root = Object("Root", {0, 0, 0});
    Runner& runner = root.AddComponent<Runner>();
    GameObject& sensor = Object("Sensor", {0, 0, 1}, "Sensor", &root);
    SphereCollider& sensorShape = Sphere(sensor, 0.5f, true);
    Rigidbody& sensorBody = Body(sensor, true, false);
    ContactLog& sensorLog = sensor.AddComponent<ContactLog>();
};

}  // namespace

TEST_F(RigidbodyOnARunnerTest, KinematicBodyParentedToAMovingObjectFollowsIt) {
    for (int frame = 0; frame < 20; ++frame) {
        Steps(1);
        // Each step places the body where its object stood when the step began.
        ExpectNear(sensorBody.position(), sensor.transform().position() - runner.speed * step(), 1e-3f);
    }
    EXPECT_NEAR(sensorBody.position().z, 1.0f + 19 * 10 * step(), 1e-3f);
    ExpectNear(sensorBody.velocity(), runner.speed, 1e-2f);  // derived from the moves
}

TEST_F(RigidbodyOnARunnerTest, KinematicBodyLeftStillForTenSecondsStillFollowsAndTouches) {
    runner.SetEnabled(false);
    Steps(500);
    EXPECT_FALSE(sensorBody.IsSleeping());

    GameObject& defender = Object("Defender", {0, 0, 4}, "Enemy");
    Box(defender, {1, 2, 1});
    runner.SetEnabled(true);
    Steps(30);  // 6 units on
    EXPECT_NEAR(sensorBody.position().z, sensor.transform().position().z - 10 * step(), 1e-3f);
    EXPECT_EQ(sensorLog.triggerEnters, 1);
    EXPECT_EQ(sensorLog.lastLayer, "Enemy");
}

// Game code places a dynamic body with gravity off every frame (the ball on its route): the
// body is exactly where it was put, whether the object itself or a parent was moved, and still
// reports what it runs into: a trigger on the way, a solid at the end.
TEST_F(RigidbodyTest, DynamicBodyPlacedByGameCodeFollowsThePlacementsAndStillTouches) {
    for (const bool moveParent : {false, true}) {
        SCOPED_TRACE(moveParent ? "moving the parent" : "moving the body's own object");
        Scene route;
        Physics& world = route.GetService<Physics>();
        GameObject& holder = route.CreateObject("BallRoot");
        GameObject& ball = route.CreateObject("Player@Player_skin", &holder);
        ball.SetLayer(std::string_view("Ball"));
        ball.AddComponent<SphereCollider>().SetRadius(0.2f);
        Rigidbody& body = ball.AddComponent<Rigidbody>();
        body.SetUseGravity(false);
        ContactLog& ballLog = ball.AddComponent<ContactLog>();
        GameObject& item = route.CreateObject("Item");
        item.transform().SetPosition({0, 0, 2});
        item.AddComponent<BoxCollider>().SetTrigger(true);
        GameObject& post = route.CreateObject("Post");
        post.SetLayer(std::string_view("Enemy"));
        post.SetTag("FrameSide");
        post.transform().SetPosition({0, 0, 6.3f});
        post.AddComponent<BoxCollider>().SetSize({2, 2, 0.2f});

        for (int frame = 1; frame <= 30; ++frame) {
            const glm::vec3 placed(0.0f, 0.0f, 0.2f * static_cast<float>(frame));
            (moveParent ? holder : ball).transform().SetPosition(placed);
            route.Tick(world.fixedDeltaTime());
            if (frame < 30) ExpectNear(body.position(), placed, 1e-5f);  // the last one runs into the post
        }
        EXPECT_EQ(ballLog.triggerEnters, 1);
        EXPECT_EQ(ballLog.collisionEnters, 1);
        EXPECT_EQ(ballLog.lastTag, "FrameSide");
        EXPECT_EQ(ballLog.lastLayer, "Enemy");
    }
}

TEST_F(RigidbodyOnARunnerTest, SwitchingFromKinematicToDynamicStartsAtRest) {
    Steps(5);
    ASSERT_GT(sensorBody.velocity().z, 5.0f);  // what Bullet derived from the moves
    sensor.transform().SetParent(nullptr);       // the kick: the ball leaves the foot
    const glm::vec3 leftAt = sensor.transform().position();

    sensorBody.SetKinematic(false);
    EXPECT_EQ(sensorBody.velocity(), glm::vec3(0.0f));
    EXPECT_EQ(sensorBody.angularVelocity(), glm::vec3(0.0f));
    Steps(10);
    EXPECT_EQ(sensorBody.velocity(), glm::vec3(0.0f));
    ExpectNear(sensor.transform().position(), leftAt, 1e-5f);
}

TEST_F(RigidbodyTest, PauseAndResumeGiveBackExactlyTheSavedVelocities) {
    GameObject& ball = Object("Ball", {0, 5, 0});
    Sphere(ball, 0.2f);
    Rigidbody& body = Body(ball, false, false, 0.45f);
    body.SetVelocity({3, 1, 4});
    body.SetAngularVelocity({0, 2, 0});
    Steps(3);

    // Pause: made kinematic first, then the velocities are saved (the ball's order).
    body.SetKinematic(true);
    const glm::vec3 savedVelocity = body.velocity();
    const glm::vec3 savedSpin = body.angularVelocity();
    EXPECT_EQ(savedVelocity, glm::vec3(3, 1, 4));
    const glm::vec3 pausedAt = ball.transform().position();
    Steps(25);
    EXPECT_EQ(ball.transform().position(), pausedAt);

    // Resume: dynamic again, the saved velocities given back as immediate velocity changes.
    body.SetKinematic(false);
    body.AddForce(savedVelocity, ForceMode::VelocityChange);
    body.AddTorque(savedSpin, ForceMode::VelocityChange);
    EXPECT_EQ(body.velocity(), savedVelocity);
    EXPECT_EQ(body.angularVelocity(), savedSpin);
    Steps(1);
    EXPECT_EQ(body.velocity(), savedVelocity);
    ExpectNear(ball.transform().position(), pausedAt + savedVelocity * step(), 1e-4f);
}

// F = 10 N on 2 kg for one step of 1/50 s: the velocity grows by exactly F·step/m = 0.1 m/s,
// whichever way the frames fall.
TEST_F(RigidbodyTest, ForceActsForOneStepWhateverTheFrames) {
    struct Case {
        const char* what;
        std::vector<float> frames;             // the force is added before the first
        std::vector<float> speedAfterEachFrame;
    };
    const Case cases[] = {
        {"one step", {0.02f, 0.02f}, {0.1f, 0.1f}},
        {"a frame of two steps", {0.04f, 0.02f}, {0.1f, 0.1f}},
        {"a frame of no step first", {0.01f, 0.01f, 0.02f}, {0.0f, 0.1f, 0.1f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene fresh;
        GameObject& ball = fresh.CreateObject("Ball");
        ball.AddComponent<SphereCollider>();
        Rigidbody& body = ball.AddComponent<Rigidbody>();
        body.SetMass(2.0f);
        body.SetUseGravity(false);
        body.AddForce({10, 0, 0});
        for (size_t i = 0; i < c.frames.size(); ++i) {
            fresh.Tick(c.frames[i]);
            EXPECT_NEAR(body.velocity().x, c.speedAfterEachFrame[i], 1e-6f) << "after frame " << i;
        }
    }
}

TEST_F(RigidbodyTest, ForceModesChangeTheVelocityByTheirRule) {
    struct Case {
        ForceMode mode;
        float speedAtOnce;
        float speedAfterStep;
    };
    // 2 kg, a push of 10 along x, one step of 1/50 s.
    const Case cases[] = {
        {ForceMode::Force, 0.0f, 0.1f},
        {ForceMode::Acceleration, 0.0f, 0.2f},
        {ForceMode::Impulse, 5.0f, 5.0f},
        {ForceMode::VelocityChange, 10.0f, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Scene fresh;
        GameObject& ball = fresh.CreateObject("Ball");
        ball.AddComponent<SphereCollider>();
        Rigidbody& body = ball.AddComponent<Rigidbody>();
        body.SetMass(2.0f);
        body.SetUseGravity(false);
        body.AddForce({10, 0, 0}, c.mode);
        EXPECT_NEAR(body.velocity().x, c.speedAtOnce, 1e-6f);
        fresh.Tick(0.02f);
        EXPECT_NEAR(body.velocity().x, c.speedAfterStep, 1e-5f);
    }
}

TEST_F(RigidbodyTest, GravityPullsOnlyBodiesThatUseIt) {
    GameObject& falling = Object("Falling", {0, 10, 0});
    Sphere(falling, 0.5f);
    Rigidbody& fallingBody = Body(falling, false, true);
    GameObject& floating = Object("Floating", {5, 10, 0});
    Sphere(floating, 0.5f);
    Body(floating, false, false);
    Steps(50);
    EXPECT_NEAR(fallingBody.velocity().y, -9.81f, 0.01f);
    EXPECT_FLOAT_EQ(floating.transform().position().y, 10.0f);

    fallingBody.SetUseGravity(false);
    const float speed = fallingBody.velocity().y;
    Steps(5);
    EXPECT_FLOAT_EQ(fallingBody.velocity().y, speed);
}

TEST_F(RigidbodyOnARunnerTest, KinematicBodiesIgnorePushesAndBadValuesAreRefused) {
    LogCapture capture;
    sensorBody.AddForce({100, 0, 0}, ForceMode::VelocityChange);
    sensorBody.SetMass(0.0f);
    sensorBody.SetMass(-1.0f);
    runner.SetEnabled(false);
    Steps(3);
    EXPECT_EQ(sensorBody.velocity(), glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(sensorBody.mass(), 1.0f);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 2);
}

TEST_F(RigidbodyTest, BodyAddedAfterItsColliderTakesItOverAndLetsGoWhenRemoved) {
    GameObject& crate = Object("Crate", {0, 5, 0});
    BoxCollider& box = Box(crate, {1, 1, 1});
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    Rigidbody& body = Body(crate, false);
    EXPECT_EQ(box.attachedRigidbody(), &body);
    EXPECT_EQ(body.collider(), &box);
    Steps(10);
    EXPECT_LT(crate.transform().position().y, 5.0f);

    scene.Destroy(body);
    Steps(1);  // the destroy takes effect at the end of this frame
    const float stoppedAt = crate.transform().position().y;
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    Steps(10);
    EXPECT_FLOAT_EQ(crate.transform().position().y, stoppedAt);
    EXPECT_TRUE(box.IsInWorld());
}
