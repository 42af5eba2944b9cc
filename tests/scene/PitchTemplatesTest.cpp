#include "scene/PitchTemplates.h"

#include "opponents/ItemController.h"
#include "opponents/ItemObjectController.h"
#include "pitch/AnimTexStadium.h"
#include "pitch/MapController.h"
#include "pitch/PitchValues.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SpawnPool.h"
#include "scene/GameScene.h"
#include "scene/SceneValues.h"

#include <gtest/gtest.h>

#include <string>

using namespace KorvProject;

namespace {

struct PitchTemplatesTest : ::testing::Test {
    KorvEngine::Scene scene;
    PitchValues pitch;

    PitchTemplatesTest() {
        for (const char* layer : GameScene::kLayers) KorvEngine::Layers::Define(layer);
    }

    const KorvEngine::GameObject* ChildNamed(const KorvEngine::GameObject& parent, std::string_view name) const {
        for (int i = 0; i < parent.transform().childCount(); ++i) {
            const KorvEngine::GameObject& child = parent.transform().GetChild(i).gameObject();
            if (child.name() == name) return &child;
        }
        return nullptr;
    }
};

// A road segment placed at z ends there: its solid Ground floor reaches its length back, across
// the pitch and under the out-of-play walls beside it, and its top is the grass at y 0.
TEST_F(PitchTemplatesTest, ARoadSegmentIsASolidGroundFloorReachingItsLengthBack) {
    KorvEngine::GameObject* road = scene.Instantiate(RoadSegmentTemplate(pitch, 20.0f));
    ASSERT_NE(road, nullptr);
    road->transform().SetPosition({0.0f, 0.0f, 60.0f});
    const KorvEngine::GameObject* floor = ChildNamed(*road, "PitchFloor");
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(KorvEngine::Layers::LayerToName(floor->layer()), "Ground");
    const auto* box = floor->GetComponent<KorvEngine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isTrigger());
    EXPECT_TRUE(box->ContainsPoint({0.0f, -0.01f, 40.05f}));
    EXPECT_TRUE(box->ContainsPoint({pitch.halfWidth + 1.0f, -0.01f, 59.95f}));
    EXPECT_FALSE(box->ContainsPoint({0.0f, -0.01f, 60.05f}));
    EXPECT_FALSE(box->ContainsPoint({0.0f, 0.01f, 50.0f}));
    EXPECT_NE(floor->GetComponent<KorvEngine::MeshRenderer>(), nullptr);
    int laneLines = 0;
    for (int i = 0; i < road->transform().childCount(); ++i) {
        laneLines += road->transform().GetChild(i).gameObject().name() == "LaneLine" ? 1 : 0;
    }
    // Between the seven lanes and at their outer edges.
    EXPECT_EQ(laneLines, 8);
}

TEST_F(PitchTemplatesTest, AFenceSegmentCarriesBoardsOutsideBothSideLinesAndNothingSolid) {
    KorvEngine::GameObject* fence = scene.Instantiate(FenceSegmentTemplate(pitch, 10.0f));
    ASSERT_NE(fence, nullptr);
    const KorvEngine::GameObject* left = ChildNamed(*fence, "BoardLeft");
    const KorvEngine::GameObject* right = ChildNamed(*fence, "BoardRight");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_LT(left->transform().position().x, -pitch.halfWidth);
    EXPECT_GT(right->transform().position().x, pitch.halfWidth);
    EXPECT_EQ(left->transform().position().z, -5.0f);
    EXPECT_NE(left->GetComponent<KorvEngine::MeshRenderer>(), nullptr);
    EXPECT_EQ(fence->GetComponentInChildren<KorvEngine::Collider>(true), nullptr);
}

TEST_F(PitchTemplatesTest, TheMapIsGivenItsPoolTemplatesBackdropAndPlayer) {
    KorvEngine::GameObject& player = scene.CreateObject("Player");
    MapController& map = scene.CreateObject("Map").AddComponent<MapController>();
    AssembleMap(scene, SceneValues::Parse(R"({"Map": {"Lenght": [25, 10]}})", "test"), map, player);
    EXPECT_NE(map.spawnPool.get(), nullptr);
    ASSERT_EQ(map.poolItems.size(), 2u);
    EXPECT_EQ(map.poolItems[MapController::kRoad].name(), "Road");
    EXPECT_EQ(map.poolItems[MapController::kFence].name(), "Fence");
    EXPECT_EQ(map.Lenght, (std::vector<float>{25.0f, 10.0f}));
    ASSERT_NE(map.staticStadium.get(), nullptr);
    EXPECT_GT(map.staticStadium->transform().position().z, pitch.goalZ);
    EXPECT_EQ(map.player.get(), &player);
}

