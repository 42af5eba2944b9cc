#pragma once

#include <cstdint>
#include <string_view>

namespace VellFramework {

// One record line of a table text.
struct ConfigTextLine {
    std::string_view text;  // without its line break
    int32_t number = 0;     // 1-based line number in the text (the header is line 1)
};

// Walks the record lines of a table text: skips the header line, understands LF and CRLF line
// ends, skips comment lines when the record type has a comment marker, and refuses empty lines.
class ConfigTextLines {
public:
    // Lines of `content`; `commentMarker` empty when the record type has no comment lines.
    ConfigTextLines(std::string_view content, std::string_view commentMarker);

    // The next record line; false once the text is used up. Throws std::invalid_argument
    // ("line 5 is empty") for an empty line after the header.
    bool Next(ConfigTextLine& line);

    // Whether the first non-blank characters of a line are the comment marker.
    static bool IsComment(std::string_view text, std::string_view commentMarker);

private:
    std::string_view TakeLine();
    void SkipHeader();

    std::string_view _content;
    std::string_view _commentMarker;
    std::size_t _position = 0;
    int32_t _lineNumber = 0;
};

}  // namespace VellFramework
