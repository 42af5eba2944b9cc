/*
 * Exercises a key-value settings store kept in an SQLite file: reopening, a killed writer, refused
 * saves, damaged files, unwritable folders, deletions, fallbacks and the default folder. Changes
 * are staged in the store and reach the file on Save() or in the destructor, so most tests close
 * one store at the end of a block and open a second one on the same path to see what was really
 * stored. Where the store's own view is not enough, a raw SQLite connection or the plain bytes of
 * the file are compared instead. A log capture is created before the store whose messages it
 * counts, because opening already logs.
 */
#include "platform/device/SettingsStore.h"

#include "platform/core/Log.h"

#include "support/TempDir.h"
#include "support/UnwritableFolder.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace KorvEngine;
namespace fs = std::filesystem;

namespace {

// A fresh folder per test, removed afterwards.
class SettingsStoreTest : public ::testing::Test {
protected:
    // Must stay the first member: dir and file below are initialised from it, in declaration
    // order.
    KorvTest::TempDir tempDir{"korv-settings"};
    fs::path dir = tempDir.path();
    // The "profile" folder is not created here, so a test that opens a store on this path straight
    // away also relies on the store to make the missing folder.
    fs::path file = dir / "profile" / "settings.db";
};

// A file that cannot be opened gives an empty string, so a missing file shows up as a failed
// comparison in the caller rather than as an exception.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    // The temporary stream is closed at the end of this statement, so the bytes are in the file
    // before the caller opens it. Writing a std::string keeps embedded zero bytes, which the
    // damaged profiles contain.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A connection of another program on the same file, bypassing the store.
class RawConnection {
public:
    explicit RawConnection(const fs::path& file) {
        // SQLite hands out a handle even for most failed opens, so the destructor closes it
        // whatever the result was; closing a null handle does nothing.
        EXPECT_EQ(sqlite3_open(file.c_str(), &_db), SQLITE_OK);
    }
    ~RawConnection() { sqlite3_close(_db); }
    // A copy would close the same handle a second time.
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    void Execute(const std::string& sql) {
        char* message = nullptr;
        // On failure SQLite allocates the message and the caller has to release it with
        // sqlite3_free, which accepts the null left by a success.
        EXPECT_EQ(sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK)
            << sql << ": " << (message != nullptr ? message : "");
        sqlite3_free(message);
    }

    // The first column of the first row of a query.
    int64_t Number(const char* sql) {
        sqlite3_stmt* select = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(_db, sql, -1, &select, nullptr), SQLITE_OK) << sql;
        // Gives -1 when the query has no row. A failed prepare ends here too: it leaves the
        // statement null, and stepping a null statement does not return SQLITE_ROW.
        const int64_t number = sqlite3_step(select) == SQLITE_ROW ? sqlite3_column_int64(select, 0) : -1;
        sqlite3_finalize(select);
        return number;
    }

    // Every stored row as key -> "int:N" or "text:T".
    std::map<std::string, std::string> Rows() {
        std::map<std::string, std::string> rows;
        sqlite3_stmt* select = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(_db, "SELECT key, kind, int_value, text_value FROM settings", -1, &select,
                                     nullptr),
                  SQLITE_OK);
        while (sqlite3_step(select) == SQLITE_ROW) {
            // Copied into a string at once, because SQLite's text pointer lives only until the
            // next step or the finalize.
            const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
            const unsigned char* text = sqlite3_column_text(select, 3);
            // Kind 0 is an integer row and other kinds are shown as text. The prefix keeps the
            // integer 2 apart from the text "2" in comparisons, and a NULL text reads as empty
            // instead of being passed to std::string.
            rows[key] = sqlite3_column_int(select, 1) == 0
                            ? fmt::format("int:{}", sqlite3_column_int(select, 2))
                            : "text:" + std::string(text != nullptr ? reinterpret_cast<const char*>(text) : "");
        }
        sqlite3_finalize(select);
        return rows;
    }

private:
    sqlite3* _db = nullptr;
};

}  // namespace

