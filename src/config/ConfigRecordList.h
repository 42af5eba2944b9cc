#pragma once

#include <cstddef>
#include <vector>

namespace VellFramework {

// The records that share one index key, in table order: the entry an index keeps for each key,
// which holds the one record of a key that only one record has, or the list of the records
// that share it. Look-ups hand out a pointer to the index's own entry, so a list read straight
// from a look-up (`for (auto* r : *table.FindRecordsByIndex<int32_t>("id", 1))`) stays valid
// until the index is rebuilt or the table goes away.
template <typename TRecord>
class ConfigRecordList {
public:
    // The list of a key that one record has.
    explicit ConfigRecordList(const TRecord* single) : _single(single) {}

    // Files another record under the key, after those already there.
    void Add(const TRecord* record) {
        if (_shared.empty()) _shared.push_back(_single);
        _shared.push_back(record);
    }

    // The records, first to last.
    const TRecord* const* begin() const { return _shared.empty() ? &_single : _shared.data(); }
    const TRecord* const* end() const { return begin() + size(); }
    // How many records share the key.
    std::size_t size() const { return _shared.empty() ? 1 : _shared.size(); }
    // Whether the list holds no record (look-ups never hand out such a list).
    bool empty() const { return size() == 0; }
    // The record at a position of the list.
    const TRecord* operator[](std::size_t position) const { return begin()[position]; }
    // The first record of the list.
    const TRecord* front() const { return _single; }
    // A copy of the list that the caller owns.
    std::vector<const TRecord*> ToVector() const { return {begin(), end()}; }

private:
    const TRecord* _single;                // the first record of the key
    std::vector<const TRecord*> _shared;  // every record of the key once a second one comes
};

}  // namespace VellFramework
