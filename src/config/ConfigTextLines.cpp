#include "config/ConfigTextLines.h"

#include <spdlog/fmt/fmt.h>

#include <stdexcept>

namespace VellFramework {

ConfigTextLines::ConfigTextLines(std::string_view content, std::string_view commentMarker)
    : _content(content), _commentMarker(commentMarker) {
    SkipHeader();
}

bool ConfigTextLines::Next(ConfigTextLine& line) {
    while (_position < _content.size()) {
        const std::string_view text = TakeLine();
        // A bare CRLF counts as empty too, since its CR is already gone; a line of blanks does
        // not.
        if (text.empty()) throw std::invalid_argument(fmt::format("line {} is empty", _lineNumber));
        if (!_commentMarker.empty() && IsComment(text, _commentMarker)) continue;
        line = ConfigTextLine{text, _lineNumber};
        return true;
    }
    return false;
}

bool ConfigTextLines::IsComment(std::string_view text, std::string_view commentMarker) {
    const std::size_t firstNonBlank = text.find_first_not_of(" \t");
    // The npos test comes first because substr would throw on an all-blank line.
    return firstNonBlank != std::string_view::npos && text.substr(firstNonBlank).starts_with(commentMarker);
}

// The line at the reading position without its LF or CRLF; the position moves past it.
std::string_view ConfigTextLines::TakeLine() {
    const std::size_t lineFeed = _content.find('\n', _position);
    const std::size_t end = lineFeed == std::string_view::npos ? _content.size() : lineFeed;
    std::string_view text = _content.substr(_position, end - _position);
    // In "h\na\n" the last record moves the position to 4, the size, so no empty line follows.
    _position = lineFeed == std::string_view::npos ? _content.size() : lineFeed + 1;
    ++_lineNumber;
    if (text.ends_with('\r')) text.remove_suffix(1);
    return text;
}

// The first line is the column header and is never read.
void ConfigTextLines::SkipHeader() {
    if (!_content.empty()) TakeLine();
}

}  // namespace VellFramework
