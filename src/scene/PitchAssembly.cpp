#include "scene/PitchAssembly.h"

#include "art/MeshMerger.h"
#include "art/Primitives.h"
#include "art/WorldLook.h"
#include "core/KorvDefine.h"
#include "opponents/GoalValues.h"
#include "pitch/PitchValues.h"
#include "platform/core/Color.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "scene/GameScene.h"
#include "scene/SceneParts.h"
#include "scene/SceneValues.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>

namespace KorvProject {
namespace {

using KorvEngine::Color;
using KorvEngine::GameObject;

constexpr const char* kEnrollLayer = "Enroll";
constexpr const char* kKicklineLayer = "Kickline";

constexpr std::array kMeetingLayers{
    // What the footballer's forward sensor reads.
    LayerPair{"Player", "Enemy"},
    LayerPair{"Player", "Water"},
    LayerPair{"Player", "Referee"},
    LayerPair{"Player", "Kickline"},
    // What the ball's body meets.
    LayerPair{"Ball", "Ground"},
    LayerPair{"Ball", "Enroll"},
    LayerPair{"Ball", "GoalKeeper"},
    LayerPair{"Ball", "OutsideGoal"},
    // The bonus items are collected by the kicked ball only.
    LayerPair{"Ball", "Item"},
};

// The walls and the floor are this thick, all of it outside the field of play: the fastest ball
// moves far less than this in one physics step, so it can never pass through one unseen.
constexpr float kThickness = 4.0f;
// The least room left between the goal and the walls above and behind it.
constexpr float kGoalClearance = 1.0f;
// The painted lines stand this far above the grass.
constexpr float kLineHeight = 0.01f;
// The lines across the pitch lie just over the road's own lines.
constexpr float kLineLift = 0.002f;
// How far past the wall behind the goal the plain grass over the road's lanes reaches (under the
// far stand).
constexpr float kBehindGoalGrass = 12.0f;

// The field of the attack in world units, from the scene values.
struct Field {
    float halfWidth = 0.0f;    // x of the side lines
    float top = 0.0f;          // height of the walls and the lid
    float startZ = 0.0f;       // where the floor begins, behind the start
    float endZ = 0.0f;         // where the pitch ends, behind the goal
    float goalZ = 0.0f;        // the goal line
    float goalHalfWidth = 0.0f;  // x of the outer faces of the posts
    float frameTop = 0.0f;     // the top of the crossbar
};

// A box between two corners, min and max on every axis.
struct Span {
    glm::vec3 min;
    glm::vec3 max;
    glm::vec3 Centre() const { return (min + max) * 0.5f; }
    glm::vec3 Size() const { return max - min; }
    bool IsEmpty() const { return min.x >= max.x || min.y >= max.y || min.z >= max.z; }
};

float WallTop(const PitchValues& pitch, float frameTop) {
    const float least = frameTop + kGoalClearance;
    if (pitch.boundaryHeight >= least) return pitch.boundaryHeight;
    KorvEngine::Log::Warning("Pitch.boundaryHeight {} is not above the goal's crossbar; the walls reach {} instead",
                             pitch.boundaryHeight, least);
    return least;
}

float PitchEnd(const PitchValues& pitch, const GoalValues& goal) {
    const float least = goal.netDepth + goal.postRadius;
    if (pitch.endBehindGoal >= least) return pitch.goalZ + pitch.endBehindGoal;
    KorvEngine::Log::Warning("Pitch.endBehindGoal {} is inside the net; the pitch ends {} behind the goal line instead",
                             pitch.endBehindGoal, least);
    return pitch.goalZ + least;
}

Field MeasureField(const PitchValues& pitch, const GoalValues& goal) {
    Field field;
    field.halfWidth = pitch.halfWidth;
    field.frameTop = goal.mouthHeight + 2.0f * goal.postRadius;
    field.top = WallTop(pitch, field.frameTop);
    field.startZ = -pitch.floorBehindStart;
    field.goalZ = pitch.goalZ;
    field.endZ = PitchEnd(pitch, goal);
    // The goal stands on x = 0; its crossbar reaches the outer faces of the posts.
    field.goalHalfWidth = goal.mouthWidth * 0.5f + 2.0f * goal.postRadius;
    return field;
}

GameObject& SolidBox(GameObject& parent, const char* name, const char* layer, const Span& span) {
    GameObject& box = SceneParts::Child(parent, name, span.Centre(), layer);
    box.AddComponent<KorvEngine::BoxCollider>().SetSize(span.Size());
    return box;
}

// A wall of the Enroll layer; a wall with no room left (a goal as wide as the pitch) is left out.
void AddWall(GameObject& pitch, const char* name, const Span& span) {
    if (span.IsEmpty()) return;
    SolidBox(pitch, name, kEnrollLayer, span);
}

// The sides of the pitch, the wall behind the start and the lid: a closed box around the field.
void AddOuterWalls(GameObject& pitch, const Field& field) {
    const float outer = field.halfWidth + kThickness;
    const float back = field.startZ - kThickness;
    const float front = field.endZ + kThickness;
    AddWall(pitch, "SideLineLeft", {{-outer, -kThickness, back}, {-field.halfWidth, field.top + kThickness, front}});
    AddWall(pitch, "SideLineRight", {{field.halfWidth, -kThickness, back}, {outer, field.top + kThickness, front}});
    AddWall(pitch, "BehindStart", {{-field.halfWidth, 0.0f, back}, {field.halfWidth, field.top, field.startZ}});
    AddWall(pitch, "Lid", {{-outer, field.top, back}, {outer, field.top + kThickness, front}});
}

// Behind the goal line everything is out of play but the goal itself: the ground beside the
// posts up to the top, the ceiling from the crossbar up, and the wall behind the goal.
void AddGoalWalls(GameObject& pitch, const Field& field) {
    AddWall(pitch, "BesideGoalLeft",
            {{-field.halfWidth, 0.0f, field.goalZ}, {-field.goalHalfWidth, field.top, field.endZ}});
    AddWall(pitch, "BesideGoalRight",
            {{field.goalHalfWidth, 0.0f, field.goalZ}, {field.halfWidth, field.top, field.endZ}});
    AddWall(pitch, "OverGoal",
            {{-field.goalHalfWidth, field.frameTop, field.goalZ}, {field.goalHalfWidth, field.top, field.endZ}});
    AddWall(pitch, "BehindGoal",
            {{-field.halfWidth, 0.0f, field.endZ}, {field.halfWidth, field.top, field.endZ + kThickness}});
}

void AddKickLine(GameObject& pitch, const Field& field, const PitchValues& values) {
    GameObject& line = pitch.scene().CreateObject("KickLine", &pitch);
    line.transform().SetLocalPosition({0.0f, 0.0f, values.kickLineZ});
    line.SetLayer(std::string_view(kKicklineLayer));
    auto& trigger = line.AddComponent<KorvEngine::BoxCollider>();
    trigger.SetSize({2.0f * field.halfWidth, field.top, values.kickLineDepth});
    trigger.SetCenter({0.0f, field.top * 0.5f, values.kickLineDepth * 0.5f});
    trigger.SetTrigger(true);
}

// A flat painted strip between two corners on the grass, at this lift, in this colour.
void AddStrip(KorvArt::MeshMerger& paint, glm::vec2 from, glm::vec2 to, float lift, const KorvEngine::Color& colour) {
    static const KorvEngine::Mesh unit = KorvArt::Primitives::Plane(1.0f, 1.0f, 1);
    const glm::vec2 centre = (from + to) * 0.5f;
    const glm::vec2 size = to - from;
    paint.Add(unit, glm::scale(glm::translate(glm::mat4(1.0f), {centre.x, lift, centre.y}), {size.x, 1.0f, size.y}),
              {colour.r, colour.g, colour.b, 1.0f});
}

// A box drawn in lines in front of the goal line: its two sides and its front.
void AddBoxLines(KorvArt::MeshMerger& paint, float goalZ, float depth, float halfWidth, float lift,
                 const KorvArt::WorldLook& look) {
    const float half = look.lineWidth * 0.5f;
    const KorvEngine::Color& colour = look.lineColor;
    AddStrip(paint, {-halfWidth - half, goalZ - depth - half}, {halfWidth + half, goalZ - depth + half}, lift, colour);
    for (const float side : {-1.0f, 1.0f}) {
        AddStrip(paint, {side * halfWidth - half, goalZ - depth}, {side * halfWidth + half, goalZ}, lift, colour);
    }
}

// What stays painted where it is (the lane lines and the side lines come with the road segments):
// the kick line and the goal line across the pitch, the goal area and the penalty area with its
// spot, and behind the goal line plain grass over the road's lanes. One mesh.
void AddMarkings(GameObject& pitch, const Field& field, const PitchValues& values, const KorvArt::WorldLook& look) {
    KorvArt::MeshMerger paint;
    const float half = look.lineWidth * 0.5f;
    const float lift = kLineHeight * 0.5f + kLineLift;
    const float w = field.halfWidth;
    AddStrip(paint, {-w - kThickness, field.goalZ + half}, {w + kThickness, field.endZ + kBehindGoalGrass}, lift * 0.8f,
             look.grassDark);
    for (const float z : {values.kickLineZ, field.goalZ}) AddStrip(paint, {-w, z - half}, {w, z + half}, lift, look.lineColor);
    AddBoxLines(paint, field.goalZ, look.goalAreaDepth, std::min(look.goalAreaHalfWidth, w), lift, look);
    AddBoxLines(paint, field.goalZ, look.penaltyAreaDepth, std::min(look.penaltyAreaHalfWidth, w), lift, look);
    const float spotZ = field.goalZ - look.penaltySpot;
    AddStrip(paint, {-look.spotRadius, spotZ - look.spotRadius}, {look.spotRadius, spotZ + look.spotRadius}, lift,
             look.lineColor);
    GameObject& markings = pitch.scene().CreateObject("Markings", &pitch);
    SceneParts::Show(markings, std::make_shared<KorvEngine::Mesh>(paint.Build()),
                     std::make_shared<KorvEngine::Material>("PitchLine", Color::White()));
}

}  // namespace

std::span<const LayerPair> MeetingLayers() { return kMeetingLayers; }

void SetLayerMatrix(KorvEngine::Physics& physics) {
    const auto meets = [](std::string_view a, std::string_view b) {
        return std::any_of(kMeetingLayers.begin(), kMeetingLayers.end(), [&](const LayerPair& pair) {
            return (pair.first == a && pair.second == b) || (pair.first == b && pair.second == a);
        });
    };
    const std::span<const char* const> layers = GameScene::kLayers;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        for (std::size_t j = i; j < layers.size(); ++j) {
            physics.IgnoreLayerCollision(layers[i], layers[j], !meets(layers[i], layers[j]));
        }
    }
}

void AssemblePitch(KorvEngine::Scene& scene, const SceneValues& values, const PitchValues& pitch) {
    GoalValues goal;
    values.ApplyTo(goal);
    const Field field = MeasureField(pitch, goal);
    SetLayerMatrix(scene.GetService<KorvEngine::Physics>());
    GameObject& root = scene.CreateObject("Pitch");
    AddMarkings(root, field, pitch, KorvArt::WorldLook::Shared());
    AddOuterWalls(root, field);
    AddGoalWalls(root, field);
    AddKickLine(root, field, pitch);
}

}  // namespace KorvProject
