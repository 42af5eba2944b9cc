/*
 * Answers clip paths through an index on id, which must be rebuilt after loading for look-ups to
 * work.
 */
#include "config/ConfigEff.h"

namespace KorvProject {

std::string ConfigEff::GetPathById(int32_t id) const {
    const EffConfig* entry = FindRecordByIndex<int32_t>("id", id);
    return entry == nullptr ? std::string() : entry->path;
}

void ConfigEff::OnDataLoaded() { RebuildIndexField<int32_t>("id"); }

}  // namespace KorvProject
