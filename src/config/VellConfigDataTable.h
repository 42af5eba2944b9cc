#pragma once

#include "config/ConfigField.h"
#include "config/ConfigRecordList.h"
#include "config/ConfigRecordReader.h"
#include "config/IConfigDataTable.h"
#include "platform/core/TypeName.h"
#include "platform/device/Resources.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace VellFramework {

// A table of the game's balancing data: the records of one record type read from tab-separated
// text resources (the format is described in ConfigRecordReader.h), in file order, with optional indexes
// on record fields for look-ups by key. Concrete tables derive from it and build their indexes
// and derived fields in OnDataLoaded().
//
// Errors: load and look-up failures throw std::invalid_argument (bad text, bad argument, wrong
// key type, unknown field) or std::logic_error (look-up by an index that was never built); both
// are std::logic_error. A key that no record has gives nothing, never an error.
//
// Lifetime of what look-ups return: a record pointer or record list from an index stays valid as
// long as that index exists (until it is rebuilt under the same name, or the table goes away),
// even when the table is cleared or reloaded meanwhile: an index keeps the records it was built
// from. Pointers into records() itself follow std::vector rules.
template <typename TDataRecord>
class VellConfigDataTable : public IConfigDataTable {
public:
    using Record = TDataRecord;
    using RecordList = ConfigRecordList<TDataRecord>;

    // Any index of the table, whatever its key type.
    class IndexBase {
    public:
        virtual ~IndexBase() = default;
        // How many distinct keys the index holds.
        virtual std::size_t KeyCount() const = 0;
    };

    // An index on one field: each key maps to the list of the records that have it, in table
    // order (one record for most keys).
    template <typename TIndex>
    class IndexField : public IndexBase {
    public:
        // An empty index over a set of records, which it keeps alive.
        explicit IndexField(std::shared_ptr<const std::vector<TDataRecord>> records) : _records(std::move(records)) {}

        // Files a record under its key, after the records already there.
        void Add(const TIndex& key, const TDataRecord& record) {
            auto [found, added] = _entries.try_emplace(key, &record);
            if (!added) found->second.Add(&record);
        }
        // The records of a key, or null when no record has it. The list belongs to the index
        // (map nodes never move), so it outlives any temporary the caller reads it through.
        const RecordList* Find(const TIndex& key) const {
            const auto found = _entries.find(key);
            return found == _entries.end() ? nullptr : &found->second;
        }
        // How many distinct keys the index holds.
        std::size_t KeyCount() const override { return _entries.size(); }

    private:
        std::shared_ptr<const std::vector<TDataRecord>> _records;
        std::unordered_map<TIndex, RecordList> _entries;
    };

    // The indexes built so far, by field name.
    using IndexMap = std::map<std::string, std::unique_ptr<IndexBase>, std::less<>>;

    // An empty table named after the concrete table's class.
    VellConfigDataTable() = default;
    // An empty table with the given name.
    explicit VellConfigDataTable(std::string name) : _name(std::move(name)) {}
    VellConfigDataTable(const VellConfigDataTable&) = delete;
    VellConfigDataTable& operator=(const VellConfigDataTable&) = delete;
    ~VellConfigDataTable() override = default;

    // The table's name for logs: the given one, else the concrete table's class name.
    const std::string& GetName() const override {
        return _name ? *_name : KorvEngine::TypeNameOf(typeid(*this));
    }

    // Starts loading several texts as one table.
    void BeginLoadAppend() override { _isAppendLoading = true; }

    // Completes an appending load: loaded, then OnDataLoaded() once over all texts read.
    void EndLoadAppend() override {
        if (!_isAppendLoading) return;
        _isLoaded = true;
        OnDataLoaded();
        _isAppendLoading = false;
    }

    // Reads one table text; outside an appending load it replaces a loaded table's records.
    void LoadFromString(std::string_view content) override {
        if (content.empty()) throw std::invalid_argument("Content is null or empty");
        if (!_isAppendLoading && _isLoaded) Clear();
        AppendRecords(ConfigRecordReader<TDataRecord>::ReadAll(content));
        if (_isAppendLoading) return;
        _isLoaded = true;
        OnDataLoaded();
    }

    // Reads the text of a resource; a missing one is "Asset data is invalid".
    void LoadFromAsset(const std::optional<std::string>& asset) override {
        if (!asset) throw std::invalid_argument("Asset data is invalid");
        LoadFromString(*asset);
    }

    // Reads the text resource at a resource path through Resources::LoadText.
    void LoadFromAssetPath(std::string_view assetPath) override {
        if (assetPath.empty()) throw std::invalid_argument("Asset path is null or empty");
        LoadFromAsset(KorvEngine::Resources::LoadText(assetPath));
    }

    // Empties the table and marks it not loaded; indexes keep what they were built from.
    void Clear() override {
        ReplaceRecords({});
        _isLoaded = false;
    }

    // Same as isLoaded(), for reports through IConfigDataTable.
    bool IsLoadComplete() const override { return _isLoaded; }
    // Same as count(), for reports through IConfigDataTable.
    int32_t RecordCount() const override { return count(); }

    // The records in file order (appended files follow each other).
    const std::vector<TDataRecord>& records() const { return *_records; }
    // Replaces the records (the indexes stay as they are until rebuilt).
    void SetRecords(std::vector<TDataRecord> records) { ReplaceRecords(std::move(records)); }
    // The indexes built so far by field name; null until the first index is built.
    const IndexMap* indices() const { return _indices ? &*_indices : nullptr; }
    // Whether a complete load has filled the table.
    bool isLoaded() const { return _isLoaded; }
    // Whether an appending load (BeginLoadAppend .. EndLoadAppend) is under way.
    bool isAppendLoading() const { return _isAppendLoading; }
    // Whether the table holds no record.
    bool isEmpty() const { return _records->empty(); }
    // How many records the table holds.
    int32_t count() const { return static_cast<int32_t>(_records->size()); }
    // The records in order, for range-for.
    auto begin() const { return _records->cbegin(); }
    auto end() const { return _records->cend(); }

