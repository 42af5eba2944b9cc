#include "scene/PitchTemplates.h"

#include "art/CrowdTexture.h"
#include "art/BlockLetters.h"
#include "art/MeshMerger.h"
#include "art/Primitives.h"
#include "art/WorldTextures.h"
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
#include "platform/render/MeshFilter.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SpawnPool.h"
#include "scene/SceneParts.h"
#include "scene/SceneValues.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>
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
// The painted lines lie this far above the grass.
constexpr float kLineLift = 0.005f;
// The rail along the boards' top is this much thicker than the boards.
constexpr float kRailWidening = 1.6f;
// The side stands' open end stands this far ahead of the start (they keep that distance ahead of
// the player).
constexpr float kStadiumAhead = 230.0f;
// The boards behind the goal repeat their picture every this many units.
constexpr float kBoardPictureLength = 20.0f;
// The item tokens: the disc's radius and thickness, and the trigger's reach around it.
constexpr float kTokenRadius = 0.45f;
constexpr float kTokenThickness = 0.12f;
constexpr float kItemTriggerRadius = 0.8f;

// Each item's token colour and the lighter colour of its face, in the items' order.
constexpr std::array<Color, 3> kTokenColors = {Color{0.98f, 0.78f, 0.12f, 1.0f}, Color{0.95f, 0.35f, 0.08f, 1.0f},
                                               Color{0.15f, 0.55f, 0.95f, 1.0f}};
constexpr std::array<Color, 3> kFaceColors = {Color{1.0f, 0.95f, 0.6f, 1.0f}, Color{1.0f, 0.8f, 0.3f, 1.0f},
                                              Color{0.75f, 0.9f, 1.0f, 1.0f}};

// The crowd panels in front of each tier's riser: how far in front, and how thin.
constexpr float kCrowdInFront = 0.04f;
constexpr float kCrowdThickness = 0.02f;
// The roof's thickness and its pillars' width.
constexpr float kRoofThickness = 0.5f;
constexpr float kPillarWidth = 0.4f;
// A floodlight's lamp panel is this thick, its mast this far behind its stand.
constexpr float kLampDepth = 0.6f;
constexpr float kMastBehind = 1.5f;

glm::vec4 Tint(const Color& color) { return {color.r, color.g, color.b, color.a}; }

MaterialPtr Paint(const char* name, const Color& color) { return std::make_shared<KorvEngine::Material>(name, color); }

MaterialPtr Textured(const char* name, const std::shared_ptr<KorvEngine::Texture>& texture) {
    MaterialPtr paint = Paint(name, Color::White());
    paint->SetMainTexture(texture);
    return paint;
}

GameObject& Look(GameObject& parent, const char* name, KorvEngine::Mesh mesh, const MaterialPtr& material) {
    GameObject& part = parent.scene().CreateObject(name, &parent);
    SceneParts::Show(part, std::make_shared<KorvEngine::Mesh>(std::move(mesh)), material);
    return part;
}

// Where a piece takes one flat colour from a corner of a shared picture.
KorvArt::UvPlacement Spot(glm::vec2 uv) { return {uv, glm::vec2(0.0f)}; }

// What one road segment is made of, shared by every instance: the floor's collider size and the
// grass with its lines as one mesh.
struct RoadParts {
    float length = 0.0f;
    float halfWidth = 0.0f;
    MeshPtr look;
    MaterialPtr grass;
};

// The grass of one segment with its lines: the grass samples the stripes of the picture, each
// line the picture's line colour; a whole number of stripe pairs, so segments join unseen.
KorvEngine::Mesh RoadMesh(const PitchValues& pitch, float length, const KorvArt::WorldLook& look) {
    const float width = 2.0f * (pitch.halfWidth + kFloorThickness);
    const float pairs = std::max(1.0f, std::round(length / (2.0f * look.stripeLength)));
    KorvArt::MeshMerger merger;
    const KorvEngine::Mesh plane = KorvArt::Primitives::Plane(1.0f, 1.0f, 1);
    const auto flat = [&](float x, float y, float sizeX, const KorvArt::UvPlacement& uv) {
        merger.Add(plane, glm::scale(glm::translate(glm::mat4(1.0f), {x, y, -length * 0.5f}), {sizeX, 1.0f, length}),
                   glm::vec4(1.0f), uv);
    };
    flat(0.0f, 0.0f, width, {glm::vec2(0.0f), {KorvArt::WorldTextures::kGrassSpanU, pairs}});
    const KorvArt::UvPlacement line = Spot({0.5f * (1.0f + KorvArt::WorldTextures::kLineSpanU), 0.5f});
    const KorvArt::UvPlacement laneLine =
        Spot({0.5f * (KorvArt::WorldTextures::kLaneSpanU + KorvArt::WorldTextures::kLaneEndU), 0.5f});
    for (int32_t lane = KorvDefine::MIN_LANE - 1; lane <= KorvDefine::MAX_LANE; ++lane) {
        flat(KorvDefine::LaneX(lane) + KorvDefine::LANE_WIDTH * 0.5f, kLineLift, look.lineWidth, laneLine);
    }
    for (const float side : {-1.0f, 1.0f}) flat(side * pitch.halfWidth, kLineLift, look.lineWidth, line);
    return merger.Build();
}

