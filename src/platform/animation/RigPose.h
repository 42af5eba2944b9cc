#pragma once

#include "platform/animation/AnimationRig.h"
#include "platform/animation/ClipMotion.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <string_view>
#include <vector>

namespace KorvEngine {

// Where a rig's bones are when a clip poses them, worked out without a scene (forward
// kinematics): each bone sits at its rest offset from its parent, or where the clip puts it, and
// turns by the clip's rotation; a root sits on the animated object. Scale keys are left out. For
// tools and checks that look at a clip's poses: a foot's height, a hand's reach.
class RigPose {
public:
    explicit RigPose(const AnimationRig& rig);

    // Poses every bone as the clip's motion has it at a time (bones it does not move: rest pose).
    void Pose(const ClipMotion& motion, float time);
    // Whether the rig has a bone of this name.
    bool Has(std::string_view bone) const { return IndexOf(bone) >= 0; }
    // Where a bone is, in the animated object's frame (the origin for a bone the rig lacks).
    glm::vec3 Position(std::string_view bone) const;
    // Where a point given in a bone's own frame is, in the animated object's frame.
    glm::vec3 PointOf(std::string_view bone, const glm::vec3& local) const;
    // How a bone is turned, in the animated object's frame.
    glm::quat Rotation(std::string_view bone) const;

private:
    struct Placed {
        int parent = -1;
        glm::vec3 rest{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // in the object's frame
        glm::vec3 position{0.0f};                     // in the object's frame
    };

    int IndexOf(std::string_view bone) const;

    const AnimationRig& _rig;
    std::vector<Placed> _bones;  // in the rig's order: parents first
};

}  // namespace KorvEngine
