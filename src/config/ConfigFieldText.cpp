/*
 * Converts column text strictly: a number counts only when the conversion uses every character,
 * and a failed read leaves the caller's value as it was.
 */
#include "config/ConfigFieldText.h"

#include "platform/core/TypeName.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace VellFramework {
namespace {

// Whether from_chars used the whole text without error.
template <typename T>
bool ConvertWhole(std::string_view text, T& out) {
    T value{};
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // A leftover character fails the text: "12a" stops at the letter. A whole number beyond the
    // int32_t range comes back as an error.
    if (error != std::errc() || stop != end) return false;
    out = value;
    return true;
}

}  // namespace

bool ConfigFieldText::Read(std::string_view text, int32_t& out) {
    return !text.empty() && ConvertWhole(text, out);
}

bool ConfigFieldText::Read(std::string_view text, float& out) {
    float value = 0.0f;
    // from_chars accepts "inf" and "nan" for a float, hence the finite test.
    if (text.empty() || !ConvertWhole(text, value) || !std::isfinite(value)) return false;
    out = value;
    return true;
}

bool ConfigFieldText::Read(std::string_view text, std::string& out) {
    out.assign(text);
    return true;
}

std::string ConfigFieldText::TypeName(const std::type_info& type) {
    if (type == typeid(int32_t)) return "int32_t";
    if (type == typeid(float)) return "float";
    if (type == typeid(std::string)) return "std::string";
    return KorvEngine::TypeNameOf(type);
}

}  // namespace VellFramework
