#pragma once

#include "art/CharacterStyle.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Skeleton.h"
#include "platform/render/Texture.h"
#include "platform/scene/SceneService.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace KorvEngine {
class AnimationRig;
class Scene;
}

namespace KorvArt {

// What every character of one look shares: its body mesh near and far, the meshes of its own
// parts (gloves, a card) with their sets' names, and its materials.
struct CharacterModel {
    std::shared_ptr<KorvEngine::Mesh> body;
    std::shared_ptr<KorvEngine::Mesh> farBody;
    std::vector<std::pair<std::string, std::shared_ptr<KorvEngine::Mesh>>> parts;
    std::shared_ptr<KorvEngine::Material> kit;    // the body's: its kit picture
    std::shared_ptr<KorvEngine::Material> plain;  // the parts': their corner colours
};

// The scene's character art, made once: the humanoid bones of the rig file, the drawing data,
// each look's model (built on first use), the defenders' three kit pictures, and the blob
// shadow every character casts.
class CharacterModels : public KorvEngine::SceneService {
public:
    explicit CharacterModels(KorvEngine::Scene& scene);

    // The model of a look of Art/Looks, built the first time it is asked for.
    const CharacterModel& Model(std::string_view look);
    // The humanoid's bones (Hips and all below it in Animation/Rig), parents first.
    const std::vector<KorvEngine::Skeleton::Bone>& bones() const { return _bones; }
    // Their names, in the same order: a body mesh's bone list.
    const std::vector<std::string>& boneNames() const { return _boneNames; }
    // The drawing data.
    const CharacterStyle& style() const { return _style; }
    // The defenders' kit pictures, in indexTexture order.
    const std::vector<std::shared_ptr<KorvEngine::Texture>>& awayKits() const { return _awayKits; }
    // The blob shadow's flat square and its soft dark picture.
    const std::shared_ptr<KorvEngine::Mesh>& shadowMesh() const { return _shadowMesh; }
    const std::shared_ptr<KorvEngine::Material>& shadowMaterial() const { return _shadowMaterial; }

    // The bone the humanoid hangs from.
    static constexpr std::string_view kRootBone = "Hips";
    // The humanoid's bones of a rig: its root bone and every bone below it, parents first.
    static std::vector<KorvEngine::Skeleton::Bone> HumanoidBones(const KorvEngine::AnimationRig& rig);

private:
    CharacterModel Build(const CharacterLook& look) const;

    CharacterStyle _style;
    std::vector<KorvEngine::Skeleton::Bone> _bones;
    std::vector<std::string> _boneNames;
    std::vector<std::shared_ptr<KorvEngine::Texture>> _awayKits;
    std::vector<std::pair<std::string, std::unique_ptr<CharacterModel>>> _models;  // kept in place as more are made
    std::shared_ptr<KorvEngine::Mesh> _shadowMesh;
    std::shared_ptr<KorvEngine::Material> _shadowMaterial;
};

}  // namespace KorvArt
