/*
 * Places a rig's bones by forward kinematics, in the space of the animated object. The constructor
 * resolves parent names to indices and lays out the rest pose; `Pose` then overwrites every bone
 * from a clip, and the lookups read whichever pose was set last. Both passes go through the bones
 * once, so a parent must come before its children. The rig is held by reference and must outlive
 * this object.
 */
#include "platform/animation/RigPose.h"

namespace KorvEngine {

RigPose::RigPose(const AnimationRig& rig) : _rig(rig) {
    const auto& bones = rig.bones();
    _bones.resize(bones.size());
    for (size_t index = 0; index < bones.size(); ++index) {
        _bones[index].parent = bones[index].parent.empty() ? -1 : IndexOf(bones[index].parent);
        _bones[index].rest = bones[index].rest;
    }
    // Nothing is turned at rest, so offsets simply add up: a parent at height 1 with a child
    // offset of -0.5 puts the child at 0.5.
    for (Placed& bone : _bones) bone.position = bone.parent < 0 ? bone.rest : _bones[static_cast<size_t>(bone.parent)].position + bone.rest;
}

void RigPose::Pose(const ClipMotion& motion, float time) {
    const auto& bones = _rig.bones();
    for (size_t index = 0; index < bones.size(); ++index) {
        Placed& bone = _bones[index];
        const ClipMotion::Track* track = motion.Find(bones[index].name);
        const glm::quat turn = track != nullptr ? track->RotationAt(time) : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        // A track with only rotation keys would answer zero here and pull the bone onto its
        // parent, so the rest offset is used instead.
        const glm::vec3 offset = track != nullptr && !track->positions.empty() ? track->PositionAt(time) : bone.rest;
        if (bone.parent < 0) {
            bone.rotation = turn;
            bone.position = offset;
            continue;
        }
        const Placed& parent = _bones[static_cast<size_t>(bone.parent)];
        // The parent's rotation goes on the left, because the clip's turn is given in the parent's
        // frame.
        bone.rotation = parent.rotation * turn;
        bone.position = parent.position + parent.rotation * offset;
    }
}

glm::vec3 RigPose::Position(std::string_view bone) const {
    const int index = IndexOf(bone);
    return index < 0 ? glm::vec3(0.0f) : _bones[static_cast<size_t>(index)].position;
}

glm::vec3 RigPose::PointOf(std::string_view bone, const glm::vec3& local) const {
    const int index = IndexOf(bone);
    if (index < 0) return local;
    const Placed& placed = _bones[static_cast<size_t>(index)];
    return placed.position + placed.rotation * local;
}

glm::quat RigPose::Rotation(std::string_view bone) const {
    const int index = IndexOf(bone);
    return index < 0 ? glm::quat(1.0f, 0.0f, 0.0f, 0.0f) : _bones[static_cast<size_t>(index)].rotation;
}

int RigPose::IndexOf(std::string_view bone) const {
    const auto& bones = _rig.bones();
    for (size_t index = 0; index < bones.size(); ++index) {
        if (bones[index].name == bone) return static_cast<int>(index);
    }
    return -1;
}

}  // namespace KorvEngine
