#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;

namespace KorvEngine {

// The player's saved profile: named integers and texts in one SQLite file.
// Changes are staged in memory (reads see them at once) and Save() writes the whole batch in
// one transaction: either every staged change reaches the file or none does. Once Save() has
// returned true the values survive the process being killed.
// A key holds one kind of value: reading an integer key as text (or a text key as an integer)
// gives the fallback, as for a missing key.
// A corrupt file is moved aside to "<file>.corrupt" (".corrupt.1", ... when that is taken) and
// an empty store is started. A file that can be read but not written (a read-only folder, a full
// disk) is read once and used read-only: one warning says so, and saves then write nothing and
// say nothing more. When no file can be used at all the store keeps its values in memory only,
// so the game goes on either way.
class SettingsStore {
public:
    // Opens the profile file, creating it and its folders when missing.
    explicit SettingsStore(std::filesystem::path file);
    // Saves whatever is still staged.
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Whether the profile holds a value (of either kind) under the key.
    bool HasKey(std::string_view key) const;
    // The integer saved under the key; the fallback when missing or saved as text.
    int32_t GetInt(std::string_view key, int32_t fallback = 0) const;
    // The text saved under the key; the fallback when missing or saved as an integer.
    std::string GetString(std::string_view key, std::string_view fallback = "") const;
    // Stores an integer under the key (replacing a value of either kind); staged until Save.
    void SetInt(std::string_view key, int32_t value);
    // Stores a text under the key (replacing a value of either kind); staged until Save.
    void SetString(std::string_view key, std::string_view value);
    // Forgets one key; staged until Save.
    void DeleteKey(std::string_view key);
    // Forgets every key; staged until Save.
    void DeleteAll();
    // Writes every staged change in one transaction; false (logged, changes kept staged for a
    // later try) when the file refused them, or (not logged again) when the store is read-only
    // or lives in memory only.
    bool Save();

    // The profile file this store was opened on.
    const std::filesystem::path& File() const { return _file; }
    // Whether saves reach the file (false when the file is read-only or no file could be used).
    bool IsPersistent() const { return _db != nullptr && !_readOnly; }
    // Whether the values were read from a file this run cannot write.
    bool IsReadOnly() const { return _readOnly; }
    // Whether changes are waiting for a Save.
    bool HasStagedChanges() const { return _clearStaged || !_staged.empty(); }

    // Where the profile lives by default: $XDG_DATA_HOME/korv, else ~/.local/share/korv,
    // else ./korv-data when there is no home directory.
    static std::filesystem::path DefaultDirectory();

private:
    using Value = std::variant<int32_t, std::string>;
    using ValueMap = std::map<std::string, Value, std::less<>>;
    // A staged change per key: a new value, or nullopt for a deletion.
    using StagedMap = std::map<std::string, std::optional<Value>, std::less<>>;

    struct OpenResult {
        sqlite3* db = nullptr;
        bool corrupt = false;
        std::string error;
    };

    void Open();
    OpenResult TryOpen();
    bool OpenReadOnly(const std::string& whyNotWritable);
    sqlite3* TryOpenReadOnly(bool immutable, std::string& error);
    std::string CheckAndLoad(sqlite3* db, bool& corrupt);
    std::string CheckIntact(sqlite3* db, bool& corrupt);
    std::string LoadValues(sqlite3* db);
    bool MoveCorruptFileAside(const std::string& reason);
    std::filesystem::path FreeCorruptPath() const;
    void Stage(std::string_view key, std::optional<Value> value);
    std::string WriteStaged();
    std::string WriteChange(const std::string& key, const std::optional<Value>& value);
    std::string Execute(const char* sql);
    void CloseDatabase();

    std::filesystem::path _file;
    sqlite3* _db = nullptr;
    ValueMap _values;
    StagedMap _staged;
    bool _clearStaged = false;
    bool _readOnly = false;  // read from a file that takes no writes: saves write nothing
};

}  // namespace KorvEngine
