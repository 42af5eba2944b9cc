#include "scene/GoalAssembly.h"

#include "art/GoalNetMesh.h"
#include "art/MeshMerger.h"
#include "art/Primitives.h"
#include "art/SoftSkin.h"
#include "art/WorldLook.h"
#include "art/WorldTextures.h"
#include "opponents/GoalController.h"
#include "opponents/GoalValues.h"
#include "opponents/GoalkeeperController.h"
#include "opponents/TeamBController.h"
#include "pitch/PitchValues.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationRig.h"
#include "platform/core/Log.h"
#include "platform/core/Color.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Skeleton.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "scene/CharacterBuilder.h"
#include "scene/SceneParts.h"
#include "scene/SceneValues.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace KorvProject {
namespace {

using KorvEngine::Color;
using KorvEngine::GameObject;
using KorvEngine::Ref;

constexpr const char* kOutsideGoalLayer = "OutsideGoal";
constexpr const char* kGoalKeeperLayer = "GoalKeeper";
// The net's bones, the still root first, in the order of the net mesh's bone indices.
constexpr const char* kNetRoot = "Net";
constexpr std::array<const char*, 4> kNetBones{"Net", "NetLeft", "NetCentre", "NetRight"};
// The frame's round bars: how many sides, and how thick the net's supports are next to the posts.
constexpr int kFrameSegments = 12;
constexpr float kSupportShare = 0.35f;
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
}

void AddCrossbar(GameObject& goal, const GoalValues& shape) {
    const float length = shape.mouthWidth + 4.0f * shape.postRadius;
    GameObject& bar =
        Part(goal, "Crossbar", {0.0f, shape.mouthHeight + shape.postRadius, 0.0f}, kOutsideGoalLayer, "FrameBar");
    Box(bar, {length, 2.0f * shape.postRadius, 2.0f * shape.postRadius}, false);
}

// A round bar of the frame from one point to another.
void AddBar(KorvArt::MeshMerger& frame, const glm::vec3& from, const glm::vec3& to, float radius,
            const glm::vec4& tint) {
    static const KorvEngine::Mesh unit = KorvArt::Primitives::Cylinder(1.0f, 1.0f, kFrameSegments);
    const glm::vec3 along = to - from;
    const float length = glm::length(along);
    const glm::vec3 up{0.0f, 1.0f, 0.0f};
    const glm::vec3 direction = along / length;
    glm::mat4 placement = glm::translate(glm::mat4(1.0f), (from + to) * 0.5f);
    const glm::vec3 axis = glm::cross(up, direction);
    if (glm::length(axis) > 1e-5f) {
        placement = glm::rotate(placement, std::acos(std::clamp(glm::dot(up, direction), -1.0f, 1.0f)),
                                glm::normalize(axis));
    } else if (glm::dot(up, direction) < 0.0f) {
        placement = glm::rotate(placement, glm::pi<float>(), {1.0f, 0.0f, 0.0f});
    }
    frame.Add(unit, glm::scale(placement, {radius, length, radius}), tint);
}

// The posts, the crossbar and the light frame holding the net behind them, drawn as one mesh.
void AddFrameLook(GameObject& goal, const GoalValues& shape, const KorvArt::WorldLook& look) {
    const float r = shape.postRadius;
    const float x = shape.mouthWidth * 0.5f + r;
    const float top = shape.mouthHeight + r;
    const float d = shape.netDepth;
    const glm::vec4 paint{look.frameColor.r, look.frameColor.g, look.frameColor.b, 1.0f};
    const glm::vec4 support = paint * glm::vec4(0.8f, 0.8f, 0.82f, 1.0f);
    const float thin = r * kSupportShare;
    KorvArt::MeshMerger frame;
    for (const float side : {-1.0f, 1.0f}) {
        AddBar(frame, {side * x, 0.0f, 0.0f}, {side * x, top + r, 0.0f}, r, paint);
        AddBar(frame, {side * x, thin, 0.0f}, {side * x, thin, d}, thin, support);
        AddBar(frame, {side * x, shape.mouthHeight, 0.0f}, {side * x, shape.mouthHeight, d}, thin, support);
        AddBar(frame, {side * x, 0.0f, d}, {side * x, shape.mouthHeight, d}, thin, support);
    }
    AddBar(frame, {-x - r, top, 0.0f}, {x + r, top, 0.0f}, r, paint);
    AddBar(frame, {-x, thin, d}, {x, thin, d}, thin, support);
    AddBar(frame, {-x, shape.mouthHeight, d}, {x, shape.mouthHeight, d}, thin, support);
    GameObject& object = goal.scene().CreateObject("FrameLook", &goal);
    SceneParts::Show(object, std::make_shared<KorvEngine::Mesh>(frame.Build()),
                     std::make_shared<KorvEngine::Material>("GoalFrame", Color::White()));
}

