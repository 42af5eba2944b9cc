#pragma once

#include <glm/vec3.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace KorvEngine {

// The bones a character's clips may move, by name, each under its parent, read from the rig file
// (assets/Animation/Rig.txt) that the motion file and the character builder share. One bone a
// line: its name, its parent's name (or '-' for a root), then where it sits in its rest pose,
// x y z metres from its parent (from the character's feet for a root). A parent is listed before
// its children. '#' starts a comment. A line that does not fit is skipped with one error line.
class AnimationRig {
public:
    // One bone, the bone it hangs from (empty for a root) and its rest offset from it.
    struct Bone {
        std::string name;
        std::string parent;
        glm::vec3 rest{0.0f};
    };
    // A line of a rig file that was skipped, and why.
    struct Problem {
        int line = 0;
        std::string text;
    };

    // Where the game's rig lives, as a resource path.
    static constexpr std::string_view kResourcePath = "Animation/Rig";

    // Loads the rig file at a resource path; false (and a warning) when it cannot be read.
    bool Load(std::string_view resourcePath = kResourcePath);
    // Adds the bones of a rig file's text (fileName names it in error lines); answers the lines
    // that were skipped, each also logged as an error.
    std::vector<Problem> Read(std::string_view text, std::string_view fileName);
    // Every bone, parents before their children.
    const std::vector<Bone>& bones() const { return _bones; }
    // The bones' names, in the same order.
    std::vector<std::string> names() const;
    // Whether the rig has a bone of this name.
    bool Has(std::string_view name) const;

private:
    std::vector<Bone> _bones;
};

}  // namespace KorvEngine
