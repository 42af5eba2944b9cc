/*
 * Gives physics tests a live scene, short builders for objects, colliders and bodies, and a
 * component that records contacts. A test builds its objects through the fixture, attaches a
 * ContactLog where it wants to listen, advances time with Steps, then reads the log's public
 * counters. Callbacks arrive while the scene ticks, so a log stays empty until the first step. The
 * builders return references to what the scene made, so a test can go on changing it.
 */
#pragma once

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace KorvTest {

// Counts the contact callbacks its object receives and remembers what they said.
class ContactLog : public KorvEngine::Component {
public:
    int triggerEnters = 0;
    int collisionEnters = 0;
    int collisionStays = 0;
    // Enter, stay and trigger callbacks share this list, so an object resting on another adds its
    // name again with each stay.
    std::vector<std::string> others;  // the other object's name, one per callback
    std::string lastLayer;
    std::string lastTag;
    glm::vec3 lastNormal{0.0f};

protected:
    void OnTriggerEnter(KorvEngine::Collider& other) override {
        ++triggerEnters;
        others.push_back(other.gameObject().name());
        lastLayer = other.layerName();
        lastTag = other.tag();
    }
    void OnCollisionEnter(const KorvEngine::Collision& collision) override {
        ++collisionEnters;
        Remember(collision);
    }
    void OnCollisionStay(const KorvEngine::Collision& collision) override {
        ++collisionStays;
        Remember(collision);
    }

private:
    // Enter and stay both end here, so the last fields describe the latest contact of either kind.
    // A trigger sets the layer and tag itself and leaves lastNormal as it was.
    void Remember(const KorvEngine::Collision& collision) {
        others.push_back(collision.gameObject().name());
        lastLayer = collision.layerName();
        lastTag = collision.tag();
        lastNormal = collision.normal();
    }
};

// A real scene with its physics service, and builders for the usual colliders.
struct PhysicsFixture : ::testing::Test {
    KorvEngine::Scene scene;
    // Bound from scene, so it must stay declared after it: members are initialised in declaration
    // order.
    KorvEngine::Physics& physics = scene.GetService<KorvEngine::Physics>();

    PhysicsFixture() {
        // Object looks layers up by name, so they are defined before a test body or a derived
        // fixture's members can ask for one.
        for (const char* layer : {"Ground", "Enemy", "Water", "Referee", "Kickline", "Sensor", "Ball"}) {
            KorvEngine::Layers::Define(layer);
        }
    }

    float step() const { return physics.fixedDeltaTime(); }

    // Runs frames of exactly one physics step each.
    void Steps(int count) {
        // The step length is read again for each frame, so a test that changes it still gets one
        // step per frame.
        for (int i = 0; i < count; ++i) scene.Tick(physics.fixedDeltaTime());
    }

    KorvEngine::GameObject& Object(const std::string& name, const glm::vec3& position, const char* layer = "Default",
                                   KorvEngine::GameObject* parent = nullptr) {
        KorvEngine::GameObject& object = scene.CreateObject(name, parent);
        object.SetLayer(std::string_view(layer));
        object.transform().SetPosition(position);
        return object;
    }

    KorvEngine::BoxCollider& Box(KorvEngine::GameObject& object, const glm::vec3& size, bool trigger = false) {
        auto& box = object.AddComponent<KorvEngine::BoxCollider>();
        box.SetSize(size);
        box.SetTrigger(trigger);
        return box;
    }

    KorvEngine::SphereCollider& Sphere(KorvEngine::GameObject& object, float radius, bool trigger = false) {
        auto& sphere = object.AddComponent<KorvEngine::SphereCollider>();
        sphere.SetRadius(radius);
        sphere.SetTrigger(trigger);
        return sphere;
    }

    KorvEngine::Rigidbody& Body(KorvEngine::GameObject& object, bool kinematic, bool gravity = true, float mass = 1.0f) {
        auto& body = object.AddComponent<KorvEngine::Rigidbody>();
        body.SetMass(mass);
        body.SetKinematic(kinematic);
        body.SetUseGravity(gravity);
        return body;
    }

    // A wide static ground box whose top is at y = 0.
    KorvEngine::GameObject& Ground() {
        // A box 1 high centred at y -0.5 spans -1 to 0.
        KorvEngine::GameObject& ground = Object("Ground", {0, -0.5f, 0}, "Ground");
        Box(ground, {40, 1, 40});
        return ground;
    }
};

// The tolerance holds for each axis on its own, not for the distance between the points.
inline void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace KorvTest
