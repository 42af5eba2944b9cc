/*
 * Cuts lines into words and numbers without copying: the words are views into the caller's text,
 * which must outlive them.
 */
#include "platform/animation/AnimationFileWords.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace KorvEngine {

std::string_view AnimationFileWords::Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

bool AnimationFileWords::Split(std::string_view text, std::vector<std::string_view>& words) {
    size_t at = 0;
    while (at < text.size()) {
        if (text[at] == ' ' || text[at] == '\t' || text[at] == '\r') {
            ++at;
            continue;
        }
        // A quote opens a quoted word only where a word begins; inside a plain word it is an
        // ordinary character. An empty pair of quotes still counts as a word, so callers can
        // receive an empty one.
        if (text[at] == '"') {
            const size_t close = text.find('"', at + 1);
            if (close == std::string_view::npos) return false;
            words.push_back(text.substr(at + 1, close - at - 1));
            at = close + 1;
            continue;
        }
        const size_t end = text.find_first_of(" \t\r", at);
        const size_t stop = end == std::string_view::npos ? text.size() : end;
        words.push_back(text.substr(at, stop - at));
        at = stop;
    }
    return true;
}

std::optional<float> AnimationFileWords::Number(std::string_view word) {
    float value = 0.0f;
    // Parsing must stop exactly at the word's end: "1.5" passes, while "1.5s" stops at the 's' and
    // is refused.
    const auto [end, failure] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (failure != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace KorvEngine
