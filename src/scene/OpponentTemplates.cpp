#include "scene/OpponentTemplates.h"

#include "art/ClipPose.h"
#include "art/KitTextures.h"
#include "art/Primitives.h"
#include "opponents/EnemyController.h"
#include "opponents/EnemyControllerClips.h"
#include "opponents/RefereeController.h"
#include "opponents/RefereeControllerClips.h"
#include "opponents/TeamBController.h"
#include "platform/animation/Animation.h"
#include "platform/core/Color.h"
#include "platform/core/Log.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SpawnPool.h"
#include "scene/AttackPartners.h"
#include "scene/SceneParts.h"
#include "scene/SceneValues.h"

#include <memory>
#include <string>

namespace KorvProject {
namespace {

using KorvEngine::Color;
using KorvEngine::GameObject;

// A character's build: a capsule body standing on the pitch and a head on top.
constexpr float kBodyRadius = 0.4f;
constexpr float kBodyHeight = 1.6f;
constexpr float kHeadRadius = 0.22f;
constexpr float kContactHeight = 1.8f;
constexpr Color kSkin{0.87f, 0.68f, 0.52f, 1.0f};
constexpr Color kRefereeBlack{0.06f, 0.06f, 0.07f, 1.0f};
constexpr Color kCardYellow{1.0f, 0.86f, 0.05f, 1.0f};

// What every instance of one template shares: meshes and materials (one kit material for all the
// defenders of a match), the kits, and the scene values.
struct Shared {
    std::shared_ptr<KorvEngine::Mesh> body = std::make_shared<KorvEngine::Mesh>(KorvArt::Primitives::Capsule(kBodyRadius, kBodyHeight, 16, 6));
    std::shared_ptr<KorvEngine::Mesh> farBody = std::make_shared<KorvEngine::Mesh>(KorvArt::Primitives::Capsule(kBodyRadius, kBodyHeight, 8, 2));
    std::shared_ptr<KorvEngine::Mesh> head = std::make_shared<KorvEngine::Mesh>(KorvArt::Primitives::Sphere(kHeadRadius, 12, 8));
    std::shared_ptr<KorvEngine::Mesh> card = std::make_shared<KorvEngine::Mesh>(KorvArt::Primitives::Box({0.12f, 0.16f, 0.02f}));
    std::shared_ptr<KorvEngine::Material> skin = std::make_shared<KorvEngine::Material>("Skin", kSkin);
    std::shared_ptr<KorvEngine::Material> kit = std::make_shared<KorvEngine::Material>("DefenderKit", Color::White());
    std::shared_ptr<KorvEngine::Material> black = std::make_shared<KorvEngine::Material>("RefereeKit", kRefereeBlack);
    std::shared_ptr<KorvEngine::Material> yellow = std::make_shared<KorvEngine::Material>("Card", kCardYellow);
    std::vector<std::shared_ptr<KorvEngine::Texture>> kits = KorvArt::KitTextures::Kits();
    SceneValues values;
};

KorvEngine::MeshRenderer& Look(GameObject& character, const char* name, const std::shared_ptr<KorvEngine::Mesh>& mesh,
                               const std::shared_ptr<KorvEngine::Material>& material, const glm::vec3& at) {
    GameObject& look = SceneParts::Child(character, name, at, "Default");
    SceneParts::Show(look, mesh, material);
    return *look.GetComponent<KorvEngine::MeshRenderer>();
}

KorvEngine::CapsuleCollider& Contact(GameObject& holder) {
    auto& contact = holder.AddComponent<KorvEngine::CapsuleCollider>();
    contact.SetRadius(kBodyRadius);
    contact.SetHeight(kContactHeight);
    contact.SetCenter({0.0f, kContactHeight * 0.5f, 0.0f});
    return contact;
}

template <typename Names>
KorvEngine::Animation& AddClips(GameObject& character, const Names& clips) {
    auto& animation = character.AddComponent<KorvEngine::Animation>();
    for (const std::string_view clip : clips) animation.AddClip(clip);
    return animation;
}

GameObject& BuildDefender(KorvEngine::Scene& scene, const Shared& shared) {
    GameObject& defender = scene.CreateObject("Defender");
    auto& clips = AddClips(defender, EnemyControllerClips::kClips);
    EnemyController& controller = defender.AddComponent<EnemyController>();
    shared.values.ApplyTo(controller);
    controller.textures = shared.kits;
    // He leans back into his slide tackle, feet first.
    GameObject& pose = SceneParts::Child(defender, "DefenderPose", glm::vec3(0.0f), "Default");
    pose.AddComponent<KorvArt::ClipPose>(clips, std::vector<KorvArt::ClipPose::Lean>{{"Soccer01_Donchan_03", -70.0f}});
    controller.myRenderer = &Look(pose, "DefenderBody", shared.body, shared.kit, {0.0f, kBodyHeight * 0.5f, 0.0f});
    // The low-detail body waits switched off until the renderer picks a body by distance.
    KorvEngine::MeshRenderer& far = Look(pose, "DefenderBodyFar", shared.farBody, shared.kit, {0.0f, kBodyHeight * 0.5f, 0.0f});
    far.gameObject().SetActive(false);
    controller.myLoDRenderer = &far;
    Look(pose, "DefenderHead", shared.head, shared.skin, {0.0f, kBodyHeight + kHeadRadius * 0.6f, 0.0f});
    // The footballer's forward sensor takes the defender from this collider's parent.
    Contact(SceneParts::Child(defender, "DefenderContact", glm::vec3(0.0f), "Enemy"));
    return defender;
}

GameObject& BuildReferee(KorvEngine::Scene& scene, const Shared& shared) {
    GameObject& referee = scene.CreateObject("Referee");
    referee.SetLayer("Referee");
    auto& clips = AddClips(referee, RefereeControllerClips::kClips);
    RefereeController& controller = referee.AddComponent<RefereeController>();
    shared.values.ApplyTo(controller);
    // Knocked down, he falls over backwards.
    GameObject& pose = SceneParts::Child(referee, "RefereePose", glm::vec3(0.0f), "Default");
    pose.AddComponent<KorvArt::ClipPose>(clips, std::vector<KorvArt::ClipPose::Lean>{{"Referee01_Te_01", -80.0f}});
    Look(pose, "RefereeBody", shared.body, shared.black, {0.0f, kBodyHeight * 0.5f, 0.0f});
    Look(pose, "RefereeHead", shared.head, shared.skin, {0.0f, kBodyHeight + kHeadRadius * 0.6f, 0.0f});
    Look(pose, "RefereeCard", shared.card, shared.yellow, {kBodyRadius + 0.05f, kBodyHeight * 0.75f, 0.1f});
    // The footballer's forward sensor takes the referee from this collider's own object.
    Contact(referee);
    return referee;
}

KorvEngine::Template TemplateNamed(std::string_view name, const std::shared_ptr<const Shared>& shared) {
    if (name == "Referee") {
        return {std::string(OpponentTemplates::kRefereePath), [shared](KorvEngine::Scene& scene) -> GameObject& { return BuildReferee(scene, *shared); }};
    }
    return {std::string(OpponentTemplates::kDefenderPath), [shared](KorvEngine::Scene& scene) -> GameObject& { return BuildDefender(scene, *shared); }};
}

}  // namespace

void OpponentTemplates::Assemble(KorvEngine::Scene& scene, const SceneValues& values, TeamBController& teamB) {
    auto shared = std::make_shared<Shared>();
    shared->values = values;
    scene.templates().Register(TemplateNamed("Defender", shared));
    scene.templates().Register(TemplateNamed("Referee", shared));
    TeamBValues teamValues;
    values.ApplyTo(teamValues);
    teamB.distanceSpawn = teamValues.distanceSpawn;
    teamB.behidLenght = teamValues.behidLenght;
    teamB.poolItems.clear();
    for (const std::string& name : teamValues.poolItems) teamB.poolItems.push_back(TemplateNamed(name, shared));
    teamB.spawnPool = &teamB.gameObject().AddComponent<KorvEngine::SpawnPool>();
    // The footballer's wind-up freezes the defenders.
    if (AttackPartners* attack = scene.FindObjectOfType<AttackPartners>(true)) attack->teamB = &teamB;
}

}  // namespace KorvProject
