/*
 * Runs Utf8Decoder over well-formed and malformed byte strings and compares the code points it
 * yields. A table supplies the inputs, and Decode drains the decoder into a vector for each.
 */
#include "platform/text/Utf8Decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace KorvEngine;

namespace {

// The loop ends only if Next consumes at least one byte per call, on malformed input too.
std::vector<uint32_t> Decode(std::string_view text) {
    std::vector<uint32_t> codepoints;
    for (Utf8Decoder decoder(text); !decoder.AtEnd();) codepoints.push_back(decoder.Next());
    return codepoints;
}

constexpr uint32_t kBad = Utf8Decoder::kReplacement;

struct DecodeCase {
    const char* name;
    // A std::string carries its length, so a zero byte can be part of the input.
    std::string bytes;
    std::vector<uint32_t> expected;
};

TEST(Utf8DecoderTest, DecodesWellFormedTextAndReplacesEveryMalformedPart) {
    // A cut-off but valid prefix gives one replacement: E2 82 before "A" becomes a single one.
    // Where the second byte is not allowed after the lead, as in E0 80 AF, each byte is replaced
    // separately, giving three.
    const std::vector<DecodeCase> cases = {
        {"plain", "Go!", {'G', 'o', '!'}},
        {"empty", "", {}},
        {"e acute, two bytes", "caf\xC3\xA9", {'c', 'a', 'f', 0xE9}},
        {"u umlaut and sharp s", "\xC3\xBC\xC3\x9F", {0xFC, 0xDF}},
        {"euro sign, three bytes", "\xE2\x82\xAC", {0x20AC}},
        {"emoji, four bytes", "\xF0\x9F\x98\x80", {0x1F600}},
        {"highest code point", "\xF4\x8F\xBF\xBF", {0x10FFFF}},
        {"stray continuation byte", "a\x80" "b", {'a', kBad, 'b'}},
        {"byte never in UTF-8", "\xFF", {kBad}},
        {"cut-off three-byte sequence before ASCII", "\xE2\x82" "A", {kBad, 'A'}},
        {"cut-off four-byte sequence at the end", "\xF0\x9F\x98", {kBad}},
        {"overlong slash", "\xC0\xAF", {kBad, kBad}},
        {"overlong three-byte form", "\xE0\x80\xAF", {kBad, kBad, kBad}},
        {"surrogate half", "\xED\xA0\x80", {kBad, kBad, kBad}},
        {"above U+10FFFF", "\xF4\x90\x80\x80", {kBad, kBad, kBad, kBad}},
        {"lead byte followed by a lead byte", "\xC3\xC3\xA9", {kBad, 0xE9}},
        {"zero byte is a character", std::string("a\0b", 3), {'a', 0, 'b'}},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Decode(c.bytes), c.expected);
    }
}

}  // namespace
