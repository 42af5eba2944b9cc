// The team table: loaded, then every team found by its country (and state), the default home
// team, and opponents and random teams drawn.
#include "ConfigTableFuzz.h"
#include "config/ConfigTeam.h"
#include "platform/core/Random.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    KorvFuzz::QuietLog();
    KorvProject::ConfigTeam table;
    if (!KorvFuzz::LoadTable(table, KorvFuzz::AsText(data, size))) return 0;
    if (table.isEmpty()) return 0;
    for (const KorvProject::TeamConfig& team : table) {
        KorvFuzz::Keep(table.GetConfigByCountryCode(team.ctCode, team.state));
        KorvFuzz::Keep(table.GetConfigByCountryCode(team.ctCode, ""));
    }
    KorvFuzz::Keep(table.GetConfigByCountryCode("GB", "England"));
    KorvFuzz::Keep(table.GetConfigByCountryCode("", ""));
    const KorvProject::TeamConfig* home = table.GetConfigDefault();
    if (home == nullptr) home = &table.records().front();
    KorvEngine::Random random(7);
    for (int32_t draw = 0; draw <= table.count(); ++draw) {
        const KorvProject::TeamConfig* opponent = table.GetConfigRandomBut(home, random);
        if (opponent != nullptr) KorvFuzz::Keep(opponent->flagName.size());
        KorvFuzz::Keep(table.GetConfigRandom(random)->name.size());
    }
    return 0;
}
