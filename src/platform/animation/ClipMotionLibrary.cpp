/*
 * Turns motion text into one immutable `ClipMotion` per clip name and checks the results against
 * the clips and the rig. `Read` walks the text line by line and gathers keys in a motion that is
 * still open; the next 'clip' line or the end of the text sorts it and hands it to `Add`. Motions
 * are held by shared pointer to const, so callers of `Find` can keep one while the library
 * changes. The checks run on what is already loaded and report problems without altering or
 * removing anything.
 */
#include "platform/animation/ClipMotionLibrary.h"

#include "platform/animation/AnimationFileWords.h"
#include "platform/animation/AnimationClipLibrary.h"
#include "platform/core/Log.h"
#include "platform/core/QuotedText.h"
#include "platform/device/Resources.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace KorvEngine {
namespace {

// Euler degrees as a rotation, turned about z, then x, then y (as a transform's Euler angles).
glm::quat FromEulerDegrees(const glm::vec3& degrees) {
    // A quaternion product applies its rightmost factor first, so the factors stand in reverse of
    // the turning order. Swapping them changes the pose whenever more than one angle is set.
    const glm::vec3 radians = glm::radians(degrees);
    return glm::angleAxis(radians.y, glm::vec3(0, 1, 0)) * glm::angleAxis(radians.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(radians.z, glm::vec3(0, 0, 1));
}

// Finds the bone's track or appends an empty one that remembers this line as its first. The
// reference points into `motion.tracks`, so it holds only until another track is added.
ClipMotion::Track& TrackOf(ClipMotion& motion, std::string_view bone, int line) {
    for (ClipMotion::Track& track : motion.tracks) {
        if (track.bone == bone) return track;
    }
    motion.tracks.push_back({std::string(bone), {}, {}, {}, line});
    return motion.tracks.back();
}

// Adds a key to a channel of a bone; an error text when the channel already has a key at that time.
template <typename TValue>
std::string AddKey(std::vector<ClipMotion::Key<TValue>>& keys, std::string_view bone, std::string_view channel, float time,
                   const TValue& value, int line) {
    // The times are compared exactly, so 0.5 and 0.5001 are two keys. Refusing an equal time keeps
    // the first key read and leaves no two keys of a channel in a tie when they are sorted.
    const auto same = std::find_if(keys.begin(), keys.end(), [&](const auto& key) { return key.time == time; });
    if (same != keys.end()) return fmt::format("'{}' already has a {} key at {} s", QuotedText(bone), channel, time);
    keys.push_back({time, value, line});
    return {};
}

// Reads "BONE TIME rot|pos|scale X Y Z" into the motion; an error text when it does not fit.
std::string ReadKey(const std::vector<std::string_view>& words, ClipMotion& motion, int line) {
    // Everything is checked before the motion is touched, so a malformed line neither creates a
    // track nor leaves half a key behind.
    if (words.size() != 6) return "a key needs a bone, a time, 'rot', 'pos' or 'scale' and three numbers";
    const std::optional<float> time = AnimationFileWords::Number(words[1]);
    if (!time || *time < 0.0f) return fmt::format("the key time '{}' is not a number of seconds from 0", QuotedText(words[1]));
    if (words[2] != "rot" && words[2] != "pos" && words[2] != "scale") {
        return fmt::format("the channel '{}' is none of rot, pos and scale", QuotedText(words[2]));
    }
    glm::vec3 value(0.0f);
    for (int axis = 0; axis < 3; ++axis) {
        const std::optional<float> number = AnimationFileWords::Number(words[3 + static_cast<size_t>(axis)]);
        if (!number) return fmt::format("'{}' is not a number", QuotedText(words[3 + static_cast<size_t>(axis)]));
        value[axis] = *number;
    }
    // The words are views into the file's text; the bone name is copied into a string when its
    // track is made, so the motion does not depend on that text afterwards.
    ClipMotion::Track& track = TrackOf(motion, words[0], line);
    if (words[2] == "rot") return AddKey(track.rotations, words[0], "rotation", *time, FromEulerDegrees(value), line);
    if (words[2] == "pos") return AddKey(track.positions, words[0], "position", *time, value, line);
    return AddKey(track.scales, words[0], "scale", *time, value, line);
}

// Key lines may come in any order of time in the file, but sampling searches the channels as
// sorted lists. This must therefore run before a motion read from text is added.
void SortKeys(ClipMotion& motion) {
    const auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
    for (ClipMotion::Track& track : motion.tracks) {
        std::stable_sort(track.rotations.begin(), track.rotations.end(), byTime);
        std::stable_sort(track.positions.begin(), track.positions.end(), byTime);
        std::stable_sort(track.scales.begin(), track.scales.end(), byTime);
    }
    // A track whose only key line was skipped has no keys: it moves nothing.
    std::erase_if(motion.tracks, [](const ClipMotion::Track& track) {
        return track.rotations.empty() && track.positions.empty() && track.scales.empty();
    });
}

// The earliest line of a key after the time `end`, or `orElse` when there is none earlier.
template <typename TValue>
int FirstLineAfter(const std::vector<ClipMotion::Key<TValue>>& keys, float end, int orElse) {
    // Zero stands for "no line found yet", so any late key replaces it; otherwise only a smaller
    // line number does. Passing one channel's answer as the next one's `orElse` gives the minimum
    // over several channels.
    int first = orElse;
    for (const auto& key : keys) {
        if (key.time > end && (first == 0 || key.sourceLine < first)) first = key.sourceLine;
    }
    return first;
}

}  // namespace

bool ClipMotionLibrary::Load(std::string_view resourcePath) {
    const std::optional<std::string> text = Resources::LoadText(resourcePath);
    if (!text) return false;
    // The extension is added only to name the file in error lines. Skipped lines do not make the
    // load fail: the answer is false only when no text could be had.
    Read(*text, std::string(resourcePath) + ".txt");
    return true;
}

std::vector<ClipMotionLibrary::Problem> ClipMotionLibrary::Read(std::string_view text, std::string_view fileName) {
    std::vector<Problem> problems;
    std::optional<ClipMotion> current;
    // Closes the open motion, if there is one. Resetting `current` afterwards matters, because a
    // moved-from optional still counts as holding a value.
    const auto finish = [&] {
        if (!current) return;
        SortKeys(*current);
        Add(std::move(*current));
        current.reset();
    };
    int lineNumber = 0;
    size_t start = 0;
    // The last line may lack a newline, so `start` moves to one past the size to end the loop. For
    // "a\nb" (size 3) it goes 0, 2, 4. Text that ends in a newline yields one more empty line,
    // which is skipped.
    while (start <= text.size()) {
        const size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? text.size() - start : end - start);
        start = end == std::string_view::npos ? text.size() + 1 : end + 1;
        ++lineNumber;
        // The comment is cut before trimming, so a line holding only a comment becomes empty.
        // Without a '#', `find` gives npos and the whole line stays. The line was counted above,
        // so numbers in messages still match the file.
        line = AnimationFileWords::Trimmed(line.substr(0, line.find('#')));
        if (line.empty()) continue;
        std::vector<std::string_view> words;
        std::string error;
        if (!AnimationFileWords::Split(line, words)) {
            error = "a quoted name is not closed";
        } else if (words[0] == "clip") {
            // The previous motion is closed before the new name is checked. That lets `Find` see
            // it, so a second 'clip' line for the same name is caught. It also leaves nothing open
            // after a bad 'clip' line, so the keys under it are reported instead of joining the
            // previous clip.
            finish();
            if (words.size() != 2 || words[1].empty()) {
                error = "'clip' needs one clip name";
            } else if (Find(words[1])) {
                error = fmt::format("the motion of '{}' is already defined", QuotedText(words[1]));
            } else {
                current.emplace(ClipMotion{std::string(words[1]), {}, lineNumber});
            }
        } else if (!current) {
            error = "a key comes before any 'clip' line";
        } else {
            error = ReadKey(words, *current, lineNumber);
        }
        if (error.empty()) continue;
        // The error is logged before it is moved into the list; the other order would log an
        // emptied text.
        Log::Error("{}:{}: {}; the line is skipped", QuotedText(fileName, kQuotedPathLength), lineNumber, error);
        problems.push_back({lineNumber, std::move(error)});
    }
    // No 'clip' line follows the last motion, so without this call it would be lost.
    finish();
    return problems;
}

