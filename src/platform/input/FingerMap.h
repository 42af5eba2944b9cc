#pragma once

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

namespace KorvEngine {

// What each finger that is down holds, by finger index, in finger order. Kept in one block of
// storage made once for the fingers a touch screen tracks at a time, so that fingers going down
// and up during play allocate nothing (a swipe every second is common while running).
template <typename T>
class FingerMap {
public:
    using Entry = std::pair<int, T>;
    using iterator = typename std::vector<Entry>::iterator;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    // The fingers held without growing the storage.
    static constexpr std::size_t kFingers = 10;

    FingerMap() { _entries.reserve(kFingers); }

    // The entry of a finger, or end() when it is not down.
    iterator find(int finger) {
        const iterator at = LowerBound(finger);
        return at != _entries.end() && at->first == finger ? at : _entries.end();
    }
    const_iterator find(int finger) const { return const_cast<FingerMap*>(this)->find(finger); }
    // Whether the finger is down.
    bool contains(int finger) const { return find(finger) != end(); }
    // The value of a finger, made (default) when it is not down yet.
    T& operator[](int finger) {
        iterator at = LowerBound(finger);
        if (at == _entries.end() || at->first != finger) at = _entries.insert(at, Entry{finger, T{}});
        return at->second;
    }
    // The value of a finger that is down; throws std::out_of_range when it is not.
    T& at(int finger) {
        const iterator found = find(finger);
        if (found == _entries.end()) throw std::out_of_range("FingerMap: the finger is not down");
        return found->second;
    }
    // Forgets a finger (nothing when it is not down).
    void erase(int finger) {
        if (const iterator found = find(finger); found != _entries.end()) _entries.erase(found);
    }
    // Forgets the finger of an entry.
    void erase(iterator entry) { _entries.erase(entry); }
    // Whether no finger is down.
    bool empty() const { return _entries.empty(); }
    // How many fingers are down.
    std::size_t size() const { return _entries.size(); }

    iterator begin() { return _entries.begin(); }
    iterator end() { return _entries.end(); }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }

private:
    iterator LowerBound(int finger) {
        return std::lower_bound(_entries.begin(), _entries.end(), finger,
                                [](const Entry& entry, int key) { return entry.first < key; });
    }

    std::vector<Entry> _entries;
};

}  // namespace KorvEngine
