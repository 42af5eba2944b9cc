/*
 * Turns a scoring event id into its points through an index on "id" built after loading.
 */
#include "config/ConfigScoreDefine.h"

namespace KorvProject {

int32_t ConfigScoreDefine::GetScoreById(int32_t id) const {
    const ScoreDefineConfig* entry = FindRecordByIndex<int32_t>("id", id);
    return entry == nullptr ? 0 : entry->score;
}

void ConfigScoreDefine::OnDataLoaded() { RebuildIndexField<int32_t>("id"); }

}  // namespace KorvProject
