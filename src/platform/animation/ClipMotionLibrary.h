#pragma once

#include "platform/animation/ClipMotion.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace KorvEngine {

class AnimationClipLibrary;

// The motion of the game's clips, read from the motion file (assets/Animation/Motion.txt) beside
// the clip file. A line "clip NAME" starts a clip's motion (NAME in double quotes when it has
// spaces); each line after it is one key of one bone:
//
//   BONE  TIME  rot  X Y Z     the bone's local rotation, Euler degrees (turned about z, then x,
//                              then y, as a transform's Euler angles)
//   BONE  TIME  pos  X Y Z     the bone's local position, metres from its parent
//   BONE  TIME  scale X Y Z    the bone's local scale (1 1 1 is its own size)
//
// TIME is seconds from the clip's start. '#' starts a comment. A line that does not fit is
// skipped with one error line naming the file and the line; the rest of the file loads.
class ClipMotionLibrary {
public:
    // A line that was skipped or a rule a motion breaks, and why.
    struct Problem {
        int line = 0;
        std::string text;
    };

    // Where the game's motion lives, as a resource path.
    static constexpr std::string_view kResourcePath = "Animation/Motion";

    // Loads the motion file at a resource path; false (and a warning) when it cannot be read.
    bool Load(std::string_view resourcePath = kResourcePath);
    // Adds the motions of a motion file's text (fileName names it in error lines); answers the
    // lines that were skipped, each also logged as an error.
    std::vector<Problem> Read(std::string_view text, std::string_view fileName);
    // Adds a motion made in code, replacing one for the same clip.
    void Add(ClipMotion motion);
    // The motion of the clip with this name; null when it has none.
    std::shared_ptr<const ClipMotion> Find(std::string_view clip) const;
    // Every motion, in the order it was added.
    const std::vector<std::shared_ptr<const ClipMotion>>& motions() const { return _motions; }

    // The rules a motion keeps against the clip file: it moves a clip of the file and has no key
    // after that clip's end. Each broken rule names the line of the clip or of the key.
    std::vector<Problem> CheckClips(const AnimationClipLibrary& clips) const;
    // The rule a motion keeps against the rig: it moves only bones of the rig. Each broken rule
    // names the line of the bone's first key.
    std::vector<Problem> CheckBones(const std::vector<std::string>& bones) const;
    // The names of the clips of the clip file that have no motion yet, in the clip file's order.
    std::vector<std::string> ClipsWithoutMotion(const AnimationClipLibrary& clips) const;

private:
    std::vector<std::shared_ptr<const ClipMotion>> _motions;
};

}  // namespace KorvEngine
