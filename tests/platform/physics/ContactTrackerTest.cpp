/*
 * Checks which contact callbacks components receive as colliders meet, stay together, part, or
 * leave the world. Small components act inside the callbacks by throwing, deactivating or
 * destroying, while ContactLog counts what arrives on each side. The sensor tests share a trigger
 * that slides along z, so the number of steps decides which boxes it has reached; the others place
 * overlapping objects directly.
 */
#include "PhysicsFixture.h"

#include "platform/core/Log.h"
#include "platform/scene/Ref.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace KorvEngine;
using KorvTest::ContactLog;
using KorvTest::PhysicsFixture;

namespace {

using ContactTrackerTest = PhysicsFixture;

// Moves its object by a fixed offset every frame.
class Slider : public Component {
public:
    glm::vec3 perFrame{0, 0, 0.2f};

protected:
    // The frame time is ignored, so the distance covered depends only on the number of frames.
    void Update(float) override { transform().Translate(perFrame); }
};

// Fails in every contact callback.
class Failing : public Component {
protected:
    void OnTriggerEnter(Collider&) override { throw std::runtime_error("sensor broke"); }
};

// Takes the other object out of play when a trigger overlap begins (a picked-up item).
class Deactivating : public Component {
public:
    bool destroy = false;

protected:
    void OnTriggerEnter(Collider& other) override {
        if (destroy) {
            // Both branches act from inside the callback, while contacts are still being reported.
            other.scene().Destroy(other.gameObject());
        } else {
            other.gameObject().SetActive(false);
        }
    }
};

// Counts trigger enters into a number that outlives the object.
class EnterCounter : public Component {
public:
    // Borrowed, and must be set before the first overlap because the callback writes through it
    // unchecked.
    int* count = nullptr;

protected:
    void OnTriggerEnter(Collider&) override { ++*count; }
};

// The player's sensor: a kinematic trigger sliding forward 0.2 a frame from z = 0.
struct ContactSensorTest : PhysicsFixture {
    // Members are initialised in the order they are declared, so sensor must come before the
    // components added to it. The log added here is also the sensor's first contact listener.
    GameObject& sensor = Object("Sensor", {0, 0, 0}, "Sensor");
    Slider& slider = sensor.AddComponent<Slider>();
    ContactLog& sensorLog = sensor.AddComponent<ContactLog>();
    ContactSensorTest() {
        Box(sensor, {1, 1, 1}, true);
        Body(sensor, true, false);
    }
    // The object gets a collider but no body, which makes it static.
    GameObject& StaticBox(const std::string& name, float z, const char* layer) {
        GameObject& object = Object(name, {0, 0, z}, layer);
        Box(object, {1, 1, 1});
        return object;
    }
};

}  // namespace

// Bullet's defaults drop static–kinematic pairs; the sensor must still meet every static kind.
TEST_F(ContactSensorTest, KinematicTriggerThroughStaticCollidersReportsOneEnterEach) {
    const char* const layers[] = {"Enemy", "Water", "Referee", "Kickline"};
    std::vector<ContactLog*> logs;
    for (int i = 0; i < 4; ++i) {
        // The boxes stand at z = 3, 6, 9 and 12. Gaps of 2 between them exceed the sensor's depth
        // of 1, so it leaves one before it meets the next and the order of the names is fixed.
        GameObject& target = StaticBox(layers[i], 3.0f + 3.0f * static_cast<float>(i), layers[i]);
        target.SetTag("Obstacle");
        logs.push_back(&target.AddComponent<ContactLog>());
    }
    Steps(80);  // 16 units: through all four
    EXPECT_EQ(sensorLog.triggerEnters, 4);
    EXPECT_EQ(sensorLog.others, (std::vector<std::string>{"Enemy", "Water", "Referee", "Kickline"}));
    EXPECT_EQ(sensorLog.lastTag, "Obstacle");
    EXPECT_EQ(sensorLog.lastLayer, "Kickline");
    for (ContactLog* log : logs) {
        EXPECT_EQ(log->triggerEnters, 1);
        EXPECT_EQ(log->others, std::vector<std::string>{"Sensor"});
        // The solid side of a trigger pair also gets trigger callbacks, not collision ones.
        EXPECT_EQ(log->collisionEnters + log->collisionStays, 0);
    }
}

TEST_F(ContactSensorTest, TriggerReportsOneEnterPerOverlapStart) {
    // Both boxes are 1 deep, so they overlap while the sensor's z is between about 2 and 4.
    StaticBox("Water", 3.0f, "Water");
    Steps(25);  // in at about z 2, still overlapping at z 5
    EXPECT_EQ(sensorLog.triggerEnters, 1);
    Steps(10);  // out again
    EXPECT_EQ(sensorLog.triggerEnters, 1);
    // The sensor turns at z = 35 * 0.2 = 7, and 20 frames back bring it to z = 3, in the middle of
    // the box.
    slider.perFrame = -slider.perFrame;
    Steps(20);  // back through it
    EXPECT_EQ(sensorLog.triggerEnters, 2);
}

