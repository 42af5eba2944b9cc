/*
 * Checks how an item sweeps sideways between its limits and what happens when a body flies through
 * its trigger. The sweep tests place the item, pick a direction and tick the scene by hand,
 * comparing local x after each frame. The collection tests hold the item still, send a body
 * through it with FlyThrough, and then read what the two sinks wrote into events and boosts and
 * whether the item object is still active.
 */
#include "opponents/ItemObjectController.h"

#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "scene/GameScene.h"
#include "scene/PitchAssembly.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

using namespace KorvProject;

namespace {

constexpr float kStep = 1.0f / 50.0f;

// One item floating at (0, 1, 130) under a holder, on the game's layers and layer matrix, its
// game events and boosts recorded.
struct ItemObjectControllerTest : ::testing::Test {
    KorvEngine::Scene scene;
    // Bound to a service of scene, so scene has to stay declared above it: members are initialised
    // in declaration order.
    KorvEngine::Physics& physics = scene.GetService<KorvEngine::Physics>();
    KorvEngine::GameObject* object = nullptr;
    ItemObjectController* item = nullptr;
    std::vector<AllStatus> events;
    std::vector<std::pair<ItemType, int>> boosts;

    ItemObjectControllerTest() {
        for (const char* layer : GameScene::kLayers) KorvEngine::Layers::Define(layer);
        SetLayerMatrix(physics);
        physics.SetFixedDeltaTime(kStep);
        KorvEngine::Scene::LoadBatch batch(scene);
        KorvEngine::GameObject& holder = scene.CreateObject("Items");
        holder.transform().SetPosition({0.0f, 1.0f, 130.0f});
        object = &scene.CreateObject("ItemShield", &holder);
        object->SetLayer(std::string_view("Item"));
        auto& trigger = object->AddComponent<KorvEngine::SphereCollider>();
        trigger.SetRadius(0.8f);
        trigger.SetTrigger(true);
        item = &object->AddComponent<ItemObjectController>();
        item->itemType = ItemType::Shield;
        item->number = 2;
        item->speed = 1.0f;
        item->localAlphaX = 1.0f;
        item->SetAllStatusSink([this](AllStatus status) { events.push_back(status); });
        item->SetBoostSink([this](ItemType type, int number) { boosts.emplace_back(type, number); });
    }

    float LocalX() const { return object->transform().localPosition().x; }

