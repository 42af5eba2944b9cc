// The boost table: loaded, then the row of every boost kind it holds and of the four kinds the
// shop sells.
#include "ConfigTableFuzz.h"
#include "config/ConfigBoost.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    KorvFuzz::QuietLog();
    KorvProject::ConfigBoost table;
    if (!KorvFuzz::LoadTable(table, KorvFuzz::AsText(data, size))) return 0;
    if (table.isEmpty()) return 0;
    for (const KorvProject::BoostConfig& boost : table) {
        const KorvProject::BoostConfig* found = table.GetConfigById(boost.idtype);
        if (found == nullptr) __builtin_trap();
        KorvFuzz::Keep(found->price * static_cast<float>(found->amountsell));
    }
    using KorvProject::ItemType;
    for (ItemType kind : {ItemType::HardMode, ItemType::ExtraScore, ItemType::FireBall, ItemType::Shield}) {
        KorvFuzz::Keep(table.GetConfigById(kind));
    }
    return 0;
}
