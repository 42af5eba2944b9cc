/*
 * Prepares the meshes, materials and pictures that characters share. The constructor loads the
 * style and the rig's bones and makes the shadow and away kits; Model then builds a look on first
 * request and returns the stored one afterwards. When the rig gives no bones, Build passes empty
 * part lists on, so models still exist and callers need no special case.
 */
#include "art/CharacterModels.h"

#include "art/HumanoidMesh.h"
#include "art/KitTextures.h"
#include "art/Primitives.h"
#include "art/ProceduralTextures.h"
#include "platform/animation/AnimationRig.h"
#include "platform/core/Log.h"

namespace KorvArt {
namespace {

// The characters' blob shadow: picture size, darkness at its centre and the share of its radius
// that is fully dark.
constexpr int kShadowPixels = 64;
constexpr float kShadowDarkness = 0.5f;
constexpr float kShadowCore = 0.3f;

}  // namespace

CharacterModels::CharacterModels(KorvEngine::Scene&) : _style(CharacterStyle::Load()) {
    KorvEngine::AnimationRig rig;
    rig.Load();
    _bones = HumanoidBones(rig);
    if (_bones.empty()) {
        KorvEngine::Log::Warning("Animation/Rig has no bone '{}' to build the characters on: they are not drawn", kRootBone);
    }
    // Filled from _bones in one go, so an index means the same bone in both lists.
    for (const KorvEngine::Skeleton::Bone& bone : _bones) _boneNames.push_back(bone.name);
    _awayKits = KitTextures::Kits(_style);
    _shadowMesh = std::make_shared<KorvEngine::Mesh>(Primitives::Plane(1.0f, 1.0f));
    _shadowMaterial = std::make_shared<KorvEngine::Material>("CharacterShadow", KorvEngine::Color::White());
    _shadowMaterial->SetMainTexture(ProceduralTextures::BlobShadow(kShadowPixels, kShadowDarkness, kShadowCore));
    _shadowMaterial->SetTransparent(true);
    _shadowMaterial->SetLit(false);
}

// Makes a single pass and keeps a bone only if its parent is already in the result. The rig must
// therefore list parents first: a bone that comes before its parent is dropped, and so are its own
// children.
std::vector<KorvEngine::Skeleton::Bone> CharacterModels::HumanoidBones(const KorvEngine::AnimationRig& rig) {
    std::vector<KorvEngine::Skeleton::Bone> bones;
    for (const KorvEngine::AnimationRig::Bone& bone : rig.bones()) {
        const bool isRoot = bone.name == kRootBone;
        const bool under = HumanoidMesh::BoneIndex(bones, bone.parent) >= 0;
        // The root's parent name is blanked, because whatever it hung from in the rig is not in
        // this list.
        if (isRoot) bones.push_back({bone.name, "", bone.rest});
        if (!isRoot && under) bones.push_back({bone.name, bone.parent, bone.rest});
    }
    return bones;
}

const CharacterModel& CharacterModels::Model(std::string_view lookName) {
    for (const auto& [name, model] : _models) {
        if (name == lookName) return *model;
    }
    // An unknown name is stored as well, with the fallback look from LookNamed. Each model sits
    // behind its own pointer, so references handed out earlier stay valid when the vector grows.
    _models.emplace_back(std::string(lookName), std::make_unique<CharacterModel>(Build(_style.LookNamed(lookName))));
    return *_models.back().second;
}

CharacterModel CharacterModels::Build(const CharacterLook& look) const {
    CharacterModel model;
    // Without a rig the characters have no bones to hang parts on (said once, when loading).
    const std::vector<BodyPart> body = _bones.empty() ? std::vector<BodyPart>{} : _style.PartsOf(look.bodySets);
    // Both meshes come from the same parts, look and bones; only the detail setting differs.
    model.body = std::make_shared<KorvEngine::Mesh>(HumanoidMesh::Build(body, look, _bones, HumanoidMesh::kNear));
    model.farBody = std::make_shared<KorvEngine::Mesh>(HumanoidMesh::Build(body, look, _bones, HumanoidMesh::kFar));
    // Each set becomes a separate mesh under its own name, at near detail only.
    for (const std::string& set : _bones.empty() ? std::vector<std::string>{} : look.partSets) {
        model.parts.emplace_back(set, std::make_shared<KorvEngine::Mesh>(
                                          HumanoidMesh::Build(_style.PartsOf({set}), look, _bones, HumanoidMesh::kNear)));
    }
    model.kit = std::make_shared<KorvEngine::Material>(look.name + "Kit", KorvEngine::Color::White());
    model.kit->SetMainTexture(KitTextures::Paint(_style.KitNamed(look.kit)));
    model.plain = std::make_shared<KorvEngine::Material>(look.name + "Parts", KorvEngine::Color::White());
    return model;
}

}  // namespace KorvArt
