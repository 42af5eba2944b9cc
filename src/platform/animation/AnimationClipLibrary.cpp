/*
 * Turns the lines of a clip text into shared, read-only clips that can be found by name. Load
 * fetches the text and hands it to Read, which cuts it into lines, parses each one, and files the
 * good ones in a vector with a name-to-index map beside it. Add files a ready-made clip the same
 * way, so the index stored for a name must stay that clip's slot in the vector.
 */
#include "platform/animation/AnimationClipLibrary.h"

#include "platform/animation/AnimationFileWords.h"
#include "platform/core/Log.h"
#include "platform/core/QuotedText.h"
#include "platform/device/Resources.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace KorvEngine {
namespace {

// One clip line cut into its clip part and its event parts, or what is wrong with it.
struct ParsedLine {
    // Set only when the whole line fits; Read may still add a duplicate-name error beside it.
    std::optional<AnimationClip> clip;
    std::string error;
};

// Reads "name length wrap" into the clip; an error text when it does not fit.
std::string ReadClipPart(std::string_view part, AnimationClip& clip) {
    std::vector<std::string_view> words;
    if (!AnimationFileWords::Split(part, words)) return "a quoted name is not closed";
    if (words.size() != 3) return "a clip needs a name, a length and a wrap mode";
    if (words[0].empty()) return "the clip name is empty";
    clip.name = std::string(words[0]);
    const std::optional<float> length = AnimationFileWords::Number(words[1]);
    // AnimationState divides by the length for its normalized time, so zero is refused along with
    // negatives.
    if (!length || !(*length > 0.0f)) {
        return fmt::format("the length '{}' is not a number of seconds above 0", QuotedText(words[1]));
    }
    clip.length = *length;
    if (!ParseWrapMode(words[2], clip.wrapMode)) {
        return fmt::format("the wrap mode '{}' is none of Once, Loop, ClampForever", QuotedText(words[2]));
    }
    // A clip in the library is what Default falls back to, so it gets a concrete mode here.
    if (clip.wrapMode == WrapMode::Default) clip.wrapMode = WrapMode::Once;
    return {};
}

// Reads "time message [argument]" into an event of the clip; an error text when it does not fit.
std::string ReadEventPart(std::string_view part, AnimationClip& clip) {
    std::vector<std::string_view> words;
    if (!AnimationFileWords::Split(part, words)) return "a quoted argument is not closed";
    if (words.size() < 2 || words.size() > 3) {
        return fmt::format("the event '{}' is not 'time message [argument]'", QuotedText(AnimationFileWords::Trimmed(part)));
    }
    const std::optional<float> time = AnimationFileWords::Number(words[0]);
    // Both ends are allowed: with a length of 1.5, events at 0 and 1.5 fit and 1.6 is refused. The
    // length is already set because ReadLine reads the clip part first.
    if (!time || *time < 0.0f || *time > clip.length) {
        return fmt::format("the event time '{}' is not between 0 and the clip's length {}", QuotedText(words[0]),
                           clip.length);
    }
    AnimationEvent event{*time, std::string(words[1]), words.size() == 3 ? std::string(words[2]) : std::string()};
    clip.events.push_back(std::move(event));
    return {};
}

// A whole line without its comment: the clip part, then each event part after a '|'.
ParsedLine ReadLine(std::string_view line) {
    ParsedLine parsed;
    AnimationClip clip;
    size_t start = 0;
    bool first = true;
    while (true) {
        // For "Kick 1.5 Once | 0.5 KickDone" the bar is at 14, so the clip part is the first 14
        // characters and the next part starts at 15. A trailing '|' leaves an empty part, which
        // fails as an event and drops the whole line.
        const size_t bar = line.find('|', start);
        const std::string_view part = line.substr(start, bar == std::string_view::npos ? line.size() - start : bar - start);
        parsed.error = first ? ReadClipPart(part, clip) : ReadEventPart(part, clip);
        if (!parsed.error.empty()) return parsed;
        first = false;
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    parsed.clip = std::move(clip);
    return parsed;
}

}  // namespace

// Skipped lines do not make this false; they show up only in the log.
bool AnimationClipLibrary::Load(std::string_view resourcePath) {
    const std::optional<std::string> text = Resources::LoadText(resourcePath);
    if (!text) return false;
    Read(*text, std::string(resourcePath) + ".txt");
    return true;
}

std::vector<AnimationClipLibrary::Problem> AnimationClipLibrary::Read(std::string_view text, std::string_view fileName) {
    std::vector<Problem> problems;
    int lineNumber = 0;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? text.size() - start : end - start);
        // One past the size ends the loop after the last line. A text ending in a newline gives
        // one more, empty line, which is passed over.
        start = end == std::string_view::npos ? text.size() + 1 : end + 1;
        ++lineNumber;
        // The comment is cut before quotes are looked at, so a '#' inside a quoted name ends the
        // line too.
        line = AnimationFileWords::Trimmed(line.substr(0, line.find('#')));
        if (line.empty()) continue;
        ParsedLine parsed = ReadLine(line);
        // The first definition wins here, whether it came from this text, an earlier one or Add.
        if (parsed.clip && Find(parsed.clip->name)) {
            parsed.error = fmt::format("the clip '{}' is already defined", QuotedText(parsed.clip->name));
        }
        if (!parsed.error.empty()) {
            Log::Error("{}:{}: {}; the line is skipped", QuotedText(fileName, kQuotedPathLength), lineNumber,
                       parsed.error);
            problems.push_back({lineNumber, std::move(parsed.error)});
            continue;
        }
        parsed.clip->sourceLine = lineNumber;
        // The size before the push is the slot the clip is about to take, and the name is copied
        // before the clip is moved away.
        _indexByName.emplace(parsed.clip->name, _clips.size());
        _clips.push_back(std::make_shared<const AnimationClip>(std::move(*parsed.clip)));
    }
    return problems;
}

void AnimationClipLibrary::Add(AnimationClip clip) {
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    auto made = std::make_shared<const AnimationClip>(std::move(clip));
    // A taken name leaves the map as it was and yields its old index, so the replacement keeps its
    // predecessor's place in the order. Whoever holds the old clip's pointer keeps the old clip.
    const auto [entry, added] = _indexByName.emplace(made->name, _clips.size());
    if (added) {
        _clips.push_back(std::move(made));
    } else {
        _clips[entry->second] = std::move(made);
    }
}

std::shared_ptr<const AnimationClip> AnimationClipLibrary::Find(std::string_view name) const {
    const auto found = _indexByName.find(name);
    return found == _indexByName.end() ? nullptr : _clips[found->second];
}

}  // namespace KorvEngine
