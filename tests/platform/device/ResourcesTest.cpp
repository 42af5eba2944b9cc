/*
 * Checks how Resources maps a resource path to a file below the data directory, reads that file
 * whole, and finds the directory in the first place. The data directory is shared by the whole
 * process, so the fixture points it at a temporary tree and afterwards puts the old one back.
 * Problems come back as an empty result, with a warning that the fixture's LogCapture counts.
 */
#include "platform/core/Log.h"
#include "platform/device/Resources.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

using namespace KorvEngine;
namespace fs = std::filesystem;

namespace {

// A fresh temporary tree: <root>/data is the data directory, <root>/outside.txt lies next to it.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = root / "data";
        fs::create_directories(data / "Config");
        // A real file just outside the data directory, so that a path leading there would find
        // something if it were followed.
        WriteFile(root / "outside.txt", "not game data");
        // Must be read before SetDataDir() replaces it, or TearDown() would have nothing to
        // restore.
        previousDataDir = Resources::DataDir();
        Resources::SetDataDir(data);
        Log::SetConsoleEnabled(false);
    }

    void TearDown() override {
        Log::SetConsoleEnabled(true);
        Resources::SetDataDir(previousDataDir);
    }

    static void WriteFile(const fs::path& file, std::string_view bytes) {
        fs::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        // Writes by length, so a zero byte within the text does not cut it short.
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    // Must stay above `root`, which is initialised from it.
    KorvTest::TempDir tempDir{"korv-resources"};
    fs::path root = tempDir.path();
    fs::path data;
    fs::path previousDataDir;
    LogCapture log;
};

TEST_F(ResourcesTest, LoadsTextFromTheDataDirectory) {
    WriteFile(data / "Config" / "ConfigMission.txt", "Id\tCount\n1\t3\n");
    const auto text = Resources::LoadText("Config/ConfigMission");
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, "Id\tCount\n1\t3\n");
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(ResourcesTest, KeepsEveryByteOfTheFile) {
    constexpr char kBytes[] = "\xEF\xBB\xBFId\r\n1\r\n\r\nlast\0line";
    // Subtracting one drops the terminator that the literal adds, while the length keeps the zero
    // byte inside. Reading as text lines or as a C string would lose some of these bytes.
    const std::string bytes(kBytes, sizeof kBytes - 1);
    WriteFile(data / "Config" / "Windows.txt", bytes);
    const auto text = Resources::LoadText("Config/Windows");
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, bytes);
}

TEST_F(ResourcesTest, EmptyFileIsEmptyText) {
    WriteFile(data / "Config" / "Empty.txt", "");
    const auto text = Resources::LoadText("Config/Empty");
    // An empty file gives a value that holds empty text, unlike a missing file, which gives no
    // value.
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, "");
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(ResourcesTest, MissingOrUnreadableFileGivesNothingAndOneWarningNamingIt) {
    // A folder bearing the full file name exists, so a check for existence alone would not catch
    // it.
    fs::create_directories(data / "Config" / "Folder.txt");
    for (std::string_view path : {"Config/Missing", "Config/Folder"}) {
        // The capture lasts for the whole test, so it is emptied to count the warnings of one path
        // at a time.
        log.Clear();
        EXPECT_FALSE(Resources::LoadText(path).has_value()) << path;
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << path;
        const std::string file = (data / (std::string(path) + ".txt")).string();
        EXPECT_EQ(log.CountContaining(LogLevel::Warning, file), 1) << path;
    }
}

// A file that is there but cannot be read: a folder of that name, or a read that fails (this
// file answers every read with EIO). Nothing, one warning, no exception.
TEST_F(ResourcesTest, AFileWhoseReadingFailsGivesNothingAndOneWarning) {
    // The link can be opened, but reading starts at address zero, which is not mapped, so the
    // failure comes only with the read.
    fs::create_symlink("/proc/self/mem", data / "Config" / "Failing.txt");
    EXPECT_FALSE(Resources::LoadText("Config/Failing").has_value());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "Input/output error"), 1);

    // ReadFile() gives the reason through this string, which is reused, so each call has to
    // replace the text of the one before. A folder gets a wording of its own, while the other two
    // reasons are the system's error texts.
    std::string problem;
    EXPECT_FALSE(Resources::ReadFile(data / "Config" / "Failing.txt", problem).has_value());
    EXPECT_EQ(problem, "Input/output error");
    EXPECT_FALSE(Resources::ReadFile(data / "Config", problem).has_value());
    EXPECT_EQ(problem, "it is a folder");
    EXPECT_FALSE(Resources::ReadFile(data / "Config" / "Missing.txt", problem).has_value());
    EXPECT_EQ(problem, "No such file or directory");
}

