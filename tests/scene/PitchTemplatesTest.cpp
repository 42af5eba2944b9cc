#include "scene/PitchTemplates.h"

#include "opponents/ItemController.h"
#include "opponents/ItemObjectController.h"
#include "pitch/AnimTexStadium.h"
#include "pitch/MapController.h"
#include "pitch/PitchValues.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "core/KorvDefine.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SpawnPool.h"
#include "scene/GameScene.h"
#include "scene/SceneValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

using namespace KorvProject;

namespace {

struct PitchTemplatesTest : ::testing::Test {
    KorvEngine::Scene scene;
    PitchValues pitch;

    PitchTemplatesTest() {
        for (const char* layer : GameScene::kLayers) KorvEngine::Layers::Define(layer);
    }

    // How many mesh renderers the object and everything under it have: its draws.
    static size_t Draws(const KorvEngine::GameObject& object) {
        size_t draws = object.GetComponents<KorvEngine::MeshRenderer>().size();
        for (int i = 0; i < object.transform().childCount(); ++i) draws += Draws(object.transform().GetChild(i).gameObject());
        return draws;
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
}

// The grass and all its lines are one mesh over one picture: the grass corners sample the mown
// stripes, the lane lines' corners the picture's lane colour (one line between each two lanes and
// at the outer edges of the outer lanes), the side lines' corners its line colour.
TEST_F(PitchTemplatesTest, TheRoadDrawsItsGrassAndLinesAsOneMeshOverOnePicture) {
    KorvArt::WorldLook look;
    look.lineColor = {1.0f, 0.0f, 1.0f, 1.0f};
    look.laneColor = {0.0f, 1.0f, 1.0f, 1.0f};
    KorvEngine::GameObject* road = scene.Instantiate(RoadSegmentTemplate(pitch, 20.0f, look));
    ASSERT_NE(road, nullptr);
    EXPECT_EQ(Draws(*road), 1u);
    const KorvEngine::GameObject* shown = ChildNamed(*road, "RoadLook");
    ASSERT_NE(shown, nullptr);
    const auto& texture = *shown->GetComponent<KorvEngine::MeshRenderer>()->sharedMaterial()->mainTexture();
    const auto& corners = shown->GetComponent<KorvEngine::MeshFilter>()->sharedMesh()->vertices();
    const auto centimetres = [](float x) { return static_cast<int>(std::lround(x * 100.0f)); };
    std::set<int> laneLines, sideLines;
    for (size_t i = 0; i < corners.size(); ++i) {
        const glm::vec2 uv = corners[i].uv;
        const glm::vec2 inPicture = uv - glm::floor(uv);
        const KorvEngine::Color sample = texture.Pixel(static_cast<int>(inPicture.x * static_cast<float>(texture.width())),
                                                       static_cast<int>(inPicture.y * static_cast<float>(texture.height())));
        const bool grass = corners[i].position.y == 0.0f;
        const bool lane = sample.r == 0.0f && sample.g == 1.0f && sample.b == 1.0f;
        const bool side = sample.r == 1.0f && sample.g == 0.0f && sample.b == 1.0f;
        EXPECT_EQ(grass, !lane && !side) << "corner " << i;
        // The plane's corners come in pairs across a line: their middle is the line's place.
        if (!grass && i % 2 == 0) {
            (lane ? laneLines : sideLines).insert(centimetres((corners[i].position.x + corners[i + 1].position.x) * 0.5f));
        }
    }
    EXPECT_EQ(sideLines, (std::set<int>{centimetres(-pitch.halfWidth), centimetres(pitch.halfWidth)}));
    std::set<int> lanes;
    for (int32_t lane = KorvDefine::MIN_LANE - 1; lane <= KorvDefine::MAX_LANE; ++lane) {
        lanes.insert(centimetres(KorvDefine::LaneX(lane) + KorvDefine::LANE_WIDTH * 0.5f));
    }
    EXPECT_EQ(laneLines, lanes);
}

// Both sides' boards and rails are one mesh, every corner of it outside the side lines, over the
// boards' picture; nothing of it is solid.
TEST_F(PitchTemplatesTest, AFenceSegmentCarriesBoardsOutsideBothSideLinesAndNothingSolid) {
    KorvEngine::GameObject* fence = scene.Instantiate(FenceSegmentTemplate(pitch, 10.0f));
    ASSERT_NE(fence, nullptr);
    EXPECT_EQ(Draws(*fence), 1u);
    const KorvEngine::GameObject* boards = ChildNamed(*fence, "Boards");
    ASSERT_NE(boards, nullptr);
    EXPECT_NE(boards->GetComponent<KorvEngine::MeshRenderer>()->sharedMaterial()->mainTexture(), nullptr);
    int left = 0, right = 0;
    for (const KorvEngine::Vertex& corner : boards->GetComponent<KorvEngine::MeshFilter>()->sharedMesh()->vertices()) {
        EXPECT_GT(std::abs(corner.position.x), pitch.halfWidth);
        EXPECT_LE(corner.position.z, 0.0f);
        EXPECT_GE(corner.position.z, -10.0f);
        (corner.position.x < 0.0f ? left : right) += 1;
    }
    EXPECT_EQ(left, right);
    EXPECT_GT(left, 0);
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

// The side stands (kept alongside the player) and the far stand (behind the goal) each draw in three
// meshes: their structure, their crowd and their floodlights' lamps; the far stand has a fourth,
// the advertising boards behind the goal. The crowd lies outside the
// side lines or behind the goal, and its material jumps sideways with its stand's AnimTexStadium.
TEST_F(PitchTemplatesTest, TheStandsShowASteppedCrowdInFewDraws) {
    KorvEngine::GameObject& player = scene.CreateObject("Player");
    MapController& map = scene.CreateObject("Map").AddComponent<MapController>();
    AssembleMap(scene, SceneValues::Parse("{}", "test"), map, player);
    ASSERT_NE(map.staticStadium.get(), nullptr);
    const KorvEngine::GameObject* far = scene.Find("StandFar");
    ASSERT_NE(far, nullptr);
    EXPECT_GT(far->transform().position().z, pitch.goalZ + pitch.endBehindGoal);
    std::vector<AnimTexStadium*> steppers;
    for (const KorvEngine::GameObject* stands : {static_cast<const KorvEngine::GameObject*>(map.staticStadium.get()), far}) {
        SCOPED_TRACE(stands->name());
        EXPECT_EQ(Draws(*stands), stands == far ? 4u : 3u);
        const std::vector<AnimTexStadium*> own = stands->GetComponents<AnimTexStadium>();
        ASSERT_EQ(own.size(), 1u);
        steppers.push_back(own[0]);
        const KorvEngine::GameObject* crowd = ChildNamed(*stands, "Crowd");
        ASSERT_NE(crowd, nullptr);
        const auto* renderer = crowd->GetComponent<KorvEngine::MeshRenderer>();
        EXPECT_EQ(renderer->sharedMaterial(), own[0]->TextureAnim);
        EXPECT_NE(renderer->sharedMaterial()->mainTexture(), nullptr);
        const glm::mat4 toWorld = crowd->transform().localToWorldMatrix();
        for (const KorvEngine::Vertex& corner : crowd->GetComponent<KorvEngine::MeshFilter>()->sharedMesh()->vertices()) {
            const glm::vec3 at = glm::vec3(toWorld * glm::vec4(corner.position, 1.0f));
            EXPECT_TRUE(std::abs(at.x) > pitch.halfWidth || at.z > pitch.goalZ + pitch.endBehindGoal) << at.x << " " << at.z;
        }
    }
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
