#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <utility>
#include <vector>

namespace KorvEngine {

// A small key → value map that lists its entries in the order their keys were first inserted
// (assigning to an existing key keeps its place; erasing a key and inserting it again puts it
// last). Meant for a handful of entries: look-ups walk the entries, so keys only need ==.
template <typename Key, typename Value>
class InsertionOrderedMap {
public:
    using value_type = std::pair<Key, Value>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    InsertionOrderedMap() = default;
    InsertionOrderedMap(std::initializer_list<value_type> entries) {
        for (const auto& entry : entries) insert_or_assign(entry.first, entry.second);
    }

    // Adds the entry at the end when the key is new; an existing key keeps its value.
    // Answers where the key's entry is and whether it was added.
    std::pair<iterator, bool> insert(const Key& key, Value value) {
        if (auto found = find(key); found != end()) return {found, false};
        _entries.emplace_back(key, std::move(value));
        return {std::prev(_entries.end()), true};
    }

    // Sets the key's value, adding the entry at the end when the key is new.
    iterator insert_or_assign(const Key& key, Value value) {
        if (auto found = find(key); found != end()) {
            found->second = std::move(value);
            return found;
        }
        _entries.emplace_back(key, std::move(value));
        return std::prev(_entries.end());
    }

    // The key's value, added at the end with a default value when the key is new.
    Value& operator[](const Key& key) { return insert(key, Value{}).first->second; }

    // The key's value; throws std::out_of_range when the key is missing.
    Value& at(const Key& key) {
        if (auto found = find(key); found != end()) return found->second;
        throw std::out_of_range("InsertionOrderedMap::at: no such key");
    }
    const Value& at(const Key& key) const {
        if (auto found = find(key); found != end()) return found->second;
        throw std::out_of_range("InsertionOrderedMap::at: no such key");
    }

    // The key's entry, or end() when missing.
    iterator find(const Key& key) {
        return std::find_if(_entries.begin(), _entries.end(), [&](const value_type& e) { return e.first == key; });
    }
    const_iterator find(const Key& key) const {
        return std::find_if(_entries.begin(), _entries.end(), [&](const value_type& e) { return e.first == key; });
    }

    // Whether the key has an entry.
    bool contains(const Key& key) const { return find(key) != end(); }

    // Removes the key's entry (the others keep their order); answers how many were removed (0 or 1).
    std::size_t erase(const Key& key) {
        auto found = find(key);
        if (found == end()) return 0;
        _entries.erase(found);
        return 1;
    }

    // Removes every entry.
    void clear() { _entries.clear(); }
    // How many entries there are.
    std::size_t size() const { return _entries.size(); }
    // Whether there are no entries.
    bool empty() const { return _entries.empty(); }

    // The entries in insertion order.
    iterator begin() { return _entries.begin(); }
    iterator end() { return _entries.end(); }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }

    // Same entries in the same order.
    bool operator==(const InsertionOrderedMap& other) const { return _entries == other._entries; }

private:
    std::vector<value_type> _entries;
};

}  // namespace KorvEngine
