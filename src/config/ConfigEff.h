#pragma once

#include "config/EffConfig.h"
#include "config/VellConfigDataTable.h"

#include <cstdint>
#include <string>
#include <vector>

namespace KorvProject {

// The sound entries: which clip plays for each sound id.
class ConfigEff : public VellFramework::VellConfigDataTable<EffConfig> {
public:
    // The clip path of a sound id; "" when no entry has it. Throws std::logic_error "Index not
    // found 1: id" when the table never loaded.
    std::string GetPathById(int32_t id) const;
    // Every sound entry, in file order.
    const std::vector<EffConfig>& GetAllConfig() const { return records(); }

protected:
    void OnDataLoaded() override;
};

}  // namespace KorvProject