TEST_F(SettingsStoreTest, ValuesSurviveReopening) {
    // Used as a key, with a similar value below. Pasted into an SQL statement, the quotes would
    // end the literal early, so both must come back exactly as they went in.
    const std::string awkwardKey = "it's\"; DROP TABLE settings; --";
    {
        SettingsStore store(file);
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_EQ(store.File(), file);
        store.SetInt("bestScore", 4200);
        store.SetInt("lowest", std::numeric_limits<int32_t>::min());
        store.SetString("dicBoots", "1|3|2|3|0|0|3|3|");
        store.SetString("name", "J\xC3\xB6rg \xE2\x9A\xBD");
        store.SetString(awkwardKey, "'); DELETE FROM settings; --");
        EXPECT_TRUE(store.Save());
        store.SetInt("leftStaged", 7);  // the destructor saves it
    }
    // The first store is already destroyed here, so every value read below comes from the file.
    SettingsStore reopened(file);
    EXPECT_EQ(reopened.GetInt("bestScore"), 4200);
    EXPECT_EQ(reopened.GetInt("lowest"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(reopened.GetString("dicBoots"), "1|3|2|3|0|0|3|3|");
    EXPECT_EQ(reopened.GetString("name"), "J\xC3\xB6rg \xE2\x9A\xBD");
    EXPECT_EQ(reopened.GetString(awkwardKey), "'); DELETE FROM settings; --");
    EXPECT_EQ(reopened.GetInt("leftStaged"), 7);
    // Loading the rows must not count as changing them.
    EXPECT_FALSE(reopened.HasStagedChanges());
}

// Forks a child that saves, reports the result through a pipe and then sits idle until SIGKILL
// ends it. What the parent finds afterwards was stored by Save() alone, with no help from a
// destructor.
TEST_F(SettingsStoreTest, SavedValuesSurviveKillingTheWriter) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeEnds[0]);
        SettingsStore store(file);
        store.SetInt("bestScore", 4200);
        store.SetString("dicBoots", "1|3|2|");
        // The result travels as a character because a failed expectation in the child process
        // would not be seen by the parent's test run.
        const char saved = store.Save() ? '1' : '0';
        // Staged after the save. A destructor would store it, so its absence at the end shows that
        // none ran.
        store.SetInt("neverSaved", 1);
        // _exit leaves without running destructors or returning into the test framework, which
        // would carry on with a second copy of the test run.
        if (write(pipeEnds[1], &saved, 1) != 1) _exit(1);
        for (;;) pause();  // killed here, before any destructor runs
    }
    // With the parent's write end closed, a child that dies early closes the last one. The poll
    // then wakes up at once and the read returns 0, instead of waiting out the full 10 seconds.
    close(pipeEnds[1]);
    pollfd waitForChild{pipeEnds[0], POLLIN, 0};
    char saved = 0;
    const bool answered = poll(&waitForChild, 1, 10000) == 1 && read(pipeEnds[0], &saved, 1) == 1;
    close(pipeEnds[0]);
    // Killed and reaped before the answer is asserted, so a failing test leaves no child behind.
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(answered);
    EXPECT_EQ(saved, '1');
    // Confirms that the signal ended the child and that it had not already exited by itself.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    SettingsStore reopened(file);
    EXPECT_EQ(reopened.GetInt("bestScore"), 4200);
    EXPECT_EQ(reopened.GetString("dicBoots"), "1|3|2|");
    EXPECT_FALSE(reopened.HasKey("neverSaved"));
}

// How another program makes the next save fail, and how it lets go again.
struct SaveFailure {
    const char* name;
    // SQL run on the second connection just before the save, with release undoing it so that the
    // same store can try again.
    const char* inject;
    const char* release;
};

// googletest finds this overload through the argument's namespace and prints the name instead of
// the raw bytes of the struct.
void PrintTo(const SaveFailure& failure, std::ostream* out) { *out << failure.name; }

class SettingsStoreSaveFailureTest : public SettingsStoreTest, public ::testing::WithParamInterface<SaveFailure> {};

