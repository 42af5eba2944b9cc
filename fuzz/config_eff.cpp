// The sound table: loaded, then the clip path of every sound id it holds and of ids it lacks.
#include "ConfigTableFuzz.h"
#include "config/ConfigEff.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    KorvFuzz::QuietLog();
    KorvProject::ConfigEff table;
    if (!KorvFuzz::LoadTable(table, KorvFuzz::AsText(data, size))) return 0;
    if (table.isEmpty()) return 0;
    for (const KorvProject::EffConfig& entry : table.GetAllConfig()) {
        KorvFuzz::Keep(table.GetPathById(entry.id).size());
        KorvFuzz::Keep(entry.type == "sound");
    }
    for (int32_t id = -1; id <= 30; ++id) KorvFuzz::Keep(table.GetPathById(id).size());
    return 0;
}
