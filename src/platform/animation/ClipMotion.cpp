/*
 * Samples a clip's key tracks at any time. The three `At` methods share one search, `Bracket`,
 * which picks two neighbouring keys and a blend fraction, and each method then blends the values
 * in its own way. The search is binary, so every channel must already be sorted by time. An empty
 * channel is answered before the search with a neutral value.
 */
#include "platform/animation/ClipMotion.h"

#include <algorithm>

namespace KorvEngine {
namespace {

// Where a time falls among sorted keys: the key at or before it, the key after it and how far
// between them (0 to 1). Before the first key and after the last both ends are that key.
template <typename TValue>
void Bracket(const std::vector<ClipMotion::Key<TValue>>& keys, float time, size_t& from, size_t& to, float& fraction) {
    // `upper_bound` finds the first key strictly later than the time, so a time exactly on a key
    // starts from that key. `keys` must not be empty, as index 0 is answered even then.
    const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                        [](float t, const ClipMotion::Key<TValue>& key) { return t < key.time; });
    fraction = 0.0f;
    if (after == keys.begin()) {
        from = to = 0;
        return;
    }
    if (after == keys.end()) {
        from = to = keys.size() - 1;
        return;
    }
    to = static_cast<size_t>(after - keys.begin());
    from = to - 1;
    const float span = keys[to].time - keys[from].time;
    // With keys at 0, 1 and 3 s, time 1.5 gives from 1, to 2 and fraction (1.5 - 1) / 2 = 0.25.
    fraction = span > 0.0f ? (time - keys[from].time) / span : 1.0f;
}

}  // namespace

glm::quat ClipMotion::Track::RotationAt(float time) const {
    if (rotations.empty()) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    size_t from = 0, to = 0;
    float fraction = 0.0f;
    Bracket(rotations, time, from, to, fraction);
    // Outside the keys the stored rotation is returned as it is, with no slerp.
    if (from == to) return rotations[from].value;
    return glm::slerp(rotations[from].value, rotations[to].value, fraction);
}

glm::vec3 ClipMotion::Track::PositionAt(float time) const {
    if (positions.empty()) return glm::vec3(0.0f);
    size_t from = 0, to = 0;
    float fraction = 0.0f;
    Bracket(positions, time, from, to, fraction);
    return glm::mix(positions[from].value, positions[to].value, fraction);
}

glm::vec3 ClipMotion::Track::ScaleAt(float time) const {
    if (scales.empty()) return glm::vec3(1.0f);
    size_t from = 0, to = 0;
    float fraction = 0.0f;
    Bracket(scales, time, from, to, fraction);
    return glm::mix(scales[from].value, scales[to].value, fraction);
}

const ClipMotion::Track* ClipMotion::Find(const std::string& bone) const {
    for (const Track& track : tracks) {
        if (track.bone == bone) return &track;
    }
    return nullptr;
}

// Reads just the last key of each channel, which is the latest only while the channels stay
// sorted.
float ClipMotion::LastKeyTime() const {
    float last = 0.0f;
    for (const Track& track : tracks) {
        if (!track.rotations.empty()) last = std::max(last, track.rotations.back().time);
        if (!track.positions.empty()) last = std::max(last, track.positions.back().time);
        if (!track.scales.empty()) last = std::max(last, track.scales.back().time);
    }
    return last;
}

}  // namespace KorvEngine
