#include "scene/OpponentTemplates.h"

#include "art/CharacterModels.h"
#include "art/ShowWhilePlaying.h"
#include "opponents/EnemyController.h"
#include "opponents/EnemyControllerClips.h"
#include "opponents/RefereeController.h"
#include "opponents/RefereeControllerClips.h"
#include "opponents/TeamBController.h"
#include "platform/animation/Animation.h"
#include "platform/core/Color.h"
#include "platform/core/Log.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SpawnPool.h"
#include "scene/AttackPartners.h"
#include "scene/CharacterBuilder.h"
#include "scene/SceneParts.h"
#include "scene/SceneValues.h"

#include <memory>
#include <string>

namespace KorvProject {
namespace {

using KorvEngine::Color;
using KorvEngine::GameObject;

// The contact capsule around a character standing on the pitch.
constexpr float kBodyRadius = 0.4f;
constexpr float kContactHeight = 1.8f;

// What every instance of one template shares: the scene values (the characters' meshes, kits and
// materials are the scene's CharacterModels, one kit material for all the defenders of a match).
struct Shared {
    SceneValues values;
};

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
    AddClips(defender, EnemyControllerClips::kClips);
    EnemyController& controller = defender.AddComponent<EnemyController>();
    shared.values.ApplyTo(controller);
    controller.textures = scene.GetService<KorvArt::CharacterModels>().awayKits();
    // His body on the rig's bones, which his clips pose, in the kit the opposing side draws; a
    // plainer one far away.
    const CharacterBody body = CharacterBuilder::Dress(defender, "Defender", true);
    controller.myRenderer = body.body;
    controller.myLoDRenderer = body.farBody;
    CharacterBuilder::AddShadow(defender, defender, shared.values);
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
    // He faces the oncoming footballer (knocked down, he falls over backwards, away from him).
    referee.transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    // In black on the rig's bones his clips pose, the card in his right hand only while he shows it.
    const CharacterBody body = CharacterBuilder::Dress(referee, "Referee", false);
    for (GameObject* part : body.parts) {
        if (part->name() != "card") continue;
        referee.AddComponent<KorvArt::ShowWhilePlaying>(clips, std::string(RefereeControllerClips::kCard), *part);
        part->SetActive(false);
    }
    CharacterBuilder::AddShadow(referee, referee, shared.values);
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
