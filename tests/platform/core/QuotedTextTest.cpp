/*
 * Checks how QuotedText makes arbitrary bytes fit to show: readable UTF-8 passes through, while
 * control characters and malformed sequences become one \xNN escape per byte. Text over the limit
 * is cut and ends in an ellipsis. A table covers the escaping, and separate tests cover the cut
 * and quoting twice.
 */
#include "platform/core/QuotedText.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

using namespace KorvEngine;

namespace {

struct QuoteCase {
    const char* what;
    std::string text;
    std::string shown;
};

class QuotedTextCases : public ::testing::TestWithParam<QuoteCase> {};

}  // namespace

TEST_P(QuotedTextCases, ShowsTheTextSafely) { EXPECT_EQ(QuotedText(GetParam().text), GetParam().shown); }

// Some literals are split, as in "a\x80" "b", because a hex escape swallows every hex digit after
// it and b is one. The nul case passes a length, since a string built from a plain literal would
// stop at the zero byte.
INSTANTIATE_TEST_SUITE_P(
    Texts, QuotedTextCases,
    ::testing::Values(
        QuoteCase{"plain", "Shield", "Shield"},
        QuoteCase{"empty", "", ""},
        QuoteCase{"utf8 kept", "Sm\xC3\xB8rrebr\xC3\xB8" "d \xE2\x82\xAC \xF0\x9F\x8F\x86", "Sm\xC3\xB8rrebr\xC3\xB8" "d \xE2\x82\xAC \xF0\x9F\x8F\x86"},
        QuoteCase{"nul", std::string("a\0b", 3), "a\\x00b"},
        QuoteCase{"controls", "\x1B[31mred\t\r\n\x7F", "\\x1B[31mred\\x09\\x0D\\x0A\\x7F"},
        QuoteCase{"c1 control", "a\xC2\x9B" "b", "a\\xC2\\x9Bb"},
        QuoteCase{"backslash kept", "C:\\x", "C:\\x"},
        QuoteCase{"stray continuation", "a\x80" "b", "a\\x80b"},
        QuoteCase{"cut sequence at the end", "ab\xE2\x82", "ab\\xE2\\x82"},
        QuoteCase{"overlong slash", "\xC0\xAF", "\\xC0\\xAF"},
        QuoteCase{"surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
        QuoteCase{"above U+10FFFF", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"}),
    [](const ::testing::TestParamInfo<QuoteCase>& info) {
        std::string name = info.param.what;
        for (char& c : name) {
            // Test names may not hold spaces or plus signs, so "utf8 kept" becomes "utf8_kept".
            // The cast is needed because isalnum is undefined for negative char values.
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        }
        return name;
    });

TEST(QuotedTextTest, LongTextIsCutWithAnEllipsis) {
    const std::string exactly(kQuotedTextLength, 'a');
    EXPECT_EQ(QuotedText(exactly), exactly);
    // The three bytes are the UTF-8 ellipsis, which comes on top of the limit.
    EXPECT_EQ(QuotedText(exactly + "b"), exactly + "\xE2\x80\xA6");
    const std::string huge(5 * 1024 * 1024, 'x');
    EXPECT_EQ(QuotedText(huge), std::string(kQuotedTextLength, 'x') + "\xE2\x80\xA6");
}

TEST(QuotedTextTest, QuotingAQuotedTextChangesNothing) {
    const std::string raw = std::string("bad\0\x1B\xFF name ", 12) + std::string(100, 'z');
    const std::string once = QuotedText(raw);
    // The limit is the first result's byte length, so the second pass has no reason to cut and a
    // difference could only come from escaping again.
    EXPECT_EQ(QuotedText(once, once.size()), once);
}

TEST(QuotedTextTest, TheLimitCountsCharactersAndEscapesAndNeverSplitsOne) {
    // 79 characters, then an escape of four: it does not fit in 80, so the cut comes before it.
    const std::string text = std::string(79, 'a') + '\x01';
    EXPECT_EQ(QuotedText(text), std::string(79, 'a') + "\xE2\x80\xA6");
    // Multi-byte characters count as one each.
    std::string euros;
    for (int i = 0; i < 100; ++i) euros += "\xE2\x82\xAC";
    std::string shown;
    for (size_t i = 0; i < kQuotedTextLength; ++i) shown += "\xE2\x82\xAC";
    EXPECT_EQ(QuotedText(euros), shown + "\xE2\x80\xA6");
    EXPECT_EQ(QuotedText("abcdef", 3), "abc\xE2\x80\xA6");
}
