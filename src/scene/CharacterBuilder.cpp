/*
 * Puts skinned bodies, parts and a ground shadow onto a character, with meshes and materials taken
 * from the scene's CharacterModels service. Dress builds the skeleton first, then lets Skin add
 * one child object per mesh and bind it to those bones by name. The returned CharacterBody only
 * points at objects that the scene holds. AddShadow is independent of Dress and needs just a
 * parent and an object to follow.
 */
#include "scene/CharacterBuilder.h"

#include "art/CharacterModels.h"
#include "art/DetailByDistance.h"
#include "platform/core/Log.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Skeleton.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "player/ShadowPos.h"
#include "player/SkinnedMeshPart.h"
#include "scene/SceneValues.h"

#include <string>

namespace KorvProject {
namespace {

using KorvEngine::GameObject;
using KorvEngine::SkinnedMeshRenderer;

// A skinned mesh on a new child of holder, bound to the bones under holder by their names.
SkinnedMeshRenderer& Skin(GameObject& holder, std::string_view name, const std::shared_ptr<KorvEngine::Mesh>& mesh,
                          const std::shared_ptr<KorvEngine::Material>& material,
                          const std::vector<std::string>& boneNames) {
    GameObject& object = holder.scene().CreateObject(std::string(name), &holder);
    // Copies the holder's layer as it is now; changing the holder's layer later does not reach
    // this child through this code.
    object.SetLayer(holder.layer());
    auto& renderer = object.AddComponent<SkinnedMeshRenderer>(mesh, material);
    SkinnedMeshPart& part = object.AddComponent<SkinnedMeshPart>();
    part.bonesName = boneNames;
    part.autoMapBones = true;
    // Needs the names and the flag set above, and the bones already present under the holder.
    part.MapBones();
    return renderer;
}

}  // namespace

CharacterBody CharacterBuilder::Dress(GameObject& holder, std::string_view look, bool withFarBody) {
    KorvArt::CharacterModels& models = holder.scene().GetService<KorvArt::CharacterModels>();
    std::string problem;
    // Must come before any Skin call, which looks the bones up by name. A failure is logged with
    // its reason and dressing carries on.
    if (!KorvEngine::Skeleton::Build(holder.scene(), holder, models.bones(), problem)) {
        KorvEngine::Log::Error("The rig of '{}' cannot be built: {}", holder.name(), problem);
    }
    const KorvArt::CharacterModel& model = models.Model(look);
    CharacterBody made;
    made.body = &Skin(holder, kBody, model.body, model.kit, models.boneNames());
    if (withFarBody) {
        made.farBody = &Skin(holder, kFarBody, model.farBody, model.kit, models.boneNames());
        // Starts hidden so that the two bodies do not show on top of each other before
        // DetailByDistance picks one.
        made.farBody->gameObject().SetActive(false);
        holder.AddComponent<KorvArt::DetailByDistance>(made.body->gameObject(), made.farBody->gameObject(), kFarDistance);
    }
    // Each part becomes a child named by its key in the model and wears the plain material, not
    // the kit one.
    for (const auto& [set, mesh] : model.parts) {
        made.parts.push_back(&Skin(holder, set, mesh, model.plain, models.boneNames()).gameObject());
    }
    return made;
}

GameObject& CharacterBuilder::AddShadow(GameObject& parent, GameObject& caster, const SceneValues& values) {
    KorvArt::CharacterModels& models = parent.scene().GetService<KorvArt::CharacterModels>();
    GameObject& shadow = parent.scene().CreateObject("Shadow", &parent);
    shadow.AddComponent<KorvEngine::MeshFilter>(models.shadowMesh());
    shadow.AddComponent<KorvEngine::MeshRenderer>(models.shadowMaterial());
    ShadowPos& follow = shadow.AddComponent<ShadowPos>();
    values.ApplyTo(follow, SceneValues::kCharacterShadow);
    // Set after ApplyTo, so these two links hold whatever the scene values wrote. The caster may
    // be a different object from the parent.
    follow.moveObj = &caster;
    follow.ShadowObj = &shadow;
    return shadow;
}

}  // namespace KorvProject
