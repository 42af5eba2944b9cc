// The mission table: loaded, then every mission's rows listed and every difficulty drawn until
// its bag has been emptied and refilled.
#include "ConfigTableFuzz.h"
#include "config/ConfigMission.h"
#include "platform/core/Random.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    KorvFuzz::QuietLog();
    KorvProject::ConfigMission table;
    if (!KorvFuzz::LoadTable(table, KorvFuzz::AsText(data, size))) return 0;
    for (const KorvProject::ConfigMissionRecord& record : table) {
        KorvFuzz::Keep(table.GetConfigMissionByMission(record.mission).size());
        KorvFuzz::Keep(table.FindRecordByIndex<int32_t>("iD", record.iD));
        KorvFuzz::Keep(record.PositionSpawn);
    }
    KorvEngine::Random random(7);
    using KorvProject::MissionType;
    for (MissionType type : {MissionType::Tutorial, MissionType::Easy, MissionType::Normal, MissionType::Hard}) {
        for (int32_t draw = 0; draw <= table.count(); ++draw) KorvFuzz::Keep(table.GetRandomMission(type, random));
    }
    KorvFuzz::Keep(table.GetRandomMission(static_cast<MissionType>(9), random));
    return 0;
}