GameObject& BuildRoad(KorvEngine::Scene& scene, const RoadParts& parts) {
    GameObject& road = scene.CreateObject("Road");
    const float midZ = -parts.length * 0.5f;
    GameObject& floor = SceneParts::Child(road, "PitchFloor", {0.0f, -kFloorThickness * 0.5f, midZ}, kGroundLayer);
    floor.AddComponent<KorvEngine::BoxCollider>().SetSize(
        {2.0f * (parts.halfWidth + kFloorThickness), kFloorThickness, parts.length});
    GameObject& look = scene.CreateObject("RoadLook", &road);
    SceneParts::Show(look, parts.look, parts.grass);
    return road;
}

// What one fence segment is made of, shared by every instance: both sides' boards and rails as
// one mesh over the boards' picture.
struct FenceParts {
    MeshPtr look;
    MaterialPtr boards;
};

KorvEngine::Mesh FenceMesh(const PitchValues& pitch, float length, const KorvArt::WorldLook& look) {
    KorvArt::MeshMerger merger;
    const float x = pitch.halfWidth + look.boardOffset;
    const float midZ = -length * 0.5f;
    // A whole number of board pictures along the segment, so segments join unseen.
    const float repeats = std::max(1.0f, std::round(length / kBoardPictureLength));
    const KorvArt::UvPlacement face{glm::vec2(0.0f), {repeats, KorvArt::WorldTextures::kBoardSpanV}};
    const KorvArt::UvPlacement rail = Spot({0.5f, 0.5f * (1.0f + KorvArt::WorldTextures::kRailSpanV)});
    for (const float side : {-1.0f, 1.0f}) {
        merger.AddBox({side * x, look.boardHeight * 0.5f, midZ}, {look.boardThickness, look.boardHeight, length},
                      glm::vec4(1.0f), face);
        merger.AddBox({side * x, look.boardHeight + look.railHeight * 0.5f, midZ},
                      {look.boardThickness * kRailWidening, look.railHeight, length}, glm::vec4(1.0f), rail);
    }
    return merger.Build();
}

GameObject& BuildFence(KorvEngine::Scene& scene, const FenceParts& parts) {
    GameObject& fence = scene.CreateObject("Fence");
    SceneParts::Show(scene.CreateObject("Boards", &fence), parts.look, parts.boards);
    return fence;
}

// The pieces of a group of stands, gathered by the material they share.
struct StandPieces {
    KorvArt::MeshMerger structure;  // tiers, roofs, pillars, masts: lit, each piece its own colour
    KorvArt::MeshMerger crowd;      // the crowd picture on each tier's riser
    KorvArt::MeshMerger lamps;      // the floodlights' glowing faces
};

// The stands' sizes from the look and the pitch.
struct StandShape {
    int tiers = 4;
    float depth = 4.0f;
    float rise = 3.0f;
    float front = 0.0f;  // x of the side stands' face nearest the pitch
    float top() const { return rise * static_cast<float>(tiers); }
    float outer() const { return front + depth * static_cast<float>(tiers); }
};

StandShape ShapeOf(const PitchValues& pitch, const KorvArt::WorldLook& look) {
    return {look.tiers, look.tierDepth, look.tierRise, pitch.halfWidth + kFloorThickness + 1.0f};
}

const Color& TierColor(const KorvArt::WorldLook& look, int tier) {
    return look.standColors[static_cast<size_t>(tier) % look.standColors.size()];
}

