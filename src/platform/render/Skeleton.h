#pragma once

#include "platform/scene/Ref.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace KorvEngine {

class GameObject;
class Scene;

// A rig of named bones that are scene objects nested under a root (Hips under the character,
// Spine under Hips, ...), so animation moves them as any object and skinned meshes follow them.
class Skeleton {
public:
    // One bone of a rig: its name, the bone it hangs from (empty: the root) and its rest place
    // relative to that bone.
    struct Bone {
        std::string name;
        std::string parent;
        glm::vec3 localPosition{0.0f};
    };

    // Makes the bones under root in the rig's order (a bone's parent comes before it); false with
    // the reason in error, and nothing made, when a name repeats or a parent is not an earlier bone.
    static bool Build(Scene& scene, GameObject& root, const std::vector<Bone>& rig, std::string& error);
    // The bones of these names under root, found depth first at any depth, in the names' order
    // (an empty entry for a name no bone has): the bone list of a skinned mesh.
    static std::vector<Ref<GameObject>> Find(const GameObject& root, const std::vector<std::string>& names);
};

}  // namespace KorvEngine
