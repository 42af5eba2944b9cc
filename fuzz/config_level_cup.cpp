// The cup table: loaded, then every cup question asked around each row's score and at the ends
// of the score range.
#include "ConfigTableFuzz.h"
#include "config/ConfigLevelCup.h"

#include <cstdint>
#include <limits>

namespace {

// Nothing here compares the answers, so a score fails the run only by crashing or throwing inside
// a look-up.
void AskAt(const KorvProject::ConfigLevelCup& table, int32_t score) {
    KorvFuzz::Keep(table.DetectLevelCup(score));
    KorvFuzz::Keep(table.GetIconCup(score).size());
    KorvFuzz::Keep(table.GetScoreCurCup(score));
    KorvFuzz::Keep(table.GetScoreNexCup(score));
    KorvFuzz::Keep(table.GetIconNextCup(score).size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    KorvFuzz::QuietLog();
    KorvProject::ConfigLevelCup table;
    if (!KorvFuzz::LoadTable(table, KorvFuzz::AsText(data, size))) return 0;
    for (const KorvProject::ConfigLevelCupRecord& record : table) {
        AskAt(table, record.score);
        // A row at 100 is asked at 100 and 99, both sides of its score; the guard skips the lowest
        // int32_t, where subtracting 1 would overflow.
        if (record.score > std::numeric_limits<int32_t>::min()) AskAt(table, record.score - 1);
        KorvFuzz::Keep(table.FindRecordByIndex<int32_t>("iD", record.iD));
    }
    AskAt(table, std::numeric_limits<int32_t>::min());
    AskAt(table, std::numeric_limits<int32_t>::max());
    // With a count of 3, idx runs from -1 to 3; with a count of 0, -1 and 0 are still asked.
    for (int32_t idx = -1; idx <= table.count(); ++idx) KorvFuzz::Keep(table.GetCupName(idx).size());
    return 0;
}