    // Builds (or rebuilds) the index of a field, keyed by its values of type TIndex. Does nothing
    // on an empty table (an earlier index of that name then stays). Throws std::invalid_argument
    // "Field [name] not found" when the record type has no such field, and when the field's
    // type is not TIndex.
    template <typename TIndex>
    void RebuildIndexField(const std::string& fieldName) {
        if (_records->empty()) return;
        const ConfigField<TDataRecord>& field = FieldNamed<TIndex>(fieldName);
        if (!_indices) _indices.emplace();
        auto index = std::make_unique<IndexField<TIndex>>(_records);
        for (const TDataRecord& record : *_records) index->Add(*field.template ValueAs<TIndex>(record), record);
        (*_indices)[fieldName] = std::move(index);
    }

    // Whether an index of that name has been built.
    bool IsFieldIndexed(std::string_view fieldName) const {
        return _indices && _indices->find(fieldName) != _indices->end();
    }

    // The first record, in table order, whose indexed field equals value; null when none has it.
    // TIndex is written out: FindRecordByIndex<int32_t>("iD", 4). Throws std::logic_error
    // "Index not found 1: name" when no such index was built, std::invalid_argument "Index type
    // and search key mismatch" when its key type is not TIndex.
    template <typename TIndex>
    const TDataRecord* FindRecordByIndex(std::string_view indexName, const std::type_identity_t<TIndex>& value) const {
        const IndexBase* index = IndexNamed(indexName);
        if (index == nullptr) {
            throw std::logic_error(indexName.empty() ? std::string("Index not found 1.")
                                                     : "Index not found 1: " + std::string(indexName));
        }
        return FindRecordByIndex<TIndex>(*index, value);
    }

    // Every record whose indexed field equals value, in table order, as the index's own read-only
    // list; null when none has it. Throws std::logic_error "Index not found 2name" when no such
    // index was built, std::invalid_argument "Index type mismatch" when its key type is not TIndex.
    template <typename TIndex>
    const RecordList* FindRecordsByIndex(std::string_view indexName, const std::type_identity_t<TIndex>& value) const {
        const IndexBase* index = IndexNamed(indexName);
        if (index == nullptr) {
            throw std::logic_error(indexName.empty() ? std::string("Index not found 2.")
                                                     : "Index not found 2" + std::string(indexName));
        }
        return FindRecordsByIndex<TIndex>(*index, value);
    }

    // FindRecordByIndex on an index object as stored in indices().
    template <typename TIndex>
    static const TDataRecord* FindRecordByIndex(const IndexBase& index, const std::type_identity_t<TIndex>& value) {
        const auto* typed = dynamic_cast<const IndexField<TIndex>*>(&index);
        if (typed == nullptr) throw std::invalid_argument("Index type and search key mismatch");
        const RecordList* records = typed->Find(value);
        return records == nullptr ? nullptr : records->front();
    }

    // FindRecordsByIndex on an index object as stored in indices().
    template <typename TIndex>
    static const RecordList* FindRecordsByIndex(const IndexBase& index, const std::type_identity_t<TIndex>& value) {
        const auto* typed = dynamic_cast<const IndexField<TIndex>*>(&index);
        if (typed == nullptr) throw std::invalid_argument("Index type mismatch");
        return typed->Find(value);
    }

protected:
    // Called after every complete load; concrete tables build their indexes and derived
    // fields here. Does nothing in the base table.
    virtual void OnDataLoaded() {}

    // The records for in-place changes of their fields (derived fields after loading); the
    // indexes see the changes.
    std::span<TDataRecord> EditRecords() { return *_records; }

private:
    template <typename TIndex>
    static const ConfigField<TDataRecord>& FieldNamed(const std::string& fieldName) {
        for (const ConfigField<TDataRecord>& field : TDataRecord::Fields()) {
            if (field.name != fieldName) continue;
            if (field.valueType() != typeid(TIndex)) {
                throw std::invalid_argument("Field [" + fieldName + "] holds " +
                                            ConfigFieldText::TypeName(field.valueType()) +
                                            ", not the index key type " + ConfigFieldText::TypeName(typeid(TIndex)));
            }
            return field;
        }
        throw std::invalid_argument("Field [" + fieldName + "] not found");
    }

    const IndexBase* IndexNamed(std::string_view indexName) const {
        if (!_indices) return nullptr;
        const auto found = _indices->find(indexName);
        return found == _indices->end() ? nullptr : found->second.get();
    }

    // Adds records at the end. Records an index was built from are left to that index.
    void AppendRecords(std::vector<TDataRecord> added) {
        if (added.empty()) return;
        if (_records.use_count() > 1) _records = std::make_shared<std::vector<TDataRecord>>(*_records);
        if (_records->empty()) {
            *_records = std::move(added);
            return;
        }
        _records->insert(_records->end(), std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
    }

    void ReplaceRecords(std::vector<TDataRecord> records) {
        _records = std::make_shared<std::vector<TDataRecord>>(std::move(records));
    }

    std::optional<std::string> _name;
    std::shared_ptr<std::vector<TDataRecord>> _records = std::make_shared<std::vector<TDataRecord>>();
    std::optional<IndexMap> _indices;
    bool _isLoaded = false;
    bool _isAppendLoading = false;
};

}  // namespace VellFramework