    // A body flying through the item along +z on a layer, named as given.
    void FlyThrough(const std::string& name, std::string_view layer) {
        KorvEngine::GameObject& body = scene.CreateObject(name);
        body.SetLayer(layer);
        // Starts 4 units short of the item's z of 130. At 20 units a second, 25 steps of 0.02 s
        // cover 10 units, so the body ends near 136, well clear of the trigger. The two radii add
        // up to 1, so the overlap lasts about 2 units, or five steps.
        body.transform().SetPosition({LocalX(), 1.0f, 126.0f});
        body.AddComponent<KorvEngine::SphereCollider>().SetRadius(0.2f);
        auto& rigidbody = body.AddComponent<KorvEngine::Rigidbody>();
        rigidbody.SetUseGravity(false);
        rigidbody.SetVelocity({0.0f, 0.0f, 20.0f});
        for (int step = 0; step < 25; ++step) scene.Tick(kStep);
    }
};

// A sweep that overshoots localAlphaX by less than a frame's travel turns back on the next frame.
TEST_F(ItemObjectControllerTest, ASweepThatOvershootsTurnsOnTheNextFrame) {
    struct Case {
        ItemStatus from;
        float x;
        std::array<float, 3> after;  // local x after each of three frames of 0.1 s
        ItemStatus then;             // the direction after the second
    };
    // With speed 1 a frame moves the item 0.1. From 0.95 it reaches 1.05, spends the second frame
    // only turning, and is back at 0.95 after the third. Started at 1.05 it turns on the first
    // frame instead. The last row stays inside the limits and does not turn.
    const Case cases[] = {
        {ItemStatus::MoveRight, 0.95f, {1.05f, 1.05f, 0.95f}, ItemStatus::MoveLeft},
        {ItemStatus::MoveRight, 1.05f, {1.05f, 0.95f, 0.85f}, ItemStatus::MoveLeft},
        {ItemStatus::MoveLeft, -0.95f, {-1.05f, -1.05f, -0.95f}, ItemStatus::MoveRight},
        {ItemStatus::MoveLeft, 0.5f, {0.4f, 0.3f, 0.2f}, ItemStatus::MoveLeft},
    };
    // A zero-length tick gets the first start over with, without moving the item; the direction
    // drawn there would otherwise replace the one a case sets.
    scene.Tick(0.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        object->transform().SetLocalPosition({c.x, 0.0f, 0.0f});
        item->SetStatus(c.from);
        for (int frame = 0; frame < 3; ++frame) {
            scene.Tick(0.1f);
            EXPECT_NEAR(LocalX(), c.after[static_cast<std::size_t>(frame)], 1e-5f) << "frame " << frame;
            if (frame == 1) {
                EXPECT_EQ(item->currentStatus, c.then);
            }
        }
    }
}

TEST_F(ItemObjectControllerTest, TheFirstStartDrawsASweepDirection) {
    scene.Tick(0.0f);
    EXPECT_TRUE(item->currentStatus == ItemStatus::MoveLeft || item->currentStatus == ItemStatus::MoveRight);
}

TEST_F(ItemObjectControllerTest, TheKickedBallThroughTheItemCollectsItsBoostOnce) {
    // At rest the item stays at the x that FlyThrough reads once for the body's path.
    item->speed = 0.0f;
    FlyThrough("Player@Player_skin", "Ball");
    // Comparing whole vectors also proves the single collection, though the body's path crosses
    // the trigger for several steps.
    EXPECT_EQ(events, (std::vector<AllStatus>{AllStatus::BallBumpItemShield}));
    EXPECT_EQ(boosts, (std::vector<std::pair<ItemType, int>>{{ItemType::Shield, 2}}));
    EXPECT_FALSE(object->activeSelf());
}

// Only the ball's body collects: not another trigger or body of the ball's layer, and nothing
// of another layer (the footballer's sensor never meets the items).
TEST_F(ItemObjectControllerTest, NothingButTheBallsBodyCollectsTheItem) {
    item->speed = 0.0f;
    // The first pair has the right layer with another name, the last the right name on another
    // layer, so neither alone is enough.
    const std::pair<std::string, std::string_view> others[] = {
        {"Defender", "Ball"}, {"ForwardSensor", "Player"}, {"Player@Player_skin", "Player"}};
    for (const auto& [name, layer] : others) {
        SCOPED_TRACE(name + " on " + std::string(layer));
        FlyThrough(name, layer);
        EXPECT_TRUE(events.empty());
        EXPECT_TRUE(boosts.empty());
        EXPECT_TRUE(object->activeSelf());
    }
}

TEST_F(ItemObjectControllerTest, EachKindRaisesItsCueAndAHardModeItemOnlyVanishes) {
    struct Case {
        ItemType type;
        std::vector<AllStatus> cues;
        bool boost;
    };
    const Case cases[] = {{ItemType::ExtraScore, {AllStatus::BallBumpItemExtraScore}, true},
                          {ItemType::FireBall, {AllStatus::BallBumpItemFireBall}, true},
                          {ItemType::HardMode, {}, false}};
    item->speed = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        events.clear();
        boosts.clear();
        item->itemType = c.type;
        // The case before left the object inactive, so it has to be shown again before a body can
        // meet it.
        item->Show(true);
        FlyThrough("Player@Player_skin", "Ball");
        EXPECT_EQ(events, c.cues);
        EXPECT_EQ(boosts.size(), c.boost ? 1u : 0u);
        EXPECT_FALSE(object->activeSelf());
    }
}

}  // namespace
