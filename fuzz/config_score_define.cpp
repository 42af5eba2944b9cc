// The score table: loaded, then the points of every scoring event id it holds and of the four
// the game asks for.
#include "ConfigTableFuzz.h"
#include "config/ConfigScoreDefine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    KorvFuzz::QuietLog();
    KorvProject::ConfigScoreDefine table;
    if (!KorvFuzz::LoadTable(table, KorvFuzz::AsText(data, size))) return 0;
    if (table.isEmpty()) return 0;
    for (const KorvProject::ScoreDefineConfig& entry : table.GetAllConfig()) KorvFuzz::Keep(table.GetScoreById(entry.id));
    for (int32_t id = 0; id <= 5; ++id) KorvFuzz::Keep(table.GetScoreById(id));
    return 0;
}
