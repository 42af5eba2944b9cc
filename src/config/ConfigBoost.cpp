/*
 * Finds boost rows through an index built on idtype.
 */
#include "config/ConfigBoost.h"

namespace KorvProject {

const BoostConfig* ConfigBoost::GetConfigById(int32_t idtype) const {
    return FindRecordByIndex<int32_t>("idtype", idtype);
}

// The field name must match GetConfigById's.
void ConfigBoost::OnDataLoaded() { RebuildIndexField<int32_t>("idtype"); }

}  // namespace KorvProject