// Paths that would leave the data directory, or name nothing: refused before any file is opened.
TEST_F(ResourcesTest, RefusesPathsThatLeaveTheDataDirectory) {
    // A ".." component is refused even where the path would end up inside the directory again, as
    // in "Config/../Config/ConfigMission". An absolute path matters because joining it to the data
    // directory would discard that directory. The explicit length of 15 keeps the zero byte in the
    // last entry.
    const std::string_view refused[] = {
        "",
        "../outside",
        "..",
        "Config/../../outside",
        "Config/..",
        "Config/../Config/ConfigMission",
        "/etc/hostname",
        std::string_view("Config/Mis\0sion", 15),
    };
    ASSERT_TRUE(fs::exists(data / "../outside.txt"));
    for (std::string_view path : refused) {
        log.Clear();
        EXPECT_FALSE(Resources::LoadText(path).has_value()) << path;
        EXPECT_TRUE(Resources::Resolve(path, ".txt").empty()) << path;
        EXPECT_TRUE(Resources::SoundPath(path).empty()) << path;
        // One warning from each of the three calls above.
        EXPECT_EQ(log.Count(LogLevel::Warning), 3) << path;
        EXPECT_EQ(log.CountContaining(LogLevel::Warning, "refused"), 3) << path;
    }
}

TEST_F(ResourcesTest, ResolvesResourcePathsUnderTheDataDirectory) {
    struct Case {
        std::string_view path;
        std::string_view extension;
        std::string_view file;
    };
    // The extension works with or without its dot and is appended, not substituted: "v1.2" becomes
    // "v1.2.txt", not "v1.txt". "..notes" is an ordinary name, since only a whole ".." component
    // leads upwards. An empty extension leaves the path as it is, which suits folders.
    const Case cases[] = {
        {"Config/ConfigMission", ".txt", "Config/ConfigMission.txt"},
        {"Config/ConfigMission", "txt", "Config/ConfigMission.txt"},
        {"Scene/Game", ".json", "Scene/Game.json"},
        {"Config/v1.2", ".txt", "Config/v1.2.txt"},
        {"Config/..notes", ".txt", "Config/..notes.txt"},
        {"Animation/Clips", "", "Animation/Clips"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Resources::Resolve(c.path, c.extension), data / c.file) << c.path;
    }
    // A sound is named as the sound table names it, its folder included.
    EXPECT_EQ(Resources::SoundPath("Sounds/Kick"), data / "Sounds/Kick.wav");
    EXPECT_EQ(Resources::SoundPath("Sounds/Crowd/Cheer"), data / "Sounds/Crowd/Cheer.wav");
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

// An executable at <root>/prefix/bin/korv with the candidate data directories made or not.
TEST_F(ResourcesTest, FindsTheDataDirectoryNextToTheExecutableFirst) {
    struct Case {
        bool assetsFolder;
        bool assetsAsFile;
        bool shareFolder;
        std::string_view expected;  // under <root>/prefix, or "" for the source tree's assets
    };
    const Case cases[] = {
        {true, false, false, "bin/assets"},
        {false, false, true, "share/korv"},
        {true, false, true, "bin/assets"},
        {false, true, true, "share/korv"},
        {false, false, false, ""},
    };
    for (const Case& c : cases) {
        const fs::path prefix = root / "prefix";
        // Clears what the previous case made, since a leftover "assets" would win over the shared
        // folder.
        fs::remove_all(prefix);
        fs::create_directories(prefix / "bin");
        if (c.assetsFolder) fs::create_directories(prefix / "bin" / "assets");
        // A plain file called "assets" must not be taken for the directory, so the search goes on
        // to "share/korv".
        if (c.assetsAsFile) WriteFile(prefix / "bin" / "assets", "");
        if (c.shareFolder) fs::create_directories(prefix / "share" / "korv");
        const fs::path expected = c.expected.empty() ? fs::path(KORV_SOURCE_DATA_DIR) : prefix / c.expected;
        // No file is ever created at the executable's path; the search works from its location
        // alone.
        EXPECT_EQ(Resources::FindDataDir(prefix / "bin" / "korv"), expected)
            << "assets " << c.assetsFolder << c.assetsAsFile << " share " << c.shareFolder;
    }
}

}  // namespace
