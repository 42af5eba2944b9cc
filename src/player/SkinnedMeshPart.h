#pragma once

#include "platform/scene/Component.h"

#include <string>
#include <vector>

namespace KorvEngine {
class GameObject;
}

namespace KorvProject {

// Puts a separate skinned part (a boot, a glove, hair) on a character: the part's mesh follows
// the bones of the character it is attached under, found by name, so the part moves with the
// character's rig.
class SkinnedMeshPart : public KorvEngine::Component {
public:
    // Gives the part's renderer one bone per name, each found by that name among all the
    // descendants of the part's parent, depth first (empty, with a warning, when none has it);
    // the part keeps its own bones when it has no renderer, no names or no parent.
    void MapBones();

    // Bone names, in the order of the part mesh's bone indices.
    std::vector<std::string> bonesName;
    // Whether the part binds itself when it starts.
    bool autoMapBones = false;

protected:
    // Binds the part to the character's bones when it starts, if it is told to.
    void Start() override;

private:
    KorvEngine::GameObject* FindBone(const KorvEngine::GameObject& under, const std::string& name) const;
};

}  // namespace KorvProject