// The net panels the ball meets: the sides, the back and the roof (a ball dropping onto the
// roof hits the back net). Only felt, not drawn: the net's look follows its bones.
void AddNetPanel(GameObject& goal, const char* name, const char* tag, const glm::vec3& position, const glm::vec3& size) {
    GameObject& panel = Part(goal, name, position, kOutsideGoalLayer, tag);
    Box(panel, size, false);
}

void AddNet(GameObject& goal, const GoalValues& shape) {
    const float halfWidth = shape.mouthWidth * 0.5f + shape.postRadius;
    const float midHeight = shape.mouthHeight * 0.5f;
    const float midDepth = shape.netDepth * 0.5f;
    AddNetPanel(goal, "NetSideLeft", "Left", {-halfWidth, midHeight, midDepth},
                {kNetThickness, shape.mouthHeight, shape.netDepth});
    AddNetPanel(goal, "NetSideRight", "Right", {halfWidth, midHeight, midDepth},
                {kNetThickness, shape.mouthHeight, shape.netDepth});
    AddNetPanel(goal, "NetBack", "Center", {0.0f, midHeight, shape.netDepth},
                {2.0f * halfWidth, shape.mouthHeight, kNetThickness});
    AddNetPanel(goal, "NetRoof", "Center", {0.0f, shape.mouthHeight, midDepth},
                {2.0f * halfWidth, kNetThickness, shape.netDepth});
}

// The net's bones from the rig (its "Net" root and the bones under it), under the goal. The rig
// places each side bone as the footballer sees the goal: NetLeft on his left (-x).
GameObject* AddNetBones(GameObject& goal) {
    KorvEngine::AnimationRig rig;
    rig.Load();
    std::vector<KorvEngine::Skeleton::Bone> bones;
    std::vector<std::string> inNet{kNetRoot};
    for (const KorvEngine::AnimationRig::Bone& bone : rig.bones()) {
        const bool under = std::find(inNet.begin(), inNet.end(), bone.parent) != inNet.end();
        if (bone.name == kNetRoot) {
            bones.push_back({bone.name, "", bone.rest});
        } else if (under) {
            bones.push_back({bone.name, bone.parent, bone.rest});
            inNet.push_back(bone.name);
        }
    }
    std::string error;
    if (bones.empty() || !KorvEngine::Skeleton::Build(goal.scene(), goal, bones, error)) {
        KorvEngine::Log::Warning("The goal net has no bones from the rig ({}); it hangs still", error.empty() ? "no Net bone" : error);
        return nullptr;
    }
    return goal.FindDescendant(kNetRoot);
}

// The net's look: one skinned see-through mesh whose panels follow the net's bones, so the net
// clips ripple it where the ball went in.
void AddNetLook(GameObject& goal, const GoalValues& shape, const KorvArt::WorldLook& look) {
    AddNetBones(goal);
    const std::vector<Ref<GameObject>> bones = KorvEngine::Skeleton::Find(goal, {kNetBones.begin(), kNetBones.end()});
    GameObject& object = goal.scene().CreateObject("NetLook", &goal);
    const glm::mat4 toGoal = glm::inverse(goal.transform().localToWorldMatrix());
    std::array<glm::mat4, KorvArt::GoalNetMesh::kBones> rest{};
    for (size_t i = 0; i < rest.size(); ++i) {
        const GameObject* bone = bones[i].get();
        rest[i] = bone != nullptr ? toGoal * bone->transform().localToWorldMatrix() : glm::mat4(1.0f);
    }
    KorvArt::GoalNetShape net;
    net.halfWidth = shape.mouthWidth * 0.5f + shape.postRadius;
    net.height = shape.mouthHeight;
    net.depth = shape.netDepth;
    net.cell = look.netCell;
    auto material = std::make_shared<KorvEngine::Material>("GoalNet", look.netColor);
    material->SetMainTexture(KorvArt::WorldTextures::Net());
    material->SetTransparent(true);
    material->SetLit(false);
    // The renderer draws skinned meshes solid, so the net is posed on the CPU into a see-through
    // mesh, rewritten only while its bones move.
    auto skinned = std::make_shared<const KorvEngine::Mesh>(KorvArt::GoalNetMesh::Build(net, rest));
    auto shown = std::make_shared<KorvEngine::Mesh>(skinned->vertices(), skinned->indices());
    SceneParts::Show(object, shown, material);
    object.AddComponent<KorvArt::SoftSkin>(skinned, bones, shown);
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
    const KorvArt::WorldLook& look = KorvArt::WorldLook::Shared();
    AddFrameLook(goal, shape, look);
    AddNetLook(goal, shape, look);
    goal.AddComponent<KorvEngine::Animation>();
    GoalController& controller = goal.AddComponent<GoalController>();
    controller.kickDetectCollider = &AddKickSurface(goal, shape);
    AddDetectionZone(goal, shape);
    controller.goalKeeperController = &AddGoalkeeper(goal, values, shape);
    teamB.goalController = &controller;
    return controller;
}

}  // namespace KorvProject
