#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace VellFramework {

// A read-only list of the records that share one index key, in table order, as look-ups hand
// it out. It views the list that belongs to the index (or holds the one record of a key that
// only one record has), so it costs nothing to copy; it stays valid until the index is rebuilt
// or the table goes away.
template <typename TRecord>
class ConfigRecordList {
public:
    // The list of a key that one record has.
    explicit ConfigRecordList(const TRecord* single) : _single(single) {}
    // A view of the list of a key that several records share.
    explicit ConfigRecordList(std::span<const TRecord* const> shared) : _shared(shared) {}

    // The records, first to last.
    const TRecord* const* begin() const { return _single != nullptr ? &_single : _shared.data(); }
    const TRecord* const* end() const { return begin() + size(); }
    // How many records share the key.
    std::size_t size() const { return _single != nullptr ? 1 : _shared.size(); }
    // Whether the list holds no record (look-ups never hand out such a list).
    bool empty() const { return size() == 0; }
    // The record at a position of the list.
    const TRecord* operator[](std::size_t position) const { return begin()[position]; }
    // The first record of the list.
    const TRecord* front() const { return *begin(); }
    // A copy of the list that the caller owns.
    std::vector<const TRecord*> ToVector() const { return {begin(), end()}; }

private:
    const TRecord* _single = nullptr;
    std::span<const TRecord* const> _shared;
};

}  // namespace VellFramework
