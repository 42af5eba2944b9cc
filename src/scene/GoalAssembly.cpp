#include "scene/GoalAssembly.h"

#include "art/Primitives.h"
#include "opponents/GoalController.h"
#include "opponents/GoalValues.h"
#include "opponents/GoalkeeperController.h"
#include "opponents/TeamBController.h"
#include "pitch/PitchValues.h"
#include "platform/animation/Animation.h"
#include "platform/core/Color.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "scene/CharacterBuilder.h"
#include "scene/SceneParts.h"
#include "scene/SceneValues.h"

#include <memory>
#include <string>

namespace KorvProject {
namespace {

using KorvEngine::Color;
using KorvEngine::GameObject;

constexpr const char* kOutsideGoalLayer = "OutsideGoal";
constexpr const char* kGoalKeeperLayer = "GoalKeeper";
constexpr Color kFrameColor{0.96f, 0.96f, 0.96f, 1.0f};
constexpr Color kNetColor{0.86f, 0.88f, 0.9f, 0.45f};
// The kick surface and the detection zone are thin: only their faces count.
constexpr float kSurfaceThickness = 0.1f;
constexpr float kNetThickness = 0.05f;
// How much wider and higher than the mouth the detection zone is, so that a bent shot at a
// corner crosses it too.
constexpr float kDetectMargin = 2.0f;

GameObject& Part(GameObject& goal, const char* name, const glm::vec3& position, const char* layer, const char* tag) {
    GameObject& part = SceneParts::Child(goal, name, position, layer);
    part.SetTag(tag);
    return part;
}

KorvEngine::BoxCollider& Box(GameObject& object, const glm::vec3& size, bool trigger) {
    auto& box = object.AddComponent<KorvEngine::BoxCollider>();
    box.SetSize(size);
    box.SetTrigger(trigger);
    return box;
}

void AddPost(GameObject& goal, const char* name, float x, const GoalValues& shape) {
    const float height = shape.mouthHeight + shape.postRadius;
    GameObject& post = Part(goal, name, {x, height * 0.5f, 0.0f}, kOutsideGoalLayer, "FrameSide");
    Box(post, {2.0f * shape.postRadius, height, 2.0f * shape.postRadius}, false);
    SceneParts::Show(post, KorvArt::Primitives::Cylinder(shape.postRadius, height, 16), "GoalFrame", kFrameColor);
}

void AddCrossbar(GameObject& goal, const GoalValues& shape) {
    const float length = shape.mouthWidth + 4.0f * shape.postRadius;
    GameObject& bar =
        Part(goal, "Crossbar", {0.0f, shape.mouthHeight + shape.postRadius, 0.0f}, kOutsideGoalLayer, "FrameBar");
    Box(bar, {length, 2.0f * shape.postRadius, 2.0f * shape.postRadius}, false);
    GameObject& look = bar.scene().CreateObject("CrossbarLook", &bar);
    look.transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    SceneParts::Show(look, KorvArt::Primitives::Cylinder(shape.postRadius, length, 16), "GoalFrame", kFrameColor);
}

void AddNetPanel(GameObject& goal, const char* name, const char* tag, const glm::vec3& position, const glm::vec3& size) {
    GameObject& panel = Part(goal, name, position, kOutsideGoalLayer, tag);
    Box(panel, size, false);
    SceneParts::Show(panel, KorvArt::Primitives::Box(size), "GoalNet", kNetColor);
}

// The sides, the back and the roof of the net; a ball dropping onto the roof hits the back net.
void AddNet(GameObject& goal, const GoalValues& shape) {
    const float halfWidth = shape.mouthWidth * 0.5f + shape.postRadius;
    const float midHeight = shape.mouthHeight * 0.5f;
    const float midDepth = shape.netDepth * 0.5f;
    AddNetPanel(goal, "NetLeft", "Left", {-halfWidth, midHeight, midDepth}, {kNetThickness, shape.mouthHeight, shape.netDepth});
    AddNetPanel(goal, "NetRight", "Right", {halfWidth, midHeight, midDepth}, {kNetThickness, shape.mouthHeight, shape.netDepth});
    AddNetPanel(goal, "NetCenter", "Center", {0.0f, midHeight, shape.netDepth},
                {2.0f * halfWidth, shape.mouthHeight, kNetThickness});
    AddNetPanel(goal, "NetTop", "Center", {0.0f, shape.mouthHeight, midDepth}, {2.0f * halfWidth, kNetThickness, shape.netDepth});
}

KorvEngine::BoxCollider& AddKickSurface(GameObject& goal, const GoalValues& shape) {
    GameObject& surface = Part(goal, "Goal", {0.0f, shape.mouthHeight * 0.5f, 0.0f}, "Default", "Untagged");
    return Box(surface, {shape.mouthWidth, shape.mouthHeight, kSurfaceThickness}, true);
}

void AddDetectionZone(GameObject& goal, const GoalValues& shape) {
    GameObject& zone =
        Part(goal, "DetectBall", {0.0f, shape.mouthHeight * 0.5f, -shape.detectBallDistance}, "Default", "DetectBall");
    Box(zone, {shape.mouthWidth + 2.0f * kDetectMargin, shape.mouthHeight + kDetectMargin, kSurfaceThickness}, true);
}

GoalkeeperController& AddGoalkeeper(GameObject& goal, const SceneValues& values, const GoalValues& shape) {
    GameObject& keeper = Part(goal, "GoalKeeper", {0.0f, 0.0f, -shape.keeperDistance}, kGoalKeeperLayer, "Untagged");
    // He faces the shooter: his clips' dives to the left of the goal (as the shooter sees it) go
    // to his right, world -x, the way his controller moves him.
    keeper.transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    auto& body = keeper.AddComponent<KorvEngine::CapsuleCollider>();
    body.SetRadius(shape.keeperRadius);
    body.SetHeight(shape.keeperHeight);
    body.SetCenter({0.0f, shape.keeperHeight * 0.5f, 0.0f});
    keeper.AddComponent<KorvEngine::Animation>();
    GoalkeeperController& controller = keeper.AddComponent<GoalkeeperController>();
    values.ApplyTo(controller);
    // His body in his own kit with gloves, on the rig's bones his clips pose.
    CharacterBuilder::Dress(keeper, "Keeper", false);
    CharacterBuilder::AddShadow(keeper, keeper, values);
    return controller;
}

}  // namespace

GoalController& AssembleGoal(KorvEngine::Scene& scene, const SceneValues& values, const PitchValues& pitch,
                             TeamBController& teamB) {
    GoalValues shape;
    values.ApplyTo(shape);
    // The goal stands unrotated on x = 0: the goalkeeper's x values are world x values.
    GameObject& goal = scene.CreateObject("GoalFrame");
    goal.transform().SetPosition({0.0f, 0.0f, pitch.goalZ});
    const float postX = shape.mouthWidth * 0.5f + shape.postRadius;
    AddPost(goal, "PostLeft", -postX, shape);
    AddPost(goal, "PostRight", postX, shape);
    AddCrossbar(goal, shape);
    AddNet(goal, shape);
    goal.AddComponent<KorvEngine::Animation>();
    GoalController& controller = goal.AddComponent<GoalController>();
    controller.kickDetectCollider = &AddKickSurface(goal, shape);
    AddDetectionZone(goal, shape);
    controller.goalKeeperController = &AddGoalkeeper(goal, values, shape);
    teamB.goalController = &controller;
    return controller;
}

}  // namespace KorvProject