// Every tier of the three stands shows the crowd picture on a panel facing the pitch, and the
// crowd's materials jump sideways with the stands' AnimTexStadium.
TEST_F(PitchTemplatesTest, TheStandsShowASteppedCrowdOnEveryTier) {
    KorvEngine::GameObject& player = scene.CreateObject("Player");
    MapController& map = scene.CreateObject("Map").AddComponent<MapController>();
    AssembleMap(scene, SceneValues::Parse("{}", "test"), map, player);
    ASSERT_NE(map.staticStadium.get(), nullptr);
    const std::vector<AnimTexStadium*> steppers = map.staticStadium->GetComponents<AnimTexStadium>();
    ASSERT_EQ(steppers.size(), 2u) << "one for the side stands' crowd, one for the far stand's";
    int panels = 0;
    for (int i = 0; i < map.staticStadium->transform().childCount(); ++i) {
        const KorvEngine::GameObject& part = map.staticStadium->transform().GetChild(i).gameObject();
        if (part.name().rfind("Crowd", 0) != 0) continue;
        ++panels;
        const auto* renderer = part.GetComponent<KorvEngine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        const bool stepped = renderer->sharedMaterial() == steppers[0]->TextureAnim ||
                             renderer->sharedMaterial() == steppers[1]->TextureAnim;
        EXPECT_TRUE(stepped) << part.name();
        EXPECT_NE(renderer->sharedMaterial()->mainTexture(), nullptr) << part.name();
        if (part.name() == "CrowdLeft") {
            EXPECT_LT(part.transform().position().x, -pitch.halfWidth);
        }
        if (part.name() == "CrowdRight") {
            EXPECT_GT(part.transform().position().x, pitch.halfWidth);
        }
    }
    EXPECT_EQ(panels, 12) << "four tiers on each of three stands";
    for (int frame = 0; frame < 21; ++frame) scene.Tick(1.0f / 60.0f);  // 0.35 s
    for (const AnimTexStadium* stepper : steppers) EXPECT_NEAR(stepper->TextureAnim->mainTextureOffset().x, 0.1f, 1e-5f);
}

// The three items hang under the spawner where a kicked ball passes, each a trigger on the
// "Item" layer with its kind and values, hidden until a mission shows one.
TEST_F(PitchTemplatesTest, TheItemsFloatHiddenOnTheBallsPathWithTheirTriggers) {
    ItemController& items = scene.CreateObject("Items").AddComponent<ItemController>();
    AssembleItems(scene, SceneValues::Parse(R"({"ItemShield": {"number": 4}, "ItemController": {"maxItems": 2}})", "test"),
                  pitch, items);
    EXPECT_EQ(items.maxItems, 2);
    EXPECT_EQ(items.gameObject().transform().position(), glm::vec3(0.0f, pitch.itemHeight, pitch.itemZ));
    ASSERT_EQ(items.itemObjectController.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const ItemObjectController* item = items.itemObjectController[i].get();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->gameObject().name(), ItemController::kItemNames[i]);
        EXPECT_EQ(item->itemType, ItemController::kItemTypes[i]);
        EXPECT_EQ(KorvEngine::Layers::LayerToName(item->gameObject().layer()), "Item");
        const auto* trigger = item->gameObject().GetComponent<KorvEngine::SphereCollider>();
        ASSERT_NE(trigger, nullptr);
        EXPECT_TRUE(trigger->isTrigger());
        EXPECT_FALSE(item->gameObject().activeSelf());
        EXPECT_NE(item->gameObject().GetComponentInChildren<KorvEngine::MeshRenderer>(true), nullptr);
    }
    EXPECT_EQ(items.itemObjectController[2]->number, 4);
    EXPECT_EQ(items.itemObjectController[0]->number, 1);
}

}  // namespace
