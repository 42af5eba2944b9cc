/*
 * Builds a flat list of bones from a rig text in which parents come before children. Load fetches
 * the text and Read checks each line against the bones accepted so far, then appends it or reports
 * it. Because bones are only ever appended after that check, one forward pass over the list meets
 * each parent before its children.
 */
#include "platform/animation/AnimationRig.h"

#include "platform/animation/AnimationFileWords.h"

#include "platform/core/Log.h"
#include "platform/core/QuotedText.h"
#include "platform/device/Resources.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

namespace KorvEngine {
namespace {

// Splits at whitespace only; quotes have no meaning here, so a bone's name cannot hold spaces.
std::vector<std::string> Words(std::string_view line) {
    std::istringstream stream{std::string(line)};
    std::vector<std::string> words;
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

// Reads the three numbers of a rest offset; false when one is not a finite number.
bool ReadOffset(const std::vector<std::string>& words, glm::vec3& offset) {
    // Words 2 to 4 hold x, y and z, so the caller must have checked that there are five words. On
    // failure the offset may be partly filled.
    for (int axis = 0; axis < 3; ++axis) {
        const std::string& word = words[2 + static_cast<size_t>(axis)];
        const std::optional<float> value = AnimationFileWords::Number(word);
        if (!value) return false;
        offset[axis] = *value;
    }
    return true;
}

}  // namespace

bool AnimationRig::Load(std::string_view resourcePath) {
    const std::optional<std::string> text = Resources::LoadText(resourcePath);
    if (!text) return false;
    Read(*text, std::string(resourcePath) + ".txt");
    return true;
}

// Adds to the bones already held, so reading the same text twice reports its bones as already
// listed the second time.
std::vector<AnimationRig::Problem> AnimationRig::Read(std::string_view text, std::string_view fileName) {
    std::vector<Problem> problems;
    int lineNumber = 0;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = text.find('\n', start);
        const std::string_view line = text.substr(start, end == std::string_view::npos ? text.size() - start : end - start);
        start = end == std::string_view::npos ? text.size() + 1 : end + 1;
        ++lineNumber;
        const std::vector<std::string> words = Words(line.substr(0, line.find('#')));
        if (words.empty()) continue;
        std::string error;
        glm::vec3 rest(0.0f);
        // The count is checked first because the later tests index into the words. "Shin Thigh 0
        // -0.4 0" has five and passes if Thigh is listed and Shin is not.
        if (words.size() != 5) {
            error = "a bone needs a name, its parent's name (or '-') and its rest offset x y z";
        } else if (!ReadOffset(words, rest)) {
            error = fmt::format("the rest offset of '{}' is not three numbers", QuotedText(words[0]));
        } else if (Has(words[0])) {
            error = fmt::format("the bone '{}' is already listed", QuotedText(words[0]));
        } else if (words[1] != "-" && !Has(words[1])) {
            // A bone whose parent's line was skipped is skipped as well, and so is one that names
            // itself as parent, since it is not in the list yet.
            error = fmt::format("the parent '{}' of '{}' is not listed before it", QuotedText(words[1]), QuotedText(words[0]));
        }
        if (error.empty()) {
            // The file's '-' is stored as an empty parent, the mark of a root.
            _bones.push_back({words[0], words[1] == "-" ? std::string() : words[1], rest});
            continue;
        }
        Log::Error("{}:{}: {}; the line is skipped", QuotedText(fileName, kQuotedPathLength), lineNumber, error);
        problems.push_back({lineNumber, std::move(error)});
    }
    return problems;
}

std::vector<std::string> AnimationRig::names() const {
    std::vector<std::string> names;
    names.reserve(_bones.size());
    for (const Bone& bone : _bones) names.push_back(bone.name);
    return names;
}

bool AnimationRig::Has(std::string_view name) const {
    return std::any_of(_bones.begin(), _bones.end(), [&](const Bone& bone) { return bone.name == name; });
}

}  // namespace KorvEngine
