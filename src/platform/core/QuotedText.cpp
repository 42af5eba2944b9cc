#include "platform/core/QuotedText.h"

#include <cstdint>

namespace KorvEngine {
namespace {

constexpr std::string_view kCutMark = "…";
constexpr std::size_t kEscapeLength = 4;  // "\xNN"

// The length in bytes of the well-formed UTF-8 sequence at the start of text, or 0 when its
// first byte starts none (a stray continuation byte, an overlong form, a surrogate, a value above
// U+10FFFF or a cut sequence).
std::size_t Utf8SequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    uint8_t low = 0x80;
    uint8_t high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // no overlong forms
        if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    if (byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    }
    return length;
}

// Whether a well-formed sequence is a C0 or C1 control character or DEL.
bool NeedsEscape(std::string_view sequence) {
    const auto lead = static_cast<uint8_t>(sequence[0]);
    if (sequence.size() == 1) return lead < 0x20 || lead == 0x7F;
    return lead == 0xC2 && static_cast<uint8_t>(sequence[1]) < 0xA0;  // U+0080..U+009F
}

void AppendEscaped(std::string_view bytes, std::string& out) {
    constexpr std::string_view kHex = "0123456789ABCDEF";
    for (const char c : bytes) {
        const auto value = static_cast<uint8_t>(c);
        out += "\\x";
        out += kHex[value >> 4];
        out += kHex[value & 0x0F];
    }
}

}  // namespace

std::string QuotedText(std::string_view text, std::size_t length) {
    std::string out;
    std::size_t shown = 0;  // characters written so far
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t sequence = Utf8SequenceLength(text.substr(at));
        const std::string_view piece = text.substr(at, sequence == 0 ? 1 : sequence);
        const bool escaped = sequence == 0 || NeedsEscape(piece);
        const std::size_t width = escaped ? kEscapeLength * piece.size() : 1;
        if (shown + width > length) {
            out += kCutMark;
            return out;
        }
        if (escaped) {
            AppendEscaped(piece, out);
        } else {
            out += piece;
        }
        shown += width;
        at += piece.size();
    }
    return out;
}

}  // namespace KorvEngine
