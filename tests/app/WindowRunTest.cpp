/*
 * Launches korv and judges it from outside, by exit status, printed text, the files it leaves and
 * the size in a screenshot's PNG header. Tests start korv through the fixture's Run, which sets
 * the video driver in this process's own environment first. That setting outlives the run, so the
 * fixture saves the earlier value when built and puts it back when destroyed.
 */
#include "support/RunKorv.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

using KorvTest::Finished;
using KorvTest::RunKorv;

namespace {

// The size a PNG file says it has, or nothing when it is not a PNG.
std::optional<std::array<uint32_t, 2>> PngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 24> head{};
    // A missing file or one shorter than 24 bytes fails this read, so it counts as no PNG.
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
    constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(kSignature.begin(), kSignature.end(), head.begin())) return std::nullopt;
    const auto bigEndian = [&head](size_t at) {
        // PNG numbers have their high byte first: 00 00 01 95 gives 256 + 149 = 405. The casts
        // come before the shifts because a byte of 0x80 or more shifted by 24 would not fit an
        // int.
        return uint32_t(head[at]) << 24 | uint32_t(head[at + 1]) << 16 | uint32_t(head[at + 2]) << 8 | head[at + 3];
    };
    // The width starts at byte 16, after the 8-byte signature and the first chunk's 4-byte length
    // and 4-byte type; the height follows it.
    return std::array<uint32_t, 2>{bigEndian(16), bigEndian(20)};
}

// Counts newline characters, so a last line without one is not counted.
int CountLines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// Runs korv with a video driver (offscreen: EGL, no X server, unless the tests were given
// another) and a profile of its own.
class WindowRunTest : public ::testing::Test {
protected:
    WindowRunTest() {
        // Copied into a string because a later setenv may invalidate the pointer from getenv. An
        // unset variable leaves _driver empty, which the destructor tells apart from a set one.
        if (const char* chosen = std::getenv("SDL_VIDEODRIVER")) _driver = chosen;
    }
    ~WindowRunTest() override {
        if (_driver) {
            setenv("SDL_VIDEODRIVER", _driver->c_str(), 1);
        } else {
            unsetenv("SDL_VIDEODRIVER");
        }
    }

    // Runs korv with this video driver, or the tests' own (offscreen unless they were given one).
    Finished Run(const std::string& arguments, const char* driver = nullptr) {
        // A driver passed by the test wins over the saved one, and offscreen comes last. The
        // temporary string behind c_str() lives until the setenv call has returned.
        setenv("SDL_VIDEODRIVER", driver != nullptr ? driver : _driver.value_or("offscreen").c_str(), 1);
        return RunKorv(arguments + " --profile-dir " + (folder / "profile").string());
    }

    KorvTest::TempDir folder{"korv-window-run"};

private:
    std::optional<std::string> _driver;
};

}  // namespace

TEST_F(WindowRunTest, TheShowcaseScreenshotIsAPngOfTheWindowSize) {
    const auto shot = folder / "showcase.png";
    const Finished run = Run("--showcase --screenshot " + shot.string() + " --frames 3");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Wrote the screenshot"), std::string::npos) << run.output;
    const auto size = PngSize(shot);
    ASSERT_TRUE(size) << run.output;
    // No --window is passed here, so 405x720 is the size korv picks itself.
    EXPECT_EQ((*size)[0], 405u);
    EXPECT_EQ((*size)[1], 720u);
}

TEST_F(WindowRunTest, TheGameSceneScreenshotTakesTheWindowSizeGiven) {
    const auto shot = folder / "game.png";
    const Finished run = Run("--screenshot " + shot.string() + " --window 270x480 --frames 2");
    ASSERT_EQ(run.status, 0) << run.output;
    const auto size = PngSize(shot);
    ASSERT_TRUE(size) << run.output;
    EXPECT_EQ((*size)[0], 270u);
    EXPECT_EQ((*size)[1], 480u);
}

TEST_F(WindowRunTest, AScreenshotThatCannotBeWrittenIsOneErrorAndStatusOne) {
    const Finished run = Run("--screenshot /no/such/korv/folder/shot.png");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_EQ(CountLines(run.output), 1) << run.output;
    EXPECT_NE(run.output.find("/no/such/korv/folder"), std::string::npos) << run.output;
}

TEST_F(WindowRunTest, AWindowRunPlaysItsFramesAndPrintsTheFrameTimes) {
    const Finished run = Run("--frames 5 --mute --stats");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Played 5 frames"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Frames: 5, average "), std::string::npos) << run.output;
    EXPECT_TRUE(std::filesystem::exists(folder / "profile" / "settings.db"));
}

TEST_F(WindowRunTest, NoWindowIsOneClearErrorAndStatusOne) {
    const Finished run = Run("--frames 5", "dummy");  // SDL's video driver without any GL
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("cannot open its window"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("OpenGL 3.3 core"), std::string::npos) << run.output;
    // With a single newline in the output, both texts above belong to one message.
    EXPECT_EQ(CountLines(run.output), 1) << run.output;
}

TEST_F(WindowRunTest, AHeadlessRunPrintsItsFrameTimesToo) {
    const Finished run = Run("--headless --frames 4 --stats");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Frames: 4, average "), std::string::npos) << run.output;
}
