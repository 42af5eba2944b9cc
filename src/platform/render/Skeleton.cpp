/*
 * Turns a flat list of bones into nested scene objects, and later gathers such objects by name.
 * Build works in two passes, checking the whole rig before creating objects, so a bad rig leaves
 * the scene untouched.
 */
#include "platform/render/Skeleton.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <map>

namespace KorvEngine {

bool Skeleton::Build(Scene& scene, GameObject& root, const std::vector<Bone>& rig, std::string& error) {
    std::map<std::string, size_t, std::less<>> earlier;
    for (size_t i = 0; i < rig.size(); ++i) {
        const Bone& bone = rig[i];
        if (bone.name.empty()) {
            error = "bone " + std::to_string(i + 1) + " has no name";
            return false;
        }
        if (earlier.count(bone.name) != 0) {
            error = "bone '" + bone.name + "' is named twice";
            return false;
        }
        // The bone's own name is not entered yet, so a bone naming itself as parent is refused as
        // well.
        if (!bone.parent.empty() && earlier.count(bone.parent) == 0) {
            error = "bone '" + bone.name + "' hangs from '" + bone.parent + "', which is not a bone before it";
            return false;
        }
        earlier.emplace(bone.name, i);
    }
    std::vector<GameObject*> made;
    made.reserve(rig.size());
    for (const Bone& bone : rig) {
        // Objects are added in rig order, so a bone's index in the rig is also its index in made.
        GameObject* parent = bone.parent.empty() ? &root : made[earlier.at(bone.parent)];
        GameObject& object = scene.CreateObject(bone.name, parent);
        object.transform().SetLocalPosition(bone.localPosition);
        made.push_back(&object);
    }
    return true;
}

std::vector<Ref<GameObject>> Skeleton::Find(const GameObject& root, const std::vector<std::string>& names) {
    std::vector<Ref<GameObject>> bones;
    bones.reserve(names.size());
    // Missing names still take a slot, keeping result indices matched to names.
    for (const std::string& name : names) bones.emplace_back(root.FindDescendant(name));
    return bones;
}

}  // namespace KorvEngine