TEST_F(ContactTrackerTest, CollisionStayIsReportedOnEveryStepOfContact) {
    Ground();
    GameObject& crate = Object("Crate", {0, 0.49f, 0});  // already pressing on the ground
    Box(crate, {1, 1, 1});
    Body(crate, false);
    ContactLog& log = crate.AddComponent<ContactLog>();
    Steps(1);
    EXPECT_EQ(log.collisionEnters, 1);
    // The step that reports the enter reports no stay, so the 40 steps that follow give exactly
    // 40.
    EXPECT_EQ(log.collisionStays, 0);
    Steps(40);
    EXPECT_EQ(log.collisionEnters, 1);
    EXPECT_EQ(log.collisionStays, 40);
    EXPECT_EQ(log.lastLayer, "Ground");

    crate.transform().SetPosition({0, 5, 0});  // lifted away: the touch ends
    Steps(1);
    // Taken one step after the lift, so a stay reported during that step would not fail the test.
    const int staysWhenLifted = log.collisionStays;
    Steps(5);
    EXPECT_EQ(log.collisionStays, staysWhenLifted);
}

TEST_F(ContactSensorTest, DeactivatedColliderLeavesItsPairsSilentlyAndComesBackAsNew) {
    GameObject& water = StaticBox("Water", 1.0f, "Water");
    ContactLog& waterLog = water.AddComponent<ContactLog>();
    // Stops the sensor at z = 0, where its front face meets the box's near face at z = 0.5. From
    // here on only activation can change the pair.
    slider.SetEnabled(false);
    Steps(1);
    ASSERT_EQ(sensorLog.triggerEnters, 1);

    water.SetActive(false);  // despawned into the pool
    Steps(5);
    EXPECT_EQ(sensorLog.triggerEnters, 1);
    water.SetActive(true);   // spawned again, still overlapping
    Steps(5);
    // The return counts as a new overlap, for both sides, although neither object has moved.
    EXPECT_EQ(sensorLog.triggerEnters, 2);
    EXPECT_EQ(waterLog.triggerEnters, 2);
}

TEST_F(ContactSensorTest, ColliderTakenOutByACallbackGetsNoCallbackOfItsOwn) {
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "deactivated");
        Scene fresh;
        GameObject& ball = fresh.CreateObject("Ball");  // enters the world first: called first
        ball.AddComponent<SphereCollider>().SetRadius(0.3f);
        ball.AddComponent<Rigidbody>().SetUseGravity(false);
        ContactLog& ballLog = ball.AddComponent<ContactLog>();
        ball.AddComponent<Deactivating>().destroy = destroy;
        GameObject& item = fresh.CreateObject("Item");
        item.AddComponent<SphereCollider>().SetTrigger(true);
        // Kept outside the item because the item's own components may be gone when the count is
        // read.
        int itemEnters = 0;
        item.AddComponent<EnterCounter>().count = &itemEnters;
        // A destroyed object makes this reference compare equal to nullptr, which is how the two
        // outcomes are told apart below.
        const Ref<GameObject> itemRef(item);

        fresh.Tick(0.02f);
        EXPECT_EQ(ballLog.triggerEnters, 1);
        EXPECT_EQ(itemEnters, 0);
        EXPECT_TRUE(destroy ? itemRef == nullptr : !itemRef->activeSelf());
        // A second step shows that the pair is not reported again later.
        fresh.Tick(0.02f);
        EXPECT_EQ(ballLog.triggerEnters, 1);
    }
}

TEST_F(ContactSensorTest, FailingCallbackIsLoggedAndTheOthersStillRun) {
    LogCapture capture;
    sensor.AddComponent<Failing>();
    // The fixture's log was added before Failing and this one after it, so there is a listener on
    // each side of the exception.
    ContactLog& afterFailing = sensor.AddComponent<ContactLog>();
    StaticBox("Defender", 2.0f, "Enemy");
    Steps(15);
    // The error must carry both the callback's name and the exception's text, and appear once for
    // the single overlap.
    EXPECT_EQ(capture.CountContaining(LogLevel::Error, "OnTriggerEnter"), 1);
    EXPECT_EQ(capture.CountContaining(LogLevel::Error, "sensor broke"), 1);
    EXPECT_EQ(sensorLog.triggerEnters, 1);
    EXPECT_EQ(afterFailing.triggerEnters, 1);
}

TEST_F(ContactTrackerTest, StaticAndKinematicSolidsPassThroughEachOtherSilently) {
    GameObject& defender = Object("Defender", {0, 0, 0}, "Enemy");
    Box(defender, {1, 1, 1});
    ContactLog& defenderLog = defender.AddComponent<ContactLog>();
    // Overlaps the defender by half a unit along z, as the post does along y, so the defender is
    // in a static-kinematic and a static-static pair at once.
    GameObject& keeper = Object("Keeper", {0, 0, 0.5f}, "Enemy");
    Box(keeper, {1, 1, 1});
    Body(keeper, true);
    GameObject& post = Object("Post", {0, 0.5f, 0});
    Box(post, {1, 1, 1});
    Steps(5);
    EXPECT_EQ(defenderLog.collisionEnters + defenderLog.collisionStays + defenderLog.triggerEnters, 0);
}
