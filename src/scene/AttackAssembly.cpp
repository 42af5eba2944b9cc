#include "scene/AttackAssembly.h"

#include "art/Primitives.h"
#include "art/ProceduralTextures.h"
#include "opponents/GoalController.h"
#include "opponents/GoalValues.h"
#include "platform/animation/Animation.h"
#include "platform/camera/Camera.h"
#include "platform/core/Color.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "player/BallController.h"
#include "player/BallControllerClips.h"
#include "player/BallForwardEvent.h"
#include "player/CameraController.h"
#include "player/InsideGoalController.h"
#include "player/MainCharacterController.h"
#include "player/PlayerController.h"
#include "player/PlayerForwardEvent.h"
#include "player/ShadowPos.h"
#include "scene/AttackPartners.h"
#include "scene/CharacterBuilder.h"
#include "scene/SceneParts.h"
#include "scene/SceneValues.h"
#include "screens/MainUIController.h"

#include <memory>
#include <string>

namespace KorvProject {
namespace {

using KorvEngine::Color;
using KorvEngine::GameObject;

constexpr const char* kPlayerLayer = "Player";
constexpr const char* kBallLayer = "Ball";
// The ball's skin: dark pentagons on white panels, on a picture this many pixels high.
constexpr Color kBallPanel{0.97f, 0.97f, 0.97f, 1.0f};
constexpr Color kBallPatch{0.08f, 0.08f, 0.1f, 1.0f};
constexpr int kBallSkinPixels = 128;
// The footballer's pick collider: a capsule standing on the pitch around him.
constexpr float kPlayerRadius = 0.4f;
constexpr float kPlayerHeight = 1.8f;
// The forward sensor: a thin box just in front of his chest, a little wider than he is.
constexpr glm::vec3 kSensorSize{1.0f, 1.6f, 0.4f};
constexpr float kSensorAhead = 0.7f;
// The ball, in front of his right foot: beside his body, so that the camera behind him sees it.
constexpr float kBallRadius = 0.22f;
constexpr float kBallAside = 0.45f;
constexpr float kBallAhead = 0.55f;
constexpr float kBallMass = 2.0f;
// The ball's blob shadow: picture size, darkness at its centre and the share of its radius that
// is fully dark.
constexpr int kShadowPixels = 64;
constexpr float kShadowDarkness = 0.55f;
constexpr float kShadowCore = 0.35f;
// The match camera's view.
constexpr float kCameraNear = 0.1f;
constexpr float kCameraFar = 300.0f;
// How much of the net's depth the goal volume fills, behind the goal line.
constexpr float kVolumeDepthShare = 0.8f;

void AddForwardSensor(GameObject& player) {
    GameObject& sensor =
        SceneParts::Child(player, "ForwardSensor", {0.0f, kSensorSize.y * 0.5f, kSensorAhead}, kPlayerLayer);
    auto& box = sensor.AddComponent<KorvEngine::BoxCollider>();
    box.SetSize(kSensorSize);
    box.SetTrigger(true);
    sensor.AddComponent<PlayerForwardEvent>();
}

PlayerController& AddPlayer(GameObject& root, const SceneValues& values) {
    GameObject& player = SceneParts::Child(root, "Player", glm::vec3(0.0f), kPlayerLayer);
    // The pick collider: a drag that starts on it draws the kick trail. A trigger, so it never
    // pushes anything.
    auto& pick = player.AddComponent<KorvEngine::CapsuleCollider>();
    pick.SetRadius(kPlayerRadius);
    pick.SetHeight(kPlayerHeight);
    pick.SetCenter({0.0f, kPlayerHeight * 0.5f, 0.0f});
    pick.SetTrigger(true);
    player.AddComponent<KorvEngine::Animation>();
    PlayerController& controller = player.AddComponent<PlayerController>();
    values.ApplyTo(controller);
    controller.myCollider = &pick;
    // His body in the home kit on the rig's bones, which his clips pose.
    CharacterBuilder::Dress(player, "Footballer", false);
    CharacterBuilder::AddShadow(player, player, values);
    AddForwardSensor(player);
    return controller;
}

// A soft dark disc on the grass under the ball's model that follows it and shrinks as it rises.
void AddBallShadow(GameObject& model, const SceneValues& values) {
    GameObject& shadow = model.scene().CreateObject(std::string(SceneValues::kBallShadow));
    auto paint = std::make_shared<KorvEngine::Material>("BallShadow", Color::White());
    paint->SetMainTexture(KorvArt::ProceduralTextures::BlobShadow(kShadowPixels, kShadowDarkness, kShadowCore));
    paint->SetTransparent(true);
    paint->SetLit(false);
    SceneParts::Show(shadow, std::make_shared<KorvEngine::Mesh>(KorvArt::Primitives::Plane(1.0f, 1.0f)), paint);
    ShadowPos& follow = shadow.AddComponent<ShadowPos>();
    values.ApplyTo(follow, SceneValues::kBallShadow);
    follow.moveObj = &model;
    follow.ShadowObj = &shadow;
}

BallController& AddBall(GameObject& player, const SceneValues& values, MainUIController& hud) {
    // The ball hangs from a spot at the foot: the ball's origin, its model and its body all sit
    // on that spot, so the kick route, which starts at the body and moves the ball's origin,
    // carries the ball the player sees onto the point he aimed at.
    GameObject& foot = SceneParts::Child(player, "BallSpot", {kBallAside, kBallRadius, kBallAhead}, "Default");
    GameObject& ball = SceneParts::Child(foot, "Ball", glm::vec3(0.0f), "Default");
    auto& clips = ball.AddComponent<KorvEngine::Animation>();
    for (std::string_view clip : BallControllerClips::kClips) clips.AddClip(clip);
    BallController& controller = ball.AddComponent<BallController>();
    values.ApplyTo(controller);
    GameObject& model = SceneParts::Child(ball, "BallModel", glm::vec3(0.0f), "Default");
    GameObject& modelLook = SceneParts::Child(model, "BallLook", glm::vec3(0.0f), "Default");
    auto skin = std::make_shared<KorvEngine::Material>("Ball", Color::White());
    skin->SetMainTexture(KorvArt::ProceduralTextures::Football(kBallSkinPixels, kBallPatch, kBallPanel));
    SceneParts::Show(modelLook, std::make_shared<KorvEngine::Mesh>(KorvArt::Primitives::Sphere(kBallRadius, 24, 16)), skin);
    // The body sits at the ball's origin (the ball puts it back there at the foot).
    GameObject& body = SceneParts::Child(ball, BallController::kBodyName, glm::vec3(0.0f), kBallLayer);
    auto& sphere = body.AddComponent<KorvEngine::SphereCollider>();
    sphere.SetRadius(kBallRadius);
    auto& rigidbody = body.AddComponent<KorvEngine::Rigidbody>();
    rigidbody.SetMass(kBallMass);
    BallForwardEvent& receiver = body.AddComponent<BallForwardEvent>();
    receiver.ballController = &controller;
    controller.obj = &model;
    AddBallShadow(model, values);
    controller.myCollider = &sphere;
    controller.ballForwardEvent = &receiver;
    controller.playerCharacter = &foot;
    hud.ballCollider = &sphere;
    return controller;
}

CameraController& AddCameraRig(GameObject& root, const SceneValues& values, GoalController& goal) {
    GameObject& rig = SceneParts::Child(root, "CameraRig", glm::vec3(0.0f), "Default");
    GameObject& holder = SceneParts::Child(rig, "MainCamera", glm::vec3(0.0f), "Default");
    holder.SetTag(std::string(KorvEngine::Camera::kMainCameraTag));
    auto& camera = holder.AddComponent<KorvEngine::Camera>();
    camera.SetClipPlanes(kCameraNear, kCameraFar);
    CameraController& controller = rig.AddComponent<CameraController>();
    values.ApplyTo(controller);
    controller._camera = &camera;
    controller.goal = &goal.gameObject();
    return controller;
}

InsideGoalController& AddGoalVolume(GoalController& goal, const SceneValues& values) {
    GoalValues shape;
    values.ApplyTo(shape);
    const float depth = shape.netDepth * kVolumeDepthShare;
    GameObject& volume =
        SceneParts::Child(goal.gameObject(), "GoalVolume", {0.0f, shape.mouthHeight * 0.5f, shape.netDepth * 0.5f},
                          "Default");
    auto& box = volume.AddComponent<KorvEngine::BoxCollider>();
    box.SetSize({shape.mouthWidth, shape.mouthHeight, depth});
    box.SetTrigger(true);
    InsideGoalController& controller = volume.AddComponent<InsideGoalController>();
    controller.goalController = &goal.gameObject();
    return controller;
}

}  // namespace

void AssembleAttack(KorvEngine::Scene& scene, const SceneValues& values, MainCharacterController& mainCharacter,
                    GoalController& goal, MainUIController& hud) {
    GameObject& root = mainCharacter.gameObject();
    PlayerController& player = AddPlayer(root, values);
    BallController& ball = AddBall(player.gameObject(), values, hud);
    CameraController& camera = AddCameraRig(root, values, goal);
    InsideGoalController& volume = AddGoalVolume(goal, values);

    AttackPartners& partners = scene.CreateObject("AttackPartners").AddComponent<AttackPartners>();
    partners.ball = &ball;
    partners.camera = &camera;
    partners.goal = &goal;
    partners.goalkeeper = goal.goalKeeperController;
    partners.player = &player;
    partners.mainCharacter = &mainCharacter;
    mainCharacter.playerController = &player;
    mainCharacter.SetPartners(&partners);
    player.SetPartners(&partners);
    ball.SetPartners(&partners);
    volume.SetPartners(&partners);
}

}  // namespace KorvProject
