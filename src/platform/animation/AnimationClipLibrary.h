#pragma once

#include "platform/animation/AnimationClip.h"

#include <memory>
#include <string>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace KorvEngine {

// The game's clips by name, read from the clip file (assets/Animation/Clips.txt). One clip a
// line: its name (in double quotes when it has spaces), its length in seconds, its wrap mode
// (Once, Loop or ClampForever), then its events, each after a '|': a time in seconds, a message
// and an optional argument. '#' starts a comment. A malformed line is skipped with one error
// line naming the file and the line; the rest of the file loads.
class AnimationClipLibrary {
public:
    // A line of a clip file that was skipped, and why.
    struct Problem {
        int line = 0;
        std::string text;
    };

    // Where the game's clips live, as a resource path.
    static constexpr std::string_view kResourcePath = "Animation/Clips";

    // Loads the clip file at a resource path; false (and a warning) when it cannot be read.
    bool Load(std::string_view resourcePath = kResourcePath);
    // Adds the clips of a clip file's text (fileName names it in error lines); answers the
    // lines that were skipped, each also logged as an error.
    std::vector<Problem> Read(std::string_view text, std::string_view fileName);
    // Adds a clip made in code, replacing one of the same name.
    void Add(AnimationClip clip);
    // The clip with this name; null when there is none.
    std::shared_ptr<const AnimationClip> Find(std::string_view name) const;
    // Every clip, in the order it was added.
    const std::vector<std::shared_ptr<const AnimationClip>>& clips() const { return _clips; }
    // How many clips there are.
    int count() const { return static_cast<int>(_clips.size()); }

private:
    // Hashes a clip name given as any kind of string, so a look-up makes no copy.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    std::vector<std::shared_ptr<const AnimationClip>> _clips;
    std::unordered_map<std::string, size_t, NameHash, std::equal_to<>> _indexByName;  // into _clips
};

}  // namespace KorvEngine