// A flat piece facing up with its middle here, this wide (x) and deep (z): a tier's tread, the
// ground before a stand. A tier is drawn as its tread and its riser of spectators only: the rest of
// a solid tier is never seen from the pitch, and drawing it behind the crowd would cost the
// pixels twice.
void AddTread(KorvArt::MeshMerger& merger, const glm::vec3& middle, glm::vec2 size, const Color& color) {
    static const KorvEngine::Mesh unit = KorvArt::Primitives::Plane(1.0f, 1.0f, 1);
    merger.Add(unit, glm::scale(glm::translate(glm::mat4(1.0f), middle), {size.x, 1.0f, size.y}), Tint(color));
}

// A floodlight mast at its foot, its lamp panel turned to face the point `facing` on the pitch.
void AddFloodlight(StandPieces& pieces, const KorvArt::WorldLook& look, const glm::vec3& foot, const glm::vec3& facing) {
    const float height = look.floodlightHeight;
    const glm::vec3 panel{look.lampWidth, look.lampHeight, kLampDepth};
    pieces.structure.AddBox(foot + glm::vec3(0.0f, height * 0.5f, 0.0f), {look.mastWidth, height, look.mastWidth},
                            Tint(look.steelColor));
    const glm::vec3 head = foot + glm::vec3(0.0f, height + panel.y * 0.5f, 0.0f);
    const glm::vec3 towards = facing - head;
    const float yaw = glm::degrees(std::atan2(towards.x, towards.z));
    glm::mat4 placement = glm::translate(glm::mat4(1.0f), head);
    placement = glm::rotate(placement, glm::radians(yaw), {0.0f, 1.0f, 0.0f});
    placement = glm::rotate(placement, glm::radians(look.lampTilt), {1.0f, 0.0f, 0.0f});
    static const KorvEngine::Mesh unit = KorvArt::Primitives::Box(glm::vec3(1.0f));
    pieces.structure.Add(unit, glm::scale(placement, panel), Tint(look.steelColor));
    // The glowing face just in front of the panel, on the side facing the pitch.
    const glm::mat4 face = glm::translate(placement, {0.0f, 0.0f, panel.z * 0.5f + 0.02f});
    pieces.lamps.Add(unit, glm::scale(face, {panel.x * 0.92f, panel.y * 0.9f, 0.02f}));
}

// The two long stands beside the pitch (x on both sides), reaching look.sideStandLength back from z 0:
// tiers with the crowd on their risers, a roof on pillars, floodlights behind.
void AddSideStands(StandPieces& pieces, const StandShape& shape, const KorvArt::WorldLook& look) {
    const float midZ = -look.sideStandLength * 0.5f;
    const KorvArt::UvPlacement crowdUv{glm::vec2(0.0f), {look.sideStandLength / look.crowdPictureWidth, 1.0f}};
    for (const float side : {-1.0f, 1.0f}) {
        AddTread(pieces.structure, {side * (shape.front - 0.5f), 0.0f, midZ}, {1.2f, look.sideStandLength},
                 look.apronColor);
        for (int tier = 0; tier < shape.tiers; ++tier) {
            const float height = shape.rise * static_cast<float>(tier + 1);
            const float x = shape.front + shape.depth * (static_cast<float>(tier) + 0.5f);
            AddTread(pieces.structure, {side * x, height, midZ}, {shape.depth, look.sideStandLength},
                     TierColor(look, tier));
            const float crowdX = x - shape.depth * 0.5f - kCrowdInFront;
            pieces.crowd.AddBox({side * crowdX, height - shape.rise * 0.5f, midZ},
                                {kCrowdThickness, shape.rise, look.sideStandLength}, glm::vec4(1.0f), crowdUv);
        }
        const float roofY = shape.top() + look.roofLift;
        const float roofInner = shape.front + shape.depth - look.roofOverhang;
        const float roofWidth = shape.outer() - roofInner;
        pieces.structure.AddBox({side * (roofInner + roofWidth * 0.5f), roofY, midZ},
                                {roofWidth, kRoofThickness, look.sideStandLength}, Tint(look.roofColor));
        for (float z = -look.sideStandLength; z <= 0.0f; z += look.pillarSpacing) {
            pieces.structure.AddBox({side * (shape.outer() - kPillarWidth), roofY * 0.5f, z},
                                    {kPillarWidth, roofY, kPillarWidth}, Tint(look.steelColor));
        }
        for (float z = -look.floodlightSpacing * 0.5f; z > -look.sideStandLength; z -= look.floodlightSpacing) {
            AddFloodlight(pieces, look, {side * (shape.outer() + kMastBehind), 0.0f, z}, {0.0f, 0.0f, z});
        }
    }
}

