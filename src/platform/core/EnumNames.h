#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace KorvEngine {

// One member of an enumeration and the name it goes by in logs, traces and text files.
template <typename E>
struct EnumName {
    E value;
    std::string_view name;
};

// The member names of one enumeration, looked up both ways. Built at compile time from a
// table written in member order; lookups walk the table (enumerations here are small).
template <typename E, std::size_t N>
class EnumNames {
public:
    constexpr explicit EnumNames(const EnumName<E> (&entries)[N]) {
        for (std::size_t i = 0; i < N; ++i) {
            _entries[i] = entries[i];
            _values[i] = entries[i].value;
        }
    }

    // The member's name, or an empty view for a value that is no member.
    constexpr std::string_view Name(E value) const {
        for (const EnumName<E>& entry : _entries) {
            if (entry.value == value) return entry.name;
        }
        return {};
    }

    // Finds the member with exactly this name (case counts); false and `out` untouched otherwise.
    constexpr bool Parse(std::string_view name, E& out) const {
        for (const EnumName<E>& entry : _entries) {
            if (entry.name == name) {
                out = entry.value;
                return true;
            }
        }
        return false;
    }

    // Every member, in table order.
    constexpr std::span<const E> Values() const { return _values; }

    // Whether no value and no name appears twice (checked by static_assert next to each table).
    constexpr bool IsOneToOne() const {
        for (std::size_t i = 0; i < N; ++i) {
            if (_entries[i].name.empty()) return false;
            for (std::size_t j = i + 1; j < N; ++j) {
                if (_entries[i].value == _entries[j].value) return false;
                if (_entries[i].name == _entries[j].name) return false;
            }
        }
        return true;
    }

private:
    std::array<EnumName<E>, N> _entries{};
    std::array<E, N> _values{};
};

// Builds the name table of E from a braced list of {value, name} pairs; the size is counted for you.
template <typename E, std::size_t N>
constexpr EnumNames<E, N> MakeEnumNames(const EnumName<E> (&entries)[N]) {
    return EnumNames<E, N>(entries);
}

}  // namespace KorvEngine
