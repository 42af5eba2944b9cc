#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace KorvEngine {

// How many characters of someone's text an error or warning line shows at most.
constexpr std::size_t kQuotedTextLength = 80;
// How many characters of a file path a line shows at most: paths are long but not unbounded.
constexpr std::size_t kQuotedPathLength = 1024;
// How many characters of a whole message that repeats someone's text (a JSON parser's, the
// command line's) a line shows at most.
constexpr std::size_t kQuotedMessageLength = 240;

// Someone's text (a script line, a table field, a clip name, a command-line value) made safe to
// show inside a log or error line: at most `length` characters (an escape counts as its four),
// with control characters (C0, DEL, C1) and bytes that are not UTF-8 written as \xNN, and "…" at
// the end when the text was cut. Short, printable UTF-8 comes back as it is, so quoting a quoted
// text again changes nothing.
std::string QuotedText(std::string_view text, std::size_t length = kQuotedTextLength);

}  // namespace KorvEngine
