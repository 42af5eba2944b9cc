#pragma once

#include "art/CharacterStyle.h"
#include "platform/render/Mesh.h"
#include "platform/render/Skeleton.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace KorvArt {

// How finely a character's parts are cut: corners around each tube, and rings on each rounded end
// of a thick part and of a thin one (none: the tube is open at its ends).
struct MeshDetail {
    int sides = 8;
    int thickCapRings = 2;
    int thinCapRings = 1;
    float thinRadius = 0.07f;  // a part thinner than this at both ends is thin
    int headSides = 10;        // the head, which shows the hair line and the face
    int headCapRings = 3;
};

// Builds a character's skinned mesh from its body parts on the humanoid rig: each part a rounded
// tube bound to its bone (its first end blended with the parent bone by the part's blend), painted
// by its region from the kit picture (shirt, shorts, socks) or by its corner colour over the
// picture's white band (skin, hair, boots, gloves, card).
class HumanoidMesh {
public:
    // The detail of a character seen near and far.
    static constexpr MeshDetail kNear{6, 2, 1, 0.07f, 8, 3};
    static constexpr MeshDetail kFar{4, 1, 0, 0.07f, 4, 1};

    // The skinned mesh of these parts, its bone indices those of bones (the rig's order); a part on
    // a bone the rig lacks is left out with one error line.
    static KorvEngine::Mesh Build(const std::vector<BodyPart>& parts, const CharacterLook& look,
                                  const std::vector<KorvEngine::Skeleton::Bone>& bones, const MeshDetail& detail);
    // A part as it stands in the rest pose of a character whose bone sits at boneRest: its points
    // are given from the bone, x outwards on a bone of one side.
    static BodyPart Placed(const BodyPart& part, const glm::vec3& boneRest);
    // Where each bone sits in the rest pose, from the character's feet.
    static std::vector<glm::vec3> RestPositions(const std::vector<KorvEngine::Skeleton::Bone>& bones);
    // The index of the bone of this name, or -1.
    static int BoneIndex(const std::vector<KorvEngine::Skeleton::Bone>& bones, const std::string& name);
    // Whether a corner of the head facing this way (from the head's middle) shows hair.
    static bool IsHair(const glm::vec3& direction);
};

}  // namespace KorvArt