// A replacement takes the old motion's place in the order. Whoever still holds the old pointer
// keeps the old motion, since only the library's own pointer is changed.
void ClipMotionLibrary::Add(ClipMotion motion) {
    auto made = std::make_shared<const ClipMotion>(std::move(motion));
    for (auto& existing : _motions) {
        if (existing->clip == made->clip) {
            existing = std::move(made);
            return;
        }
    }
    _motions.push_back(std::move(made));
}

std::shared_ptr<const ClipMotion> ClipMotionLibrary::Find(std::string_view clip) const {
    for (const auto& motion : _motions) {
        if (motion->clip == clip) return motion;
    }
    return nullptr;
}

// A motion without a matching clip gives one problem and no key checks, because there is no length
// to compare with. Otherwise each track gives at most one problem, however many of its keys are
// late.
std::vector<ClipMotionLibrary::Problem> ClipMotionLibrary::CheckClips(const AnimationClipLibrary& clips) const {
    std::vector<Problem> problems;
    for (const auto& motion : _motions) {
        const auto clip = clips.Find(motion->clip);
        if (!clip) {
            problems.push_back({motion->sourceLine, fmt::format("'{}' is not a clip of the clip file", QuotedText(motion->clip))});
            continue;
        }
        for (const ClipMotion::Track& track : motion->tracks) {
            const int lateLine = FirstLineAfter(track.rotations, clip->length,
                                                FirstLineAfter(track.positions, clip->length, FirstLineAfter(track.scales, clip->length, 0)));
            if (lateLine == 0) continue;
            problems.push_back({lateLine, fmt::format("'{}' keys '{}' after the clip's end at {} s", QuotedText(motion->clip),
                                                      QuotedText(track.bone), clip->length)});
        }
    }
    return problems;
}

// Reports once per track, not once per key, and needs no clip file.
std::vector<ClipMotionLibrary::Problem> ClipMotionLibrary::CheckBones(const std::vector<std::string>& bones) const {
    std::vector<Problem> problems;
    for (const auto& motion : _motions) {
        for (const ClipMotion::Track& track : motion->tracks) {
            if (std::find(bones.begin(), bones.end(), track.bone) != bones.end()) continue;
            problems.push_back({track.sourceLine, fmt::format("'{}' moves '{}', which is not a bone of the rig",
                                                              QuotedText(motion->clip), QuotedText(track.bone))});
        }
    }
    return problems;
}

std::vector<std::string> ClipMotionLibrary::ClipsWithoutMotion(const AnimationClipLibrary& clips) const {
    std::vector<std::string> missing;
    for (const auto& clip : clips.clips()) {
        if (!Find(clip->name)) missing.push_back(clip->name);
    }
    return missing;
}

}  // namespace KorvEngine
