#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace VellFramework {

// Turns the text of one table column into a field value: whole numbers in plain decimal,
// decimal numbers with "." (never the C locale), text as it stands.
class ConfigFieldText {
public:
    // The whole text as a 32-bit whole number ("12", "-3"); false for anything else.
    static bool Read(std::string_view text, int32_t& out);
    // The whole text as a finite decimal number ("2.5", "-0.75", "3"); false for anything else.
    static bool Read(std::string_view text, float& out);
    // The text as it stands (empty allowed); always true.
    static bool Read(std::string_view text, std::string& out);

    // The readable name of a field type for messages: "int32_t", "float", "std::string", or
    // the type's own name for computed fields.
    static std::string TypeName(const std::type_info& type);

    // Whether a column can hold values of type T.
    template <typename T>
    static constexpr bool IsReadable =
        std::is_same_v<T, int32_t> || std::is_same_v<T, float> || std::is_same_v<T, std::string>;

    // What a column of type T must hold, for error messages.
    template <typename T>
    static constexpr std::string_view KindName() {
        if constexpr (std::is_same_v<T, int32_t>) return "a 32-bit whole number";
        else if constexpr (std::is_same_v<T, float>) return "a decimal number";
        else return "text";
    }
};

}  // namespace VellFramework
