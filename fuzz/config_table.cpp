// The config table reader itself: a table of every column kind (whole number, decimal number,
// text, a last column that takes the rest of the line) with comment lines, a computed field and
// indexes of each key type, loaded and then looked up by every key it holds.
#include "ConfigTableFuzz.h"
#include "config/VellConfigDataTable.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace {

struct FuzzRecord {
    int32_t id = 0;
    float weight = 0.0f;
    std::string name;
    int32_t group = 0;
    std::string rest;
    int32_t idTwice = 0;  // computed

    static constexpr std::string_view commentMarker = "//";

    static std::span<const VellFramework::ConfigField<FuzzRecord>> Fields() {
        using namespace VellFramework;
        using R = FuzzRecord;
        static constexpr ConfigField<R> fields[] = {
            Column<&R::id>("id"),       Column<&R::weight>("weight"), Column<&R::name>("name"),
            Column<&R::group>("group"), Column<&R::rest>("rest"),     Computed<&R::idTwice>("idTwice"),
        };
        return fields;
    }
};

class FuzzTable : public VellFramework::VellConfigDataTable<FuzzRecord> {
protected:
    void OnDataLoaded() override {
        for (FuzzRecord& record : EditRecords()) record.idTwice = static_cast<int32_t>(record.id * int64_t{2} % 1000003);
        RebuildIndexField<int32_t>("id");
        RebuildIndexField<std::string>("name");
        RebuildIndexField<float>("weight");
        RebuildIndexField<int32_t>("idTwice");
    }
};

// Every record is found again through each index, alone and with the records sharing its key.
void LookUpEveryRecord(const FuzzTable& table) {
    for (const FuzzRecord& record : table) {
        KorvFuzz::Keep(table.FindRecordByIndex<int32_t>("id", record.id));
        KorvFuzz::Keep(table.FindRecordByIndex<std::string>("name", record.name));
        KorvFuzz::Keep(table.FindRecordByIndex<float>("weight", record.weight));
        const auto sharing = table.FindRecordsByIndex<int32_t>("idTwice", record.idTwice);
        if (!sharing || sharing->empty()) __builtin_trap();
        for (const FuzzRecord* same : *sharing) KorvFuzz::Keep(same->rest.size());
        KorvFuzz::Keep(sharing->ToVector().size());
    }
    KorvFuzz::Keep(table.FindRecordByIndex<int32_t>("id", INT32_MIN));
}

// Wrong key types and unknown indexes are refused with the documented errors.
void AskWrongly(const FuzzTable& table) {
    try {
        KorvFuzz::Keep(table.FindRecordByIndex<std::string>("id", "1"));
        __builtin_trap();
    } catch (const std::invalid_argument&) {
    }
    try {
        KorvFuzz::Keep(table.FindRecordsByIndex<int32_t>("group", 0));
        __builtin_trap();
    } catch (const std::logic_error&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    KorvFuzz::QuietLog();
    FuzzTable table;
    if (!KorvFuzz::LoadTable(table, KorvFuzz::AsText(data, size))) return 0;
    if (!table.isEmpty()) {
        LookUpEveryRecord(table);
        AskWrongly(table);
    }
    table.Clear();
    KorvFuzz::Keep(table.count());
    return 0;
}
