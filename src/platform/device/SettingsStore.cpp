/*
 * Keeps all settings in memory and uses an SQLite table as their lasting copy. Opening reads each
 * usable row into _values, and from then on the getters look only at that map. A setter changes
 * the map and notes the same change in _staged; Save replays those notes in one transaction and
 * forgets them once it is committed. Opening ends with a writable connection, a read-only one
 * marked by _readOnly, or none, and in the last two cases Save leaves the file alone. Most
 * database steps return an error text, where empty means success.
 */
#include "platform/device/SettingsStore.h"

#include "platform/core/Log.h"
#include "platform/core/QuotedText.h"

#include <sqlite3.h>

#include <cstdlib>
#include <limits>
#include <memory>
#include <system_error>
#include <utility>

namespace KorvEngine {
namespace {

// A save waits this long for another connection to let go of the file before it gives up.
constexpr int BUSY_TIMEOUT_MS = 200;

// How a value's kind is written in the kind column.
constexpr int KIND_INT = 0;
// Both kind numbers are stored in existing files, so changing one makes rows already written with
// it unreadable or read as the other kind.
constexpr int KIND_TEXT = 1;

// Files SQLite keeps next to the database; they belong to it when it is moved aside.
constexpr const char* SIDE_FILE_SUFFIXES[] = {"-wal", "-shm", "-journal"};

// SQLite refuses to close a connection that still has unfinalized statements. Tying each statement
// to a scope ends it before the caller reaches sqlite3_close, on error returns too.
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

bool IsCorruption(int resultCode) {
    // Extended result codes carry the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779,
    // and 779 & 0xff is 11, SQLITE_CORRUPT.
    const int primary = resultCode & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// The error text of the last failed call on the connection, with its result code.
std::string ErrorText(sqlite3* db, int resultCode) {
    return fmt::format("{} (code {})", db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(resultCode),
                       resultCode);
}

// On failure the returned pointer is null and resultCode says why, so callers check the code
// before they bind or step.
Statement Prepare(sqlite3* db, const char* sql, int& resultCode) {
    sqlite3_stmt* statement = nullptr;
    resultCode = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    return Statement(statement);
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the text need not outlive this call.
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// The view points into memory owned by the statement and ends with its next step or its
// finalizing, so callers copy what they keep. A NULL column gives an empty view. The text is
// fetched before its byte count, so that the count belongs to the UTF-8 form.
std::string_view ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (text == nullptr) return {};
    return std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += std::string(suffix);
    return result;
}

// The text with its line breaks turned into spaces, for a single log line.
std::string OneLine(std::string_view text) {
    std::string line(text);
    for (char& c : line) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    return line;
}

// The file as an SQLite URI ("file:" and the path, its special characters escaped); immutable
// reads the file as it stands, without the side files of a WAL database.
std::string FileUri(const std::filesystem::path& file, bool immutable) {
    std::error_code ignored;
    const std::filesystem::path absolute = std::filesystem::absolute(file, ignored);
    std::string uri = "file:";
    for (const char c : (absolute.empty() ? file : absolute).string()) {
        // In a URI '?' starts the parameters, '#' starts the fragment and '%' starts an escape, so
        // each would cut or change the file name. A file "a#1.db" is written as "a%231.db".
        if (c == '%' || c == '?' || c == '#') {
            uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        } else {
            uri += c;
        }
    }
    uri += immutable ? "?mode=ro&immutable=1" : "?mode=ro";
    return uri;
}

bool PathIsTaken(const std::filesystem::path& path) {
    std::error_code ignored;
    // symlink_status looks at the link itself, so a link whose target is gone still counts as
    // taken.
    return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file) : _file(std::move(file)) { Open(); }

SettingsStore::~SettingsStore() {
    // If this save fails the error is logged and the changes are lost with the object; code that
    // must know the outcome has to call Save itself.
    if (IsPersistent() && HasStagedChanges()) Save();
    CloseDatabase();
}

bool SettingsStore::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

int32_t SettingsStore::GetInt(std::string_view key, int32_t fallback) const {
    auto found = _values.find(key);
    if (found == _values.end()) return fallback;
    // get_if gives null when the key holds a text, which leads to the fallback just as a missing
    // key does.
    const int32_t* value = std::get_if<int32_t>(&found->second);
    return value != nullptr ? *value : fallback;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view fallback) const {
    auto found = _values.find(key);
    if (found == _values.end()) return std::string(fallback);
    const std::string* value = std::get_if<std::string>(&found->second);
    return value != nullptr ? *value : std::string(fallback);
}

void SettingsStore::SetInt(std::string_view key, int32_t value) { Stage(key, Value(value)); }

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    Stage(key, Value(std::string(value)));
}

void SettingsStore::DeleteKey(std::string_view key) { Stage(key, std::nullopt); }

void SettingsStore::DeleteAll() {
    _values.clear();
    // Changes staged earlier are dropped because the clearing covers them, while later ones are
    // staged on top. SetInt("a", 1), DeleteAll, SetInt("b", 2) saves as one delete of all rows
    // followed by the insert of "b".
    _staged.clear();
    _clearStaged = true;
}

bool SettingsStore::Save() {
    // This test comes first, so a store without a usable file still reports success when there is
    // nothing to write.
    if (!HasStagedChanges()) return true;
    if (!IsPersistent()) return false;  // said once when the store was opened
    const std::string error = WriteStaged();
    if (!error.empty()) {
        Log::Error("Cannot save the settings to {}: {}; the changes stay staged for the next save",
                   _file.string(), error);
        return false;
    }
    // Both are reset only after the commit; after a failure they stay as they were, and the next
    // Save repeats the whole batch.
    _staged.clear();
    _clearStaged = false;
    return true;
}

std::filesystem::path SettingsStore::DefaultDirectory() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // An empty or relative XDG_DATA_HOME is passed over, so the profile does not depend on the
    // directory the game was started from while HOME is set.
    if (dataHome != nullptr && std::filesystem::path(dataHome).is_absolute()) {
        return std::filesystem::path(dataHome) / "korv";
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') return std::filesystem::path(home) / ".local" / "share" / "korv";
    return std::filesystem::path(".") / "korv-data";
}

void SettingsStore::Open() {
    std::error_code folderError;
    if (_file.has_parent_path()) std::filesystem::create_directories(_file.parent_path(), folderError);
    if (folderError) {
        Log::Error("Cannot create the folder of the settings store {}: {}; settings are kept in memory only",
                   _file.string(), folderError.message());
        return;
    }
    // At most two attempts are made: damage found by the first moves the file away, and the second
    // then normally creates a fresh one. If the second also reports damage, nothing more is moved
    // and the store stays in memory.
    OpenResult result = TryOpen();
    if (result.corrupt) {
        if (!MoveCorruptFileAside(result.error)) return;
        result = TryOpen();
    }
    if (result.db == nullptr) {
        // The read-only way is tried only when the failure was not damage. It logs its own
        // warning, so the error below is for the case where it fails too.
        if (!result.corrupt && OpenReadOnly(result.error)) return;
        Log::Error("Cannot open the settings store {}: {}; settings are kept in memory only", _file.string(),
                   result.error);
        return;
    }
    _db = result.db;
}

// A file that cannot be opened for writing (its folder is read-only, the disk is full) may still
// be read: the saved values are used, and one warning says that this run saves nothing.
bool SettingsStore::OpenReadOnly(const std::string& whyNotWritable) {
    // A read-only open cannot create a file, so with none there the caller goes straight to
    // keeping settings in memory.
    if (!PathIsTaken(_file)) return false;
    std::string error;
    sqlite3* db = TryOpenReadOnly(false, error);
    // A WAL file needs its shared-memory file, which a read-only folder cannot hold; reading the
    // file as it stands still gives what the last clean close left in it.
    if (db == nullptr) db = TryOpenReadOnly(true, error);
    if (db == nullptr) return false;
    _db = db;
    // _db is set here as well, so this flag alone makes IsPersistent false and keeps Save from
    // writing.
    _readOnly = true;
    Log::Warning("The settings store {} can be read but not written ({}); the game goes on with the saved "
                 "settings, but changes made in this run will not be saved",
                 _file.string(), whyNotWritable);
    return true;
}

sqlite3* SettingsStore::TryOpenReadOnly(bool immutable, std::string& error) {
    const std::string uri = FileUri(_file, immutable);
    sqlite3* db = nullptr;
    const int resultCode = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (resultCode != SQLITE_OK) {
        // SQLite usually hands out a connection even when opening fails. The message is read from
        // it first, and then it still has to be closed.
        error = ErrorText(db, resultCode);
        sqlite3_close(db);
        return nullptr;
    }
    bool corrupt = false;
    // The corrupt flag goes no further here: damage and a read error alike just make this attempt
    // fail, and the file is not moved.
    error = CheckIntact(db, corrupt);
    if (error.empty()) error = LoadValues(db);
    if (!error.empty()) {
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

SettingsStore::OpenResult SettingsStore::TryOpen() {
    OpenResult result;
    sqlite3* db = nullptr;
    const int resultCode =
        sqlite3_open_v2(_file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (resultCode != SQLITE_OK) {
        result.error = ErrorText(db, resultCode);
        result.corrupt = IsCorruption(resultCode);
        sqlite3_close(db);
        return result;
    }
    // Set before the first statement, so that the setup and the loading wait for another
    // connection's lock too.
    sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
    result.error = CheckAndLoad(db, result.corrupt);
    if (!result.error.empty()) {
        sqlite3_close(db);
        return result;
    }
    // From here the connection belongs to the caller; on the error paths above it is already
    // closed and result.db stays null.
    result.db = db;
    return result;
}

// Sets the file up for durable saves, checks it is an intact database and reads every value.
std::string SettingsStore::CheckAndLoad(sqlite3* db, bool& corrupt) {
    // The journal mode is remembered in the file, but synchronous holds for this connection only
    // and so is set at every open. With FULL, a WAL database syncs its log at each commit, which
    // is what makes a finished save durable.
    const char* setup[] = {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL"};
    for (const char* sql : setup) {
        // SQLite reads the file lazily, so a file that is not a database often passes
        // sqlite3_open_v2 and is found out only here.
        const int resultCode = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        if (resultCode != SQLITE_OK) {
            corrupt = IsCorruption(resultCode);
            return ErrorText(db, resultCode);
        }
    }
    // Checked before the table is created and the values are read, so that a damaged file is
    // neither added to nor believed.
    std::string intact = CheckIntact(db, corrupt);
    if (!intact.empty()) return intact;
    const int resultCode = sqlite3_exec(db,
                              "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, "
                              "kind INTEGER NOT NULL, int_value INTEGER, text_value TEXT)",
                              nullptr, nullptr, nullptr);
    if (resultCode != SQLITE_OK) {
        corrupt = IsCorruption(resultCode);
        return ErrorText(db, resultCode);
    }
    std::string error = LoadValues(db);
    // LoadValues returns only a text, so the code is taken from the connection, which still holds
    // that of the last failed call. No other SQLite call on it may come between.
    if (!error.empty()) corrupt = IsCorruption(sqlite3_errcode(db));
    return error;
}

// Empty when the file is an intact database, else what is wrong (corrupt tells whether it is
// damage rather than an error reading it).
std::string SettingsStore::CheckIntact(sqlite3* db, bool& corrupt) {
    int resultCode = SQLITE_OK;
    Statement check = Prepare(db, "PRAGMA quick_check", resultCode);
    if (resultCode == SQLITE_OK) resultCode = sqlite3_step(check.get());
    // No row means that the check itself could not run, for example because of a lock or a read
    // error; that is damage only if the code says so. An intact file gives a single row "ok", and
    // otherwise the first problem found is enough.
    if (resultCode != SQLITE_ROW) {
        corrupt = IsCorruption(resultCode);
        return ErrorText(db, resultCode);
    }
    const std::string_view verdict = ColumnText(check.get(), 0);
    if (verdict != "ok") {
        corrupt = true;
        return fmt::format("integrity check says: {}", OneLine(verdict));
    }
    return {};
}

std::string SettingsStore::LoadValues(sqlite3* db) {
    int resultCode = SQLITE_OK;
    Statement select = Prepare(db, "SELECT key, kind, int_value, text_value FROM settings", resultCode);
    if (resultCode != SQLITE_OK) return ErrorText(db, resultCode);
    // Rows are gathered in a local map and take over _values only after the last row was read, so
    // an error halfway leaves _values untouched.
    ValueMap values;
    while ((resultCode = sqlite3_step(select.get())) == SQLITE_ROW) {
        const std::string key(ColumnText(select.get(), 0));
        const int kind = sqlite3_column_int(select.get(), 1);
        // Read as 64 bits so that the range test can see too large a number: 2147483648 is skipped
        // with a warning, where a 32-bit read would turn it into -2147483648. A skipped row stays
        // in the file until its key is set or deleted, or everything is cleared.
        const sqlite3_int64 number = sqlite3_column_int64(select.get(), 2);
        if (kind == KIND_TEXT) {
            values[key] = Value(std::string(ColumnText(select.get(), 3)));
        } else if (kind == KIND_INT && number >= std::numeric_limits<int32_t>::min() &&
                   number <= std::numeric_limits<int32_t>::max()) {
            values[key] = Value(static_cast<int32_t>(number));
        } else {
            Log::Warning("Settings store {}: ignoring the unreadable value of key '{}'", _file.string(),
                         QuotedText(key));
        }
    }
    if (resultCode != SQLITE_DONE) return ErrorText(db, resultCode);
    _values = std::move(values);
    return {};
}

bool SettingsStore::MoveCorruptFileAside(const std::string& reason) {
    // A rename can replace an existing file, so a free name is picked first and earlier corrupt
    // files are kept.
    const std::filesystem::path target = FreeCorruptPath();
    std::error_code moveError;
    std::filesystem::rename(_file, target, moveError);
    if (moveError) {
        Log::Error("Settings store {} is corrupt ({}) and cannot be moved to {}: {}; settings are kept in "
                   "memory only",
                   _file.string(), reason, target.string(), moveError.message());
        return false;
    }
    // Side files left under the old name could be taken for those of the new database. With "p.db"
    // moved to "p.db.corrupt", "p.db-wal" becomes "p.db.corrupt-wal". A failure here is ignored,
    // as the main file has already moved.
    for (const char* suffix : SIDE_FILE_SUFFIXES) {
        const std::filesystem::path sideFile = WithSuffix(_file, suffix);
        std::error_code ignored;
        if (PathIsTaken(sideFile)) std::filesystem::rename(sideFile, WithSuffix(target, suffix), ignored);
    }
    Log::Error("Settings store {} is corrupt ({}); moved it to {} and started an empty store", _file.string(),
               reason, target.string());
    return true;
}

// "<file>.corrupt", or the first free "<file>.corrupt.N".
std::filesystem::path SettingsStore::FreeCorruptPath() const {
    std::filesystem::path candidate = WithSuffix(_file, ".corrupt");
    for (int number = 1; PathIsTaken(candidate); ++number) {
        candidate = WithSuffix(_file, fmt::format(".corrupt.{}", number));
    }
    return candidate;
}

void SettingsStore::Stage(std::string_view key, std::optional<Value> value) {
    if (value.has_value()) {
        // The value is copied here because the staged map takes the original by move below.
        _values.insert_or_assign(std::string(key), *value);
    } else if (auto found = _values.find(key); found != _values.end()) {
        _values.erase(found);
    }
    // There is one entry per key and the last change wins: setting 1 and then 2 writes only 2. A
    // deletion is staged even when the key is not in _values, since the file may hold a row that
    // loading skipped.
    _staged.insert_or_assign(std::string(key), std::move(value));
}

// Writes the staged batch in one transaction; empty when it was committed, else why not
// (and nothing of the batch is in the file).
std::string SettingsStore::WriteStaged() {
    // IMMEDIATE takes the write lock at once, so a competing writer makes the save fail here,
    // after the busy timeout, and not partway through the batch.
    std::string error = Execute("BEGIN IMMEDIATE");
    // The clearing has to run before the single changes, or it would delete values set after
    // DeleteAll.
    if (error.empty() && _clearStaged) error = Execute("DELETE FROM settings");
    for (auto change = _staged.begin(); error.empty() && change != _staged.end(); ++change) {
        error = WriteChange(change->first, change->second);
    }
    if (error.empty()) error = Execute("COMMIT");
    // Autocommit is off only while a transaction is open. A failed BEGIN never opened one, and
    // SQLite ends it by itself after some errors, such as a full disk. One left open would make
    // the BEGIN of the next save fail. The error text was copied earlier, so the rollback cannot
    // change it.
    if (!error.empty() && sqlite3_get_autocommit(_db) == 0) {
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return error;
}

std::string SettingsStore::WriteChange(const std::string& key, const std::optional<Value>& value) {
    int resultCode = SQLITE_OK;
    Statement statement =
        value.has_value()
            ? Prepare(_db,
                      "INSERT INTO settings(key, kind, int_value, text_value) VALUES(?1, ?2, ?3, ?4) "
                      "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, "
                      "int_value = excluded.int_value, text_value = excluded.text_value",
                      resultCode)
            : Prepare(_db, "DELETE FROM settings WHERE key = ?1", resultCode);
    if (resultCode != SQLITE_OK) return ErrorText(_db, resultCode);
    BindText(statement.get(), 1, key);
    if (value.has_value()) {
        // The column of the other kind is bound to NULL, so an update also wipes the old value. A
        // key going from the integer 3 to the text "x" ends with int_value NULL and text_value
        // "x".
        if (const int32_t* number = std::get_if<int32_t>(&*value)) {
            sqlite3_bind_int(statement.get(), 2, KIND_INT);
            sqlite3_bind_int(statement.get(), 3, *number);
            sqlite3_bind_null(statement.get(), 4);
        } else {
            sqlite3_bind_int(statement.get(), 2, KIND_TEXT);
            sqlite3_bind_null(statement.get(), 3);
            BindText(statement.get(), 4, std::get<std::string>(*value));
        }
    }
    resultCode = sqlite3_step(statement.get());
    // Deleting a key that has no row also ends in SQLITE_DONE, so it counts as success.
    if (resultCode != SQLITE_DONE) return ErrorText(_db, resultCode);
    return {};
}

// Suits only SQL without parameters or wanted results, since rows are discarded. It needs an open
// _db, which Save makes sure of through IsPersistent.
std::string SettingsStore::Execute(const char* sql) {
    const int resultCode = sqlite3_exec(_db, sql, nullptr, nullptr, nullptr);
    if (resultCode != SQLITE_OK) return ErrorText(_db, resultCode);
    return {};
}

void SettingsStore::CloseDatabase() {
    if (_db != nullptr) sqlite3_close(_db);
    _db = nullptr;
}

}  // namespace KorvEngine