// The stand across the far end, its front at z 0 of its object, wide enough to close the side
// stands' ends, with floodlights at its corners.
void AddFarStand(StandPieces& pieces, const StandShape& shape, const KorvArt::WorldLook& look) {
    const float width = 2.0f * shape.outer();
    const KorvArt::UvPlacement crowdUv{glm::vec2(0.0f), {width / look.crowdPictureWidth, 1.0f}};
    AddTread(pieces.structure, {0.0f, 0.0f, -look.farStandGap * 0.5f}, {width, look.farStandGap + 1.0f},
             look.apronColor);
    for (int tier = 0; tier < shape.tiers; ++tier) {
        const float height = shape.rise * static_cast<float>(tier + 1);
        const float z = shape.depth * (static_cast<float>(tier) + 0.5f);
        AddTread(pieces.structure, {0.0f, height, z}, {width, shape.depth}, TierColor(look, tier));
        pieces.crowd.AddBox({0.0f, height - shape.rise * 0.5f, z - shape.depth * 0.5f - kCrowdInFront},
                            {width, shape.rise, kCrowdThickness}, glm::vec4(1.0f), crowdUv);
    }
    const float depth = shape.depth * static_cast<float>(shape.tiers);
    const float roofY = shape.top() + look.roofLift;
    pieces.structure.AddBox({0.0f, roofY, depth * 0.5f + look.roofOverhang * 0.5f}, {width, kRoofThickness, depth},
                            Tint(look.roofColor));
    for (const float side : {-1.0f, 1.0f}) {
        pieces.structure.AddBox({side * (shape.outer() - kPillarWidth), roofY * 0.5f, depth - kPillarWidth},
                                {kPillarWidth, roofY, kPillarWidth}, Tint(look.steelColor));
        AddFloodlight(pieces, look, {side * (shape.outer() + kMastBehind), 0.0f, depth}, {0.0f, 0.0f, -depth * 3.0f});
    }
}

// Shows a group of stands on its object in three draws: the structure, the crowd (stepped to and
// fro by the object's AnimTexStadium) and the lamps.
void ShowStands(GameObject& stands, StandPieces& pieces, const std::shared_ptr<KorvEngine::Texture>& crowd,
                const std::shared_ptr<KorvEngine::Texture>& lamps) {
    Look(stands, "Structure", pieces.structure.Build(), Paint("Stand", Color::White()));
    const MaterialPtr crowdPaint = Textured("Crowd", crowd);
    Look(stands, "Crowd", pieces.crowd.Build(), crowdPaint);
    stands.AddComponent<AnimTexStadium>().TextureAnim = crowdPaint;
    const MaterialPtr lampPaint = Textured("FloodlightLamps", lamps);
    lampPaint->SetLit(false);
    Look(stands, "Floodlights", pieces.lamps.Build(), lampPaint);
}

struct StadiumPictures {
    std::shared_ptr<KorvEngine::Texture> crowd;
    std::shared_ptr<KorvEngine::Texture> lamps;
    MaterialPtr boards;
};

// A row of advertising boards across the far end, in front of the far stand (its object's z 0),
// the boards' picture repeated every kBoardPictureLength.
void AddBoardsBehindGoal(GameObject& stand, const StandShape& shape, const KorvArt::WorldLook& look,
                         const MaterialPtr& boards) {
    const float width = 2.0f * shape.outer();
    const float z = -look.farStandGap * 0.5f;
    KorvArt::MeshMerger merger;
    merger.AddBox({0.0f, look.boardHeight * 0.5f, z}, {width, look.boardHeight, look.boardThickness}, glm::vec4(1.0f),
                  {glm::vec2(0.0f), {width / kBoardPictureLength, KorvArt::WorldTextures::kBoardSpanV}});
    merger.AddBox({0.0f, look.boardHeight + look.railHeight * 0.5f, z},
                  {width, look.railHeight, look.boardThickness * kRailWidening}, glm::vec4(1.0f),
                  Spot({0.5f, 0.5f * (1.0f + KorvArt::WorldTextures::kRailSpanV)}));
    Look(stand, "Boards", merger.Build(), boards);
}

