#include "scene/PitchAssembly.h"

#include "art/Primitives.h"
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
// The painted lines: width, and how far they stand above the grass.
constexpr float kLineWidth = 0.12f;
constexpr float kLineHeight = 0.01f;
// The lines across the pitch lie just over the road's own lines.
constexpr float kLineLift = 0.002f;
constexpr Color kLineColor{0.94f, 0.96f, 0.94f, 1.0f};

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

// The two lines across the pitch that stay where they are: the kick line and the goal line (the
// lane lines and the side lines come with the road segments).
void AddMarkings(GameObject& pitch, const Field& field, const PitchValues& values) {
    const auto paint = std::make_shared<KorvEngine::Material>("PitchLine", kLineColor);
    const auto across =
        std::make_shared<KorvEngine::Mesh>(KorvArt::Primitives::Box({2.0f * field.halfWidth, kLineHeight, kLineWidth}));
    const float y = kLineHeight * 0.5f + kLineLift;
    for (const auto& [name, z] : {std::pair{"KickLineMark", values.kickLineZ}, std::pair{"GoalLine", field.goalZ}}) {
        GameObject& line = pitch.scene().CreateObject(name, &pitch);
        line.transform().SetLocalPosition({0.0f, y, z});
        SceneParts::Show(line, across, paint);
    }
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
    AddMarkings(root, field, pitch);
    AddOuterWalls(root, field);
    AddGoalWalls(root, field);
    AddKickLine(root, field, pitch);
}

}  // namespace KorvProject
