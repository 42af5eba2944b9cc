#pragma once

#include "config/BoostConfig.h"
#include "config/VellConfigDataTable.h"
#include "core/KorvEnums.h"

#include <cstdint>

namespace KorvProject {

// The boost kinds the shop sells: names, descriptions, prices and amounts.
class ConfigBoost : public VellFramework::VellConfigDataTable<BoostConfig> {
public:
    // The row of a boost kind; null when there is none. Throws std::logic_error "Index not
    // found 1: idtype" when the table never loaded.
    const BoostConfig* GetConfigById(int32_t idtype) const;
    // The row of a boost kind.
    const BoostConfig* GetConfigById(ItemType idtype) const { return GetConfigById(static_cast<int32_t>(idtype)); }

protected:
    void OnDataLoaded() override;
};

}  // namespace KorvProject
