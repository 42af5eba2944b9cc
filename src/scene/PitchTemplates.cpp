#include "scene/PitchTemplates.h"

#include "art/CrowdTexture.h"
#include "art/Primitives.h"
#include "core/KorvDefine.h"
#include "opponents/ItemController.h"
#include "opponents/ItemObjectController.h"
#include "pitch/AnimTexStadium.h"
#include "pitch/MapController.h"
#include "pitch/PitchValues.h"
#include "platform/core/Color.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SpawnPool.h"
#include "scene/SceneParts.h"
#include "scene/SceneValues.h"

#include <array>
#include <memory>
#include <string>

namespace KorvProject {
namespace {

using KorvEngine::Color;
using KorvEngine::GameObject;
using MeshPtr = std::shared_ptr<KorvEngine::Mesh>;
using MaterialPtr = std::shared_ptr<KorvEngine::Material>;

constexpr const char* kGroundLayer = "Ground";
constexpr const char* kItemLayer = "Item";
// The floor is this thick under the grass and reaches this far past the side lines, under the
// out-of-play walls: the fastest ball moves far less than this in one physics step.
constexpr float kFloorThickness = 4.0f;
// The painted lines: width, and how far they stand above the grass.
constexpr float kLineWidth = 0.12f;
constexpr float kLineHeight = 0.01f;
// The boards: how far outside the side lines, how high and how thick; the rail along their top.
constexpr float kBoardOffset = 0.8f;
constexpr float kBoardHeight = 0.9f;
constexpr float kBoardThickness = 0.15f;
constexpr float kRailHeight = 0.12f;
// The backdrop: how far ahead of the start it stands (it keeps that distance ahead of the player).
constexpr float kStadiumAhead = 230.0f;
// The item tokens: the disc's radius and thickness, and the trigger's reach around it.
constexpr float kTokenRadius = 0.45f;
constexpr float kTokenThickness = 0.12f;
constexpr float kItemTriggerRadius = 0.8f;

constexpr Color kGrassColor{0.2f, 0.55f, 0.22f, 1.0f};
constexpr Color kLineColor{0.94f, 0.96f, 0.94f, 1.0f};
constexpr Color kBoardColor{0.12f, 0.25f, 0.62f, 1.0f};
constexpr Color kRailColor{0.95f, 0.95f, 0.95f, 1.0f};
constexpr Color kStandColors[] = {{0.55f, 0.14f, 0.16f, 1.0f}, {0.62f, 0.62f, 0.66f, 1.0f},
                                  {0.45f, 0.12f, 0.14f, 1.0f}, {0.52f, 0.52f, 0.56f, 1.0f}};
constexpr Color kRoofColor{0.25f, 0.25f, 0.28f, 1.0f};
constexpr Color kSkyColor{0.55f, 0.75f, 0.95f, 1.0f};
// Each item's token colour and the lighter colour of its face, in the items' order.
constexpr std::array<Color, 3> kTokenColors = {Color{0.98f, 0.78f, 0.12f, 1.0f}, Color{0.95f, 0.35f, 0.08f, 1.0f},
                                               Color{0.15f, 0.55f, 0.95f, 1.0f}};
constexpr std::array<Color, 3> kFaceColors = {Color{1.0f, 0.95f, 0.6f, 1.0f}, Color{1.0f, 0.8f, 0.3f, 1.0f},
                                              Color{0.75f, 0.9f, 1.0f, 1.0f}};

// The crowd panels in front of each tier's riser: how far in front, how thin, and how many
// units of stand one width of the crowd picture covers.
constexpr float kCrowdInFront = 0.04f;
constexpr float kCrowdThickness = 0.02f;
constexpr float kCrowdPictureWidth = 12.0f;

MeshPtr BoxMesh(const glm::vec3& size) { return std::make_shared<KorvEngine::Mesh>(KorvArt::Primitives::Box(size)); }

MaterialPtr Paint(const char* name, const Color& color) { return std::make_shared<KorvEngine::Material>(name, color); }

GameObject& Part(GameObject& parent, const char* name, const glm::vec3& position, const MeshPtr& mesh,
                 const MaterialPtr& material) {
    GameObject& part = parent.scene().CreateObject(name, &parent);
    part.transform().SetLocalPosition(position);
    SceneParts::Show(part, mesh, material);
    return part;
}

// What one road segment is made of, shared by every instance.
struct RoadParts {
    float length = 0.0f;
    float halfWidth = 0.0f;
    MeshPtr floor;
    MeshPtr line;
    MaterialPtr grass = Paint("Grass", kGrassColor);
    MaterialPtr paint = Paint("PitchLine", kLineColor);
};

GameObject& BuildRoad(KorvEngine::Scene& scene, const RoadParts& parts) {
    GameObject& road = scene.CreateObject("Road");
    const float midZ = -parts.length * 0.5f;
    GameObject& floor = SceneParts::Child(road, "PitchFloor", {0.0f, -kFloorThickness * 0.5f, midZ}, kGroundLayer);
    floor.AddComponent<KorvEngine::BoxCollider>().SetSize(
        {2.0f * (parts.halfWidth + kFloorThickness), kFloorThickness, parts.length});
    SceneParts::Show(floor, parts.floor, parts.grass);
    const float y = kLineHeight * 0.5f;
    for (int32_t lane = KorvDefine::MIN_LANE - 1; lane <= KorvDefine::MAX_LANE; ++lane) {
        Part(road, "LaneLine", {KorvDefine::LaneX(lane) + KorvDefine::LANE_WIDTH * 0.5f, y, midZ}, parts.line, parts.paint);
    }
    Part(road, "SideLine", {-parts.halfWidth, y, midZ}, parts.line, parts.paint);
    Part(road, "SideLine", {parts.halfWidth, y, midZ}, parts.line, parts.paint);
    return road;
}

// What one fence segment is made of, shared by every instance.
struct FenceParts {
    float length = 0.0f;
    float x = 0.0f;
    MeshPtr board;
    MeshPtr rail;
    MaterialPtr boardPaint = Paint("FenceBoard", kBoardColor);
    MaterialPtr railPaint = Paint("FenceRail", kRailColor);
};

GameObject& BuildFence(KorvEngine::Scene& scene, const FenceParts& parts) {
    GameObject& fence = scene.CreateObject("Fence");
    const float midZ = -parts.length * 0.5f;
    for (const float side : {-1.0f, 1.0f}) {
        GameObject& board = Part(fence, side < 0.0f ? "BoardLeft" : "BoardRight",
                                 {side * parts.x, kBoardHeight * 0.5f, midZ}, parts.board, parts.boardPaint);
        Part(board, "Rail", {0.0f, (kBoardHeight + kRailHeight) * 0.5f, 0.0f}, parts.rail, parts.railPaint);
    }
    return fence;
}

// The crowd material of one kind of stand: the crowd picture repeated along a stand this long,
// stepped to and fro by its own AnimTexStadium on the stadium object.
MaterialPtr CrowdPaint(GameObject& stadium, const std::shared_ptr<KorvEngine::Texture>& crowd, const char* name,
                       float length) {
    MaterialPtr paint = Paint(name, Color::White());
    paint->SetMainTexture(crowd);
    paint->SetMainTextureScale({length / kCrowdPictureWidth, 1.0f});
    stadium.AddComponent<AnimTexStadium>().TextureAnim = paint;
    return paint;
}

// Stands rising away from the pitch on both sides and across its far end, each tier's riser
// filled with spectators, a roof over the far stand and a band of sky behind it. The side stands
// are plain and long, so their moving along with the player never shows; the far stand closes
// the view at the same distance.
GameObject& BuildStadium(KorvEngine::Scene& scene, const PitchValues& pitch) {
    GameObject& stadium = scene.CreateObject("Stadium");
    stadium.transform().SetPosition({0.0f, 0.0f, kStadiumAhead});
    constexpr int kTiers = 4;
    constexpr float kTierDepth = 4.0f;
    constexpr float kTierRise = 3.0f;
    constexpr float kSideLength = 280.0f;
    const float sideStart = pitch.halfWidth + kFloorThickness + 1.0f;
    const float farWidth = 2.0f * (sideStart + kTierDepth * kTiers);
    const auto crowd = KorvArt::CrowdTexture::Paint(KorvArt::CrowdTexture::LoadLook(), KorvArt::CrowdLayout{});
    const MaterialPtr sideCrowd = CrowdPaint(stadium, crowd, "CrowdSide", kSideLength);
    const MaterialPtr farCrowd = CrowdPaint(stadium, crowd, "CrowdFar", farWidth);
    const MeshPtr sidePanel = BoxMesh({kCrowdThickness, kTierRise, kSideLength});
    const MeshPtr farPanel = BoxMesh({farWidth, kTierRise, kCrowdThickness});
    for (int tier = 0; tier < kTiers; ++tier) {
        const float height = kTierRise * static_cast<float>(tier + 1);
        const MaterialPtr paint = Paint("Stand", kStandColors[tier]);
        const float x = sideStart + kTierDepth * (static_cast<float>(tier) + 0.5f);
        const MeshPtr side = BoxMesh({kTierDepth, height, kSideLength});
        Part(stadium, "StandLeft", {-x, height * 0.5f, -kSideLength * 0.5f}, side, paint);
        Part(stadium, "StandRight", {x, height * 0.5f, -kSideLength * 0.5f}, side, paint);
        Part(stadium, "StandFar", {0.0f, height * 0.5f, kTierDepth * (static_cast<float>(tier) + 0.5f)},
             BoxMesh({farWidth, height, kTierDepth}), paint);
        const float crowdY = height - kTierRise * 0.5f;
        const float crowdX = x - kTierDepth * 0.5f - kCrowdInFront;
        Part(stadium, "CrowdLeft", {-crowdX, crowdY, -kSideLength * 0.5f}, sidePanel, sideCrowd);
        Part(stadium, "CrowdRight", {crowdX, crowdY, -kSideLength * 0.5f}, sidePanel, sideCrowd);
        Part(stadium, "CrowdFar", {0.0f, crowdY, kTierDepth * static_cast<float>(tier) - kCrowdInFront}, farPanel,
             farCrowd);
    }
    const float top = kTierRise * kTiers;
    Part(stadium, "Roof", {0.0f, top + 2.0f, kTierDepth * kTiers * 0.5f}, BoxMesh({farWidth, 0.6f, kTierDepth * kTiers}),
         Paint("Roof", kRoofColor));
    Part(stadium, "Sky", {0.0f, 40.0f, kTierDepth * kTiers + 4.0f}, BoxMesh({500.0f, 120.0f, 1.0f}), Paint("Sky", kSkyColor));
    return stadium;
}

GameObject& AddItem(GameObject& parent, std::size_t index) {
    GameObject& item = SceneParts::Child(parent, ItemController::kItemNames[index], glm::vec3(0.0f), kItemLayer);
    auto& trigger = item.AddComponent<KorvEngine::SphereCollider>();
    trigger.SetRadius(kItemTriggerRadius);
    trigger.SetTrigger(true);
    // The token stands on edge, its face to the footballer.
    GameObject& token = item.scene().CreateObject("Token", &item);
    token.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    SceneParts::Show(token, KorvArt::Primitives::Cylinder(kTokenRadius, kTokenThickness), "ItemToken", kTokenColors[index]);
    GameObject& face = token.scene().CreateObject("Face", &token);
    SceneParts::Show(face, KorvArt::Primitives::Cylinder(kTokenRadius * 0.55f, kTokenThickness * 1.4f), "ItemFace",
                     kFaceColors[index]);
    return item;
}

}  // namespace

KorvEngine::Template RoadSegmentTemplate(const PitchValues& pitch, float length) {
    auto parts = std::make_shared<RoadParts>();
    parts->length = length;
    parts->halfWidth = pitch.halfWidth;
    parts->floor = BoxMesh({2.0f * (pitch.halfWidth + kFloorThickness), kFloorThickness, length});
    parts->line = BoxMesh({kLineWidth, kLineHeight, length});
    return KorvEngine::Template("Road", [parts](KorvEngine::Scene& scene) -> GameObject& { return BuildRoad(scene, *parts); });
}

KorvEngine::Template FenceSegmentTemplate(const PitchValues& pitch, float length) {
    auto parts = std::make_shared<FenceParts>();
    parts->length = length;
    parts->x = pitch.halfWidth + kBoardOffset;
    parts->board = BoxMesh({kBoardThickness, kBoardHeight, length});
    parts->rail = BoxMesh({kBoardThickness * 1.6f, kRailHeight, length});
    return KorvEngine::Template("Fence", [parts](KorvEngine::Scene& scene) -> GameObject& { return BuildFence(scene, *parts); });
}

void AssembleMap(KorvEngine::Scene& scene, const SceneValues& values, MapController& map, GameObject& player) {
    values.ApplyTo(map);
    map.spawnPool = &map.gameObject().AddComponent<KorvEngine::SpawnPool>();
    map.poolItems.clear();
    if (map.Lenght.size() > MapController::kRoad) {
        map.poolItems.push_back(RoadSegmentTemplate(map.pitch, map.Lenght[MapController::kRoad]));
    }
    if (map.Lenght.size() > MapController::kFence) {
        map.poolItems.push_back(FenceSegmentTemplate(map.pitch, map.Lenght[MapController::kFence]));
    }
    map.staticStadium = &BuildStadium(scene, map.pitch);
    map.player = &player;
}

void AssembleItems(KorvEngine::Scene& /*scene*/, const SceneValues& values, const PitchValues& pitch,
                   ItemController& items) {
    values.ApplyTo(items);
    GameObject& holder = items.gameObject();
    holder.transform().SetPosition({0.0f, pitch.itemHeight, pitch.itemZ});
    items.itemObjectController.clear();
    for (std::size_t i = 0; i < ItemController::kItemNames.size(); ++i) {
        GameObject& object = AddItem(holder, i);
        ItemObjectController& item = object.AddComponent<ItemObjectController>();
        item.itemType = ItemController::kItemTypes[i];
        values.ApplyTo(item, ItemController::kItemNames[i]);
        items.itemObjectController.emplace_back(&item);
        object.SetActive(false);
    }
}

}  // namespace KorvProject
