#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace KorvEngine {

// The motion of one clip: for each bone it moves, key rotations, positions and scales in time order.
// A bone's pose between two keys is their blend (rotations turn the short way); before its first
// key it holds the first, after its last key it holds the last. A bone a clip has no track for
// keeps whatever pose it has. Read once from the motion file and shared, unchanged.
struct ClipMotion {
    // One key of a channel: where on the clip's timeline, and the value there.
    template <typename TValue>
    struct Key {
        float time = 0.0f;
        TValue value{};
        int sourceLine = 0;  // the key's line in its file; 0 for one made in code
    };

    // The keys of one bone: rotations, positions, scales, any of them possibly empty.
    struct Track {
        std::string bone;
        std::vector<Key<glm::quat>> rotations;  // sorted by time
        std::vector<Key<glm::vec3>> positions;  // sorted by time
        std::vector<Key<glm::vec3>> scales;     // sorted by time
        int sourceLine = 0;                     // the line of the bone's first key; 0 in code

        // The bone's local rotation at a time of the clip (identity when it has no rotation keys).
        glm::quat RotationAt(float time) const;
        // The bone's local position at a time of the clip (zero when it has no position keys).
        glm::vec3 PositionAt(float time) const;
        // The bone's local scale at a time of the clip (one when it has no scale keys).
        glm::vec3 ScaleAt(float time) const;
    };

    std::string clip;           // the name of the clip it moves
    std::vector<Track> tracks;  // one per bone, in the order the bones first appear
    int sourceLine = 0;         // the line that starts the clip's motion; 0 for one made in code

    // The track of a bone; null when the clip does not move it.
    const Track* Find(const std::string& bone) const;
    // The latest key time of any track (0 without keys).
    float LastKeyTime() const;
};

}  // namespace KorvEngine