TEST_P(SettingsStoreSaveFailureTest, AFailedSaveStoresNothingOfTheBatchAndCanBeRetried) {
    SettingsStore store(file);
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Save());

    // Stays open until the end of the test, because closing it would roll back its transaction and
    // drop the exclusive lock early.
    RawConnection other(file);
    other.Execute(GetParam().inject);
    store.SetInt("a", 2);
    store.SetString("b", "two");
    store.SetInt("c", 3);  // written last: the batch is half written when a refusal of "c" hits
    {
        LogCapture capture;
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(capture.CountContaining(LogLevel::Error, "Cannot save the settings"), 1);
    }
    // The failed batch is still staged and still answers reads.
    EXPECT_EQ(store.GetInt("a"), 2);
    EXPECT_TRUE(store.HasStagedChanges());
    // Released before the rows are read, so that the lock cannot disturb the check itself.
    other.Execute(GetParam().release);

    const std::map<std::string, std::string> before{{"a", "int:1"}};
    EXPECT_EQ(RawConnection(file).Rows(), before);
    // Nothing is set again before this retry: the store has to have kept all three changes from
    // the failed save.
    EXPECT_TRUE(store.Save());
    const std::map<std::string, std::string> after{{"a", "int:2"}, {"b", "text:two"}, {"c", "int:3"}};
    EXPECT_EQ(RawConnection(file).Rows(), after);
}

