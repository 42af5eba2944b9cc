#pragma once

#include "config/ConfigFieldText.h"

#include <span>
#include <string_view>
#include <typeinfo>

namespace VellFramework {

// One field of a config record type, as the record declares it next to its members: its name,
// whether it has a column in the table text, and type-erased access to its value. Records list
// their fields once, in file order, with Column<&Record::member>("name") for fields read from
// the text and Computed<&Record::member>("name") for fields filled after loading (no column);
// indexes find either kind by name.
//
//     static std::span<const ConfigField<ConfigTeamRecord>> Fields() {
//         static constexpr ConfigField<ConfigTeamRecord> fields[] = {
//             Column<&ConfigTeamRecord::name>("name"), ...};
//         return fields;
//     }
//
// A record type may also declare `static constexpr std::string_view commentMarker = "//";` to
// have the table text skip lines that start with that marker.
template <typename TRecord>
struct ConfigField {
    // The field's name, as indexes and error messages use it.
    std::string_view name;
    // What its column must hold, for error messages ("a decimal number"); empty for computed.
    std::string_view kind;
    // The C++ type of the field's value.
    const std::type_info& (*valueType)();
    // The address of the field's value in a record.
    const void* (*valueOf)(const TRecord& record);
    // Converts the column's text into the field of a record; false when the text does not
    // convert. Null for a computed field, which has no column.
    bool (*readText)(TRecord& record, std::string_view text);

    // Whether the field has a column in the table text.
    constexpr bool isColumn() const { return readText != nullptr; }

    // The field's value in a record when it is of type T, else null.
    template <typename T>
    const T* ValueAs(const TRecord& record) const {
        if (valueType() != typeid(T)) return nullptr;
        return static_cast<const T*>(valueOf(record));
    }
};

namespace ConfigFieldDetail {

template <typename TMember>
struct MemberOf;

template <typename TValue, typename TRecord>
struct MemberOf<TValue TRecord::*> {
    using Record = TRecord;
    using Value = TValue;
};

template <auto Member>
using RecordOf = typename MemberOf<decltype(Member)>::Record;
template <auto Member>
using ValueOf = typename MemberOf<decltype(Member)>::Value;

template <auto Member>
constexpr ConfigField<RecordOf<Member>> MakeField(std::string_view name, std::string_view kind,
                                                  bool (*readText)(RecordOf<Member>&, std::string_view)) {
    using Record = RecordOf<Member>;
    using Value = ValueOf<Member>;
    return ConfigField<Record>{
        name, kind, +[]() -> const std::type_info& { return typeid(Value); },
        +[](const Record& record) -> const void* { return &(record.*Member); }, readText};
}

}  // namespace ConfigFieldDetail

// A field read from its column of the table text: int32_t, float or std::string.
template <auto Member>
constexpr auto Column(std::string_view name) {
    using Record = ConfigFieldDetail::RecordOf<Member>;
    using Value = ConfigFieldDetail::ValueOf<Member>;
    static_assert(ConfigFieldText::IsReadable<Value>, "a column holds int32_t, float or std::string");
    return ConfigFieldDetail::MakeField<Member>(
        name, ConfigFieldText::KindName<Value>(),
        +[](Record& record, std::string_view text) { return ConfigFieldText::Read(text, record.*Member); });
}

// A field computed after loading: it has no column, but indexes can find it by name.
template <auto Member>
constexpr auto Computed(std::string_view name) {
    return ConfigFieldDetail::MakeField<Member>(name, {}, nullptr);
}

}  // namespace VellFramework
