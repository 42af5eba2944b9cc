/*
 * Checks loading clips from WAV files by resource path. The fixture points the data directory at a
 * temporary folder, where tests write small files with known sample counts and then load them; a
 * failed load must give no clip and one log line. The last test leaves the fixture out and goes
 * through the sounds named by the shipped effect table.
 */
#include "platform/audio/AudioClip.h"

#include "platform/core/Log.h"
#include "platform/device/Resources.h"

#include "WavBytes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace KorvEngine;
using KorvTest::WavBytes;
namespace fs = std::filesystem;

namespace {

// A temporary data directory with a Sounds folder; the game's own data directory comes back after.
class AudioClipTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = Resources::DataDir();
        Resources::SetDataDir(data.path());
        fs::create_directories(data / "Sounds");
    }
    void TearDown() override { Resources::SetDataDir(previous); }

    void WriteSound(const std::string& name, const std::string& bytes) {
        // Binary mode keeps bytes that look like a line break from being changed on Windows.
        std::ofstream out(data / "Sounds" / (name + ".wav"), std::ios::binary);
        out << bytes;
    }

    // As a member it exists before SetUp and outlives TearDown, which has by then put the old
    // directory back.
    KorvTest::TempDir data{"korv-clips"};
    fs::path previous;
};

// The sound rows of the shipped effect table: (path, description).
std::vector<std::pair<std::string, std::string>> ShippedSoundRows() {
    std::vector<std::pair<std::string, std::string>> rows;
    const auto text = Resources::LoadText("Config/ConfigEff");
    // An unreadable table gives no rows, which the caller's minimum of 10 turns into a failure.
    if (!text) return rows;
    std::istringstream lines(*text);
    std::string line;
    while (std::getline(lines, line)) {
        std::vector<std::string> fields;
        std::istringstream cells(line);
        for (std::string cell; std::getline(cells, cell, '\t');) fields.push_back(cell);
        // Columns are split at tabs: the second holds the kind, the third the path and the fourth
        // the description, so shorter rows are passed over.
        if (fields.size() >= 4 && fields[1] == "sound") rows.emplace_back(fields[2], fields[3]);
    }
    return rows;
}

}  // namespace

TEST_F(AudioClipTest, LoadsAWavByResourcePathWithItsLength) {
    WriteSound("Beep", WavBytes(1, 16, 8000).Format().Data16(std::vector<int16_t>(4000, 100)).Bytes());
    LogCapture logs;
    const auto clip = AudioClip::Load("Sounds/Beep");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "Sounds/Beep");
    EXPECT_EQ(clip->frames(), 4000);
    EXPECT_DOUBLE_EQ(clip->length(), 0.5);
    EXPECT_EQ(clip->samples()[3999], 100);
    EXPECT_TRUE(logs.Lines().empty());
}

// 500 samples in two channels are 250 frames, and at 1000 frames a second that is 0.25 s.
TEST_F(AudioClipTest, AStereoClipCountsFramesNotSamples) {
    WriteSound("Wide", WavBytes(2, 16, 1000).Format().Data16(std::vector<int16_t>(500, 1)).Bytes());
    const auto clip = AudioClip::Load("Sounds/Wide");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frames(), 250);
    EXPECT_DOUBLE_EQ(clip->length(), 0.25);
}

TEST_F(AudioClipTest, AMissingOrBrokenFileIsOneErrorLineAndNoClip) {
    WriteSound("Broken", "RIFF....WAVEgarbage");
    for (const char* path : {"Sounds/Broken", "Sounds/Nowhere"}) {
        // A new capture for each path, so the counts below belong to one load.
        LogCapture logs;
        EXPECT_FALSE(AudioClip::Load(path)) << path;
        ASSERT_EQ(logs.Lines().size(), 1u) << path;
        EXPECT_EQ(logs.Count(LogLevel::Error), 1) << path;
        EXPECT_EQ(logs.CountContaining(LogLevel::Error, path), 1) << path;
    }
}

TEST_F(AudioClipTest, APathLeavingTheDataDirectoryIsRefused) {
    LogCapture logs;
    EXPECT_FALSE(AudioClip::Load("../Sounds/Outside"));
    EXPECT_EQ(logs.Lines().size(), 1u);
}

TEST(ShippedSoundsTest, EverySoundOfTheEffectTableLoadsWithASensibleLength) {
    const auto rows = ShippedSoundRows();
    ASSERT_GE(rows.size(), 10u) << "the effect table lists the game's sounds";
    for (const auto& [path, description] : rows) {
        const auto clip = AudioClip::Load(path);
        ASSERT_TRUE(clip) << path << " (" << description << ")";
        EXPECT_GE(clip->length(), 0.04) << path;
        EXPECT_LE(clip->length(), 12.0) << path;
        EXPECT_EQ(clip->channels(), 1) << path;
        int peak = 0;
        // Widened to int first, because the absolute value of -32768 does not fit in 16 bits.
        for (const int16_t sample : clip->samples()) peak = std::max(peak, std::abs(static_cast<int>(sample)));
        EXPECT_GT(peak, 3000) << path << " is nearly silent";
    }
}
