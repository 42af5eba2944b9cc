/*
 * Binds a skinned part to the skeleton of the character it hangs under, by looking up bone names
 * in the hierarchy. MapBones collects the matches in a list and hands the finished list to the
 * renderer in one call, so the bones must already exist below the parent when it runs.
 */
#include "player/SkinnedMeshPart.h"

#include "platform/core/Log.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace KorvProject {

using KorvEngine::GameObject;
using KorvEngine::Log;
using KorvEngine::Ref;
using KorvEngine::SkinnedMeshRenderer;

void SkinnedMeshPart::Start() {
    if (autoMapBones) MapBones();
}

void SkinnedMeshPart::MapBones() {
    auto* renderer = gameObject().GetComponent<SkinnedMeshRenderer>();
    const KorvEngine::Transform* parent = transform().parent();
    if (renderer == nullptr || bonesName.empty() || parent == nullptr) return;
    const GameObject& root = parent->gameObject();
    std::vector<Ref<GameObject>> bones;
    bones.reserve(bonesName.size());
    for (const std::string& name : bonesName) {
        GameObject* bone = FindBone(root, name);
        if (bone == nullptr) {
            Log::Warning("Skinned part '{}' finds no bone '{}' under '{}'; its corners on that bone stay put",
                         gameObject().name(), name, root.name());
        }
        // A missing bone still takes its slot: the mesh addresses bones by index, so skipping one
        // would shift those after it onto wrong bones.
        bones.emplace_back(bone);
    }
    renderer->SetBones(std::move(bones));
}

// Depth first below `under`, past the part itself and whatever hangs under it: a part's own
// bones never stand in for the character's.
GameObject* SkinnedMeshPart::FindBone(const GameObject& under, const std::string& name) const {
    const KorvEngine::Transform& placement = under.transform();
    for (int i = 0; i < placement.childCount(); ++i) {
        GameObject& child = placement.GetChild(i).gameObject();
        if (&child == &gameObject()) continue;
        // A child is tested before its own descendants, and the first match wins when names
        // repeat.
        if (child.name() == name) return &child;
        if (GameObject* deeper = FindBone(child, name)) return deeper;
    }
    return nullptr;
}

}  // namespace KorvProject
