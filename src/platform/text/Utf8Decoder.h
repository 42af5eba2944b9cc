#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace KorvEngine {

// Reads the code points of a UTF-8 text one by one. Malformed input (a stray continuation byte,
// a cut-off sequence, an overlong form, a surrogate, a value above U+10FFFF) becomes U+FFFD, one
// per maximal malformed part, and reading always moves on: no text can stop a label.
class Utf8Decoder {
public:
    // The code point that stands for malformed bytes.
    static constexpr uint32_t kReplacement = 0xFFFD;

    // Starts reading at the first byte of the text.
    explicit Utf8Decoder(std::string_view text) : _text(text) {}

    // Whether every byte has been read.
    bool AtEnd() const { return _position >= _text.size(); }
    // The next code point; U+FFFD for malformed bytes. Call only while not AtEnd().
    uint32_t Next();

private:
    uint8_t ByteAt(size_t index) const { return static_cast<uint8_t>(_text[index]); }

    std::string_view _text;
    size_t _position = 0;
};

}  // namespace KorvEngine