// The side stands, kept alongside the player by the map.
GameObject& BuildStadium(KorvEngine::Scene& scene, const PitchValues& pitch, const KorvArt::WorldLook& look,
                         const StadiumPictures& pictures) {
    GameObject& stadium = scene.CreateObject("Stadium");
    stadium.transform().SetPosition({0.0f, 0.0f, kStadiumAhead});
    StandPieces pieces;
    AddSideStands(pieces, ShapeOf(pitch, look), look);
    ShowStands(stadium, pieces, pictures.crowd, pictures.lamps);
    return stadium;
}

// The far stand, standing still behind the goal, where the footballer shoots towards it.
GameObject& BuildFarStand(KorvEngine::Scene& scene, const PitchValues& pitch, const KorvArt::WorldLook& look,
                          const StadiumPictures& pictures) {
    GameObject& stand = scene.CreateObject("StandFar");
    stand.transform().SetPosition({0.0f, 0.0f, pitch.goalZ + pitch.endBehindGoal + look.farStandGap});
    StandPieces pieces;
    AddFarStand(pieces, ShapeOf(pitch, look), look);
    ShowStands(stand, pieces, pictures.crowd, pictures.lamps);
    AddBoardsBehindGoal(stand, ShapeOf(pitch, look), look, pictures.boards);
    return stand;
}

// The advertising boards' material, shared by the fence and the boards behind the goal.
MaterialPtr BoardsPaint(const KorvArt::WorldLook& look) {
    return Textured("FenceBoards", KorvArt::WorldTextures::Boards(look, KorvArt::BlockLetters::Load()));
}

KorvEngine::Template FenceTemplate(const PitchValues& pitch, float length, const KorvArt::WorldLook& look,
                                   const MaterialPtr& boards) {
    auto parts = std::make_shared<FenceParts>();
    parts->look = std::make_shared<KorvEngine::Mesh>(FenceMesh(pitch, length, look));
    parts->boards = boards;
    return KorvEngine::Template("Fence", [parts](KorvEngine::Scene& scene) -> GameObject& { return BuildFence(scene, *parts); });
}

// The sun, the sky and the haze of the match.
void SetSkyAndFog(KorvEngine::Scene& scene, const KorvArt::WorldLook& look) {
    auto& settings = scene.GetService<KorvEngine::RenderSettings>();
    settings.SetSkyColors(look.skyTop, look.skyBottom);
    settings.SetFogEnabled(true);
    settings.SetFogColor(look.fogColor);
    settings.SetFogRange(look.fogStart, look.fogEnd);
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

KorvEngine::Template RoadSegmentTemplate(const PitchValues& pitch, float length, const KorvArt::WorldLook& look) {
    auto parts = std::make_shared<RoadParts>();
    parts->length = length;
    parts->halfWidth = pitch.halfWidth;
    parts->look = std::make_shared<KorvEngine::Mesh>(RoadMesh(pitch, length, look));
    parts->grass = Textured("Grass", KorvArt::WorldTextures::Grass(look));
    return KorvEngine::Template("Road", [parts](KorvEngine::Scene& scene) -> GameObject& { return BuildRoad(scene, *parts); });
}

KorvEngine::Template FenceSegmentTemplate(const PitchValues& pitch, float length, const KorvArt::WorldLook& look) {
    return FenceTemplate(pitch, length, look, BoardsPaint(look));
}

void AssembleMap(KorvEngine::Scene& scene, const SceneValues& values, MapController& map, GameObject& player) {
    values.ApplyTo(map);
    const KorvArt::WorldLook& look = KorvArt::WorldLook::Shared();
    map.spawnPool = &map.gameObject().AddComponent<KorvEngine::SpawnPool>();
    map.poolItems.clear();
    if (map.Lenght.size() > MapController::kRoad) {
        map.poolItems.push_back(RoadSegmentTemplate(map.pitch, map.Lenght[MapController::kRoad], look));
    }
    const MaterialPtr boards = BoardsPaint(look);
    if (map.Lenght.size() > MapController::kFence) {
        map.poolItems.push_back(FenceTemplate(map.pitch, map.Lenght[MapController::kFence], look, boards));
    }
    const StadiumPictures pictures{KorvArt::CrowdTexture::Paint(KorvArt::CrowdTexture::LoadLook(), KorvArt::CrowdLayout{}),
                                   KorvArt::WorldTextures::Lamps(look), boards};
    map.staticStadium = &BuildStadium(scene, map.pitch, look, pictures);
    BuildFarStand(scene, map.pitch, look, pictures);
    SetSkyAndFog(scene, look);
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