// The lock refuses the batch as a whole, while the trigger refuses one row in the middle of it.
// RAISE(ABORT) undoes just the refused statement, so rows written earlier in the transaction
// disappear only if the store rolls back.
INSTANTIATE_TEST_SUITE_P(
    SettingsStore, SettingsStoreSaveFailureTest,
    ::testing::Values(SaveFailure{"FileLockedByAnotherConnection", "BEGIN EXCLUSIVE", "ROLLBACK"},
                      SaveFailure{"LastRowRefused",
                                  "CREATE TRIGGER refuse_c BEFORE INSERT ON settings WHEN NEW.key = 'c' "
                                  "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                                  "DROP TRIGGER refuse_c"}),
    [](const ::testing::TestParamInfo<SaveFailure>& info) { return std::string(info.param.name); });

// What a damaged profile file holds, made in the test folder.
struct CorruptFile {
    const char* name;
    // Gets the test folder because some cases first build a real profile there and damage a copy
    // of its bytes. The simpler cases ignore it.
    std::function<std::string(const fs::path& dir)> bytes;
};

// The bytes of a real profile of several pages.
std::string WholeProfile(const fs::path& whole) {
    {
        // The block closes the store before the file is read, so the bytes are those of a finished
        // database.
        SettingsStore store(whole);
        // 100 values of 200 characters are 20000 bytes, well beyond the 8192 checked below, so a
        // cut after 4096 bytes is sure to lose data.
        for (int i = 0; i < 100; ++i) store.SetString(fmt::format("key{}", i), std::string(200, 'x'));
        EXPECT_TRUE(store.Save());
    }
    const std::string bytes = ReadBytes(whole);
    EXPECT_GT(bytes.size(), 8192u);
    return bytes;
}

// A real profile cut off after its first page.
std::string TruncatedProfile(const fs::path& dir) { return WholeProfile(dir / "whole.db").substr(0, 4096); }

// A real profile whose rows read fine but whose key index page is zeroed: only an integrity
// check finds it, and every later save would fail on it.
std::string BrokenKeyIndex(const fs::path& dir) {
    const fs::path whole = dir / "whole.db";
    std::string bytes = WholeProfile(whole);
    RawConnection inspect(whole);
    const int64_t pageSize = inspect.Number("PRAGMA page_size");
    const int64_t indexPage =
        inspect.Number("SELECT rootpage FROM sqlite_master WHERE name = 'sqlite_autoindex_settings_1'");
    // Page 1 holds the file header and the schema, so an index starts later. The -1 of a query
    // without a row fails here as well.
    EXPECT_GT(indexPage, 1);
    // Pages are numbered from 1: with 4096-byte pages, page 3 starts at (3 - 1) * 4096 = 8192.
    const auto offset = static_cast<size_t>((indexPage - 1) * pageSize);
    if (offset + static_cast<size_t>(pageSize) <= bytes.size()) {
        // Swaps one page for the same number of zero bytes, so the file keeps its length and the
        // other pages stay where they were.
        bytes.replace(offset, static_cast<size_t>(pageSize), static_cast<size_t>(pageSize), '\0');
    }
    return bytes;
}

void PrintTo(const CorruptFile& corrupt, std::ostream* out) { *out << corrupt.name; }

class SettingsStoreCorruptTest : public SettingsStoreTest, public ::testing::WithParamInterface<CorruptFile> {};

TEST_P(SettingsStoreCorruptTest, ACorruptFileIsMovedAsideAndAFreshStoreIsUsed) {
    const std::string original = GetParam().bytes(dir);
    WriteBytes(file, original);
    const fs::path movedTo = fs::path(file.string() + ".corrupt");
    {
        LogCapture capture;
        SettingsStore store(file);
        // Asserted, because the next line takes the last captured line and needs one to exist.
        ASSERT_EQ(capture.Count(LogLevel::Error), 1);
        const std::string& line = capture.Lines().back().text;
        EXPECT_NE(line.find(file.string()), std::string::npos) << line;
        EXPECT_NE(line.find(movedTo.string()), std::string::npos) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        EXPECT_TRUE(store.IsPersistent());
        // The cases made from a real profile did hold key0, so a store that salvaged some of the
        // old rows would be caught here.
        EXPECT_FALSE(store.HasKey("key0"));
        store.SetInt("bestScore", 12);
        EXPECT_TRUE(store.Save());
    }
    // The damaged file is kept byte for byte, so its contents can still be examined.
    EXPECT_EQ(ReadBytes(movedTo), original);
    LogCapture capture;
    SettingsStore reopened(file);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);
    EXPECT_EQ(reopened.GetInt("bestScore"), 12);
}

// HeaderOnly passes its length because the literal contains a zero byte that would otherwise end
// it: 15 characters, the zero, 7 more and the closing zero make 24.
INSTANTIATE_TEST_SUITE_P(
    SettingsStore, SettingsStoreCorruptTest,
    ::testing::Values(CorruptFile{"Garbage", [](const fs::path&) { return std::string(5000, '\x5a'); }},
                      CorruptFile{"HeaderOnly",
                                  [](const fs::path&) { return std::string("SQLite format 3\0garbage", 24); }},
                      CorruptFile{"TruncatedProfile", TruncatedProfile},
                      CorruptFile{"BrokenKeyIndex", BrokenKeyIndex}),
    [](const ::testing::TestParamInfo<CorruptFile>& info) { return std::string(info.param.name); });

TEST_F(SettingsStoreTest, ACorruptFileIsMovedToTheFirstFreeName) {
    WriteBytes(file.string() + ".corrupt", "older damage");
    WriteBytes(file, "not a database, the first time, but long enough to be read as one");
    { SettingsStore store(file); }
    // Overwrites whatever the first store left at this path, so the second store meets damage
    // again. With ".corrupt" and ".corrupt.1" taken, it has to go on to ".corrupt.2".
    WriteBytes(file, "not a database, the second time, and still long enough for a header");
    { SettingsStore store(file); }
    EXPECT_EQ(ReadBytes(file.string() + ".corrupt"), "older damage");
    EXPECT_EQ(ReadBytes(file.string() + ".corrupt.1"),
              "not a database, the first time, but long enough to be read as one");
    EXPECT_EQ(ReadBytes(file.string() + ".corrupt.2"),
              "not a database, the second time, and still long enough for a header");
}

TEST_F(SettingsStoreTest, WithoutAUsableFileTheStoreKeepsValuesInMemory) {
    // A plain file of this name makes it impossible to create the folder, so there is nowhere to
    // open a database.
    WriteBytes(dir / "profile", "a file where the profile folder should be");
    LogCapture capture;
    SettingsStore store(file);
    EXPECT_EQ(capture.CountContaining(LogLevel::Error, "in memory only"), 1);
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_FALSE(store.IsReadOnly());
    store.SetInt("bestScore", 5);
    EXPECT_EQ(store.GetInt("bestScore"), 5);
    // Save() reports false because nothing reached a disk, yet the value stays readable
    // afterwards.
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(store.GetInt("bestScore"), 5);
    EXPECT_EQ(ReadBytes(dir / "profile"), "a file where the profile folder should be");
}

// Why the profile folder takes no writes when the game starts.
struct Unwritable {
    const char* name;
    KorvTest::UnwritableFolder::Why why;
};

void PrintTo(const Unwritable& unwritable, std::ostream* out) { *out << unwritable.name; }

class SettingsStoreUnwritableTest : public SettingsStoreTest, public ::testing::WithParamInterface<Unwritable> {};

// The saved profile is still read and used; the store says once that nothing will be saved, and
// a save then writes nothing and says nothing more.
TEST_P(SettingsStoreUnwritableTest, ASavedProfileIsReadFromAFolderThatTakesNoWrites) {
    {
        SettingsStore store(file);
        store.SetInt("bestScore", 4200);
        store.SetString("dicBoots", "1|5|3|0|");
        ASSERT_TRUE(store.Save());
    }
    const std::map<std::string, std::string> saved{{"bestScore", "int:4200"}, {"dicBoots", "text:1|5|3|0|"}};
    {
        // Created after the profile has been saved and before the store is opened. Being declared
        // first, it is destroyed last, so the store's destructor also runs while the folder takes
        // no writes.
        KorvTest::UnwritableFolder unwritable(file.parent_path(), GetParam().why);
        if (!unwritable.failure().empty()) GTEST_SKIP() << "the folder cannot be made unwritable: " << unwritable.failure();
        LogCapture capture;
        SettingsStore store(file);
        EXPECT_EQ(store.GetInt("bestScore"), 4200);
        EXPECT_EQ(store.GetString("dicBoots"), "1|5|3|0|");
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_TRUE(store.IsReadOnly());
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_EQ(capture.Lines()[0].level, LogLevel::Warning);
        EXPECT_NE(capture.Lines()[0].text.find("will not be saved"), std::string::npos) << capture.Lines()[0].text;
        EXPECT_NE(capture.Lines()[0].text.find(file.string()), std::string::npos) << capture.Lines()[0].text;

        for (int save = 0; save < 3; ++save) {
            store.SetInt("bestScore", 5000 + save);
            EXPECT_FALSE(store.Save());
        }
        // The loop sets 5000, 5001 and 5002, and the last one counts even though each save failed.
        EXPECT_EQ(store.GetInt("bestScore"), 5002) << "the run goes on with its own changes";
        EXPECT_EQ(capture.Lines().size(), 1u) << "one warning, not one per save";
    }
    // The store is gone by now, so this also covers the save in its destructor: the file still
    // says 4200.
    EXPECT_EQ(RawConnection(file).Rows(), saved);
}

INSTANTIATE_TEST_SUITE_P(SettingsStore, SettingsStoreUnwritableTest,
                         ::testing::Values(Unwritable{"ReadOnlyFolder", KorvTest::UnwritableFolder::Why::ReadOnly},
                                           Unwritable{"FullDisk", KorvTest::UnwritableFolder::Why::DiskFull}),
                         [](const ::testing::TestParamInfo<Unwritable>& info) { return std::string(info.param.name); });

// A deletion and the keys expected afterwards, staged and after saving and reopening.
struct DeleteCase {
    const char* name;
    // Runs on a store with "bestScore" and "dicBoots" saved and "staged" set but not yet saved.
    std::function<void(SettingsStore&)> change;
    std::vector<std::string> present;
    std::vector<std::string> absent;
};

void PrintTo(const DeleteCase& deletion, std::ostream* out) { *out << deletion.name; }

class SettingsStoreDeleteTest : public SettingsStoreTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(SettingsStoreDeleteTest, DeletionsHoldStagedAndAfterReopening) {
    // Used before the save and again after reopening, so a deletion has to look the same while
    // staged as it does once stored.
    auto expectKeys = [](const SettingsStore& store, const char* when) {
        for (const std::string& key : GetParam().present) EXPECT_TRUE(store.HasKey(key)) << key << " " << when;
        for (const std::string& key : GetParam().absent) EXPECT_FALSE(store.HasKey(key)) << key << " " << when;
    };
    {
        SettingsStore store(file);
        store.SetInt("bestScore", 1);
        store.SetString("dicBoots", "1|3|");
        ASSERT_TRUE(store.Save());
        store.SetInt("staged", 2);
        GetParam().change(store);
        expectKeys(store, "staged");
        ASSERT_TRUE(store.Save());
    }
    SettingsStore reopened(file);
    expectKeys(reopened, "reopened");
}

// The order of calls decides: a value set after a deletion survives it, even with another type,
// while DeleteAll removes saved and staged keys alike.
INSTANTIATE_TEST_SUITE_P(
    SettingsStore, SettingsStoreDeleteTest,
    ::testing::Values(
        DeleteCase{"DeleteSavedKey", [](SettingsStore& s) { s.DeleteKey("bestScore"); },
                   {"dicBoots", "staged"}, {"bestScore"}},
        DeleteCase{"DeleteStagedKey", [](SettingsStore& s) { s.DeleteKey("staged"); },
                   {"bestScore", "dicBoots"}, {"staged"}},
        DeleteCase{"DeleteThenSetAgain",
                   [](SettingsStore& s) {
                       s.DeleteKey("bestScore");
                       s.SetString("bestScore", "back");
                   },
                   {"bestScore", "dicBoots", "staged"}, {}},
        DeleteCase{"DeleteAll", [](SettingsStore& s) { s.DeleteAll(); }, {}, {"bestScore", "dicBoots", "staged"}},
        DeleteCase{"DeleteAllThenSet",
                   [](SettingsStore& s) {
                       s.DeleteAll();
                       s.SetInt("fresh", 3);
                   },
                   {"fresh"}, {"bestScore", "dicBoots", "staged"}}),
    [](const ::testing::TestParamInfo<DeleteCase>& info) { return std::string(info.param.name); });

TEST_F(SettingsStoreTest, GetGivesTheValueOrTheFallback) {
    struct Case {
        const char* key;
        std::optional<int32_t> intExpected;  // GetInt(key, -1); nullopt: GetString(key, "fallback")
        const char* textExpected;
    };
    const Case cases[] = {
        {"score", 7, nullptr},          {"score", std::nullopt, "fallback"},  // int read as text
        {"name", -1, nullptr},          {"name", std::nullopt, "seven"},      // text read as int
        {"empty", -1, nullptr},         {"empty", std::nullopt, ""},          // empty text is a value
        {"zero", 0, nullptr},           {"zero", std::nullopt, "fallback"},
        {"missing", -1, nullptr},       {"missing", std::nullopt, "fallback"},
        {"switched", 9, nullptr},       {"switched", std::nullopt, "fallback"},  // text, then int
    };
    // Run on staged values and again on reloaded ones, so the type of a value has to survive the
    // file: a 7 stored as an integer must not become readable as text.
    auto check = [&](const SettingsStore& store, const char* when) {
        for (const Case& c : cases) {
            if (c.intExpected) {
                EXPECT_EQ(store.GetInt(c.key, -1), *c.intExpected) << c.key << " " << when;
            } else {
                EXPECT_EQ(store.GetString(c.key, "fallback"), c.textExpected) << c.key << " " << when;
            }
        }
        EXPECT_TRUE(store.HasKey("empty")) << when;
        EXPECT_FALSE(store.HasKey("missing")) << when;
        EXPECT_EQ(store.GetInt("missing"), 0) << when;
        EXPECT_EQ(store.GetString("missing"), "") << when;
    };
    {
        SettingsStore store(file);
        store.SetInt("score", 7);
        store.SetString("name", "seven");
        store.SetString("empty", "");
        store.SetInt("zero", 0);
        store.SetString("switched", "text first");
        store.SetInt("switched", 9);
        check(store, "staged");
    }
    SettingsStore reopened(file);
    check(reopened, "reopened");
}

TEST(SettingsStoreDirectoryTest, DefaultDirectoryFollowsTheEnvironment) {
    struct Case {
        const char* dataHome;  // nullptr: unset
        const char* home;
        fs::path expected;
    };
    const Case cases[] = {
        {"/data/xdg", "/home/p", "/data/xdg/korv"},
        {nullptr, "/home/p", "/home/p/.local/share/korv"},
        {"", "/home/p", "/home/p/.local/share/korv"},
        {"relative/dir", "/home/p", "/home/p/.local/share/korv"},  // relative XDG paths are ignored
        {nullptr, nullptr, "./korv-data"},
    };
    // Copies the value, because the pointer from getenv may become invalid once setenv changes the
    // variable.
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    };
    // Null removes the variable, which is a different case from setting it to an empty string.
    auto put = [](const char* name, const char* value) {
        if (value != nullptr) setenv(name, value, 1);
        else unsetenv(name);
    };
    const std::optional<std::string> dataHome = saved("XDG_DATA_HOME");
    const std::optional<std::string> home = saved("HOME");
    for (const Case& c : cases) {
        put("XDG_DATA_HOME", c.dataHome);
        put("HOME", c.home);
        EXPECT_EQ(SettingsStore::DefaultDirectory(), c.expected)
            << (c.dataHome ? c.dataHome : "(unset)") << " " << (c.home ? c.home : "(unset)");
    }
    // The environment belongs to the whole process, so it is put back for later tests. The loop
    // uses EXPECT rather than ASSERT, so a wrong directory does not skip this step.
    put("XDG_DATA_HOME", dataHome ? dataHome->c_str() : nullptr);
    put("HOME", home ? home->c_str() : nullptr);
}
