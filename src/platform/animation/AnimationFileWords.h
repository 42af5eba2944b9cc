#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace KorvEngine {

// How the animation's text files (the clip file, the motion file, the rig) cut their lines:
// words split by blanks, a word in double quotes holding spaces, numbers written the "." way.
class AnimationFileWords {
public:
    // The text without blanks at either end.
    static std::string_view Trimmed(std::string_view text);
    // Adds the words of a line to words; false on an unclosed quote.
    static bool Split(std::string_view text, std::vector<std::string_view>& words);
    // A finite number written the "." way over the whole word, or nothing.
    static std::optional<float> Number(std::string_view word);
};

}  // namespace KorvEngine
