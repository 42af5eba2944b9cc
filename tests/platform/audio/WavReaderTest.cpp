/*
 * Checks that WAV bytes become 16-bit samples, or are refused with a readable reason. WavBytes
 * assembles most inputs chunk by chunk, which lets a test leave out, reorder or damage one part
 * while the rest stays well formed. Decode works on bytes in memory and ReadFile on a path; both
 * return something false on failure and put the reason in the caller's string.
 */
#include "platform/audio/WavReader.h"

#include "WavBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace KorvEngine;
using KorvTest::WavBytes;

TEST(WavReaderTest, Reads16BitStereoSamplesAndSkipsOtherChunks) {
    // "odd" and "x" have odd lengths, so each is followed by a padding byte. A reader that skipped
    // only the stated size would look for the next chunk one byte too early.
    const std::string bytes =
        WavBytes(2, 16, 44100).Chunk("LIST", "odd").Format().Chunk("junk", "x").Data16({1, -2, 32767, -32768}).Bytes();
    std::string problem;
    const auto pcm = WavReader::Decode(bytes, problem);
    ASSERT_TRUE(pcm) << problem;
    EXPECT_EQ(pcm->sampleRate, 44100);
    EXPECT_EQ(pcm->channels, 2);
    EXPECT_EQ(pcm->samples, (std::vector<int16_t>{1, -2, 32767, -32768}));
}

TEST(WavReaderTest, Widens8BitUnsignedSamplesAroundTheMiddle) {
    // Each byte b becomes (b - 128) * 256: 128 gives 0, 0 gives -32768 and 255 gives 32512. The
    // braces build the string from single characters, so the zero byte does not end it.
    const std::string bytes = WavBytes(1, 8, 11025).Format().DataRaw(std::string{'\x80', '\x00', '\xFF'}).Bytes();
    std::string problem;
    const auto pcm = WavReader::Decode(bytes, problem);
    ASSERT_TRUE(pcm) << problem;
    EXPECT_EQ(pcm->channels, 1);
    EXPECT_EQ(pcm->samples, (std::vector<int16_t>{0, -32768, 127 * 256}));
}

TEST(WavReaderTest, ReadsTheExtensibleFormOfPcm) {
    // WAVE_FORMAT_EXTENSIBLE: 22 more bytes, the sub-format's first two bytes being the PCM tag.
    const std::string extension = WavBytes::U16(22) + WavBytes::U16(16) + WavBytes::U32(4) + WavBytes::U16(1) +
                                  std::string(14, '\x11');
    // Spelled out by hand because Format() writes only the 16 basic bytes. One 16-bit channel
    // makes 2 bytes a frame, hence 8000 * 2 = 16000 bytes a second.
    const std::string format = WavBytes::U16(0xFFFE) + WavBytes::U16(1) + WavBytes::U32(8000) + WavBytes::U32(16000) +
                               WavBytes::U16(2) + WavBytes::U16(16) + extension;
    const std::string bytes = WavBytes(1, 16, 8000).Chunk("fmt ", format).Data16({7, 8}).Bytes();
    std::string problem;
    const auto pcm = WavReader::Decode(bytes, problem);
    ASSERT_TRUE(pcm) << problem;
    EXPECT_EQ(pcm->samples, (std::vector<int16_t>{7, 8}));
}

TEST(WavReaderTest, ABrokenOrUnplayableFileIsRefusedWithItsReason) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    const std::string data = WavBytes(1, 16, 8000).Format().Data16({1, 2}).Bytes();
    // The data chunk still claims 4 bytes, but only 2 are left.
    std::string cutShort = data.substr(0, data.size() - 2);
    // Each entry aims at one fault: "abc" is one whole 24-bit sample and the six values are one
    // whole frame, so only the depth or the channel count is wrong.
    const std::vector<Case> cases = {
        {"empty", "", "not a RIFF WAVE"},
        {"text", "hello, this is not a sound at all", "not a RIFF WAVE"},
        {"no format", WavBytes(1, 16, 8000).Data16({1}).Bytes(), "data comes before its format"},
        {"no data", WavBytes(1, 16, 8000).Format().Bytes(), "no data chunk"},
        {"no samples", WavBytes(1, 16, 8000).Format().DataRaw("").Bytes(), "no samples"},
        {"compressed", WavBytes(1, 16, 8000, 2).Format().Data16({1}).Bytes(), "not uncompressed PCM"},
        {"24-bit", WavBytes(1, 24, 8000).Format().DataRaw("abc").Bytes(), "24-bit"},
        {"six channels", WavBytes(6, 16, 8000).Format().Data16({1, 2, 3, 4, 5, 6}).Bytes(), "6 channels"},
        {"rate 0", WavBytes(1, 16, 0).Format().Data16({1}).Bytes(), "sample rate 0"},
        {"data cut short", cutShort, "runs past the end"},
        {"short format", WavBytes(1, 16, 8000).Chunk("fmt ", "abcd").Data16({1}).Bytes(), "format chunk is too short"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case, so a reason left by an earlier one cannot satisfy the
        // search.
        std::string problem;
        EXPECT_FALSE(WavReader::Decode(c.bytes, problem)) << c.what;
        EXPECT_NE(problem.find(c.reason), std::string::npos) << c.what << ": " << problem;
    }
}

TEST(WavReaderTest, AMissingFileSaysSo) {
    std::string problem;
    EXPECT_FALSE(WavReader::ReadFile("/nonexistent/korv/Nothing.wav", problem));
    EXPECT_EQ(problem, "no such file");
}

// A file that is there but answers every read with an I/O error is refused, not thrown about.
TEST(WavReaderTest, AFileWhoseReadingFailsIsRefusedWithTheReason) {
    std::string problem;
    // On Linux this file opens, but reading from its start touches unmapped address 0 and gives an
    // I/O error.
    EXPECT_FALSE(WavReader::ReadFile("/proc/self/mem", problem));
    EXPECT_EQ(problem, "the file cannot be read: Input/output error");
}
