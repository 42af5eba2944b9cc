#pragma once

#include "config/ScoreDefineConfig.h"
#include "config/VellConfigDataTable.h"

#include <cstdint>
#include <vector>

namespace KorvProject {

// The points of each scoring event.
class ConfigScoreDefine : public VellFramework::VellConfigDataTable<ScoreDefineConfig> {
public:
    // The points of a scoring event id; 0 when no entry has it. Throws std::logic_error "Index
    // not found 1: id" when the table never loaded.
    int32_t GetScoreById(int32_t id) const;
    // Every score entry, in file order.
    const std::vector<ScoreDefineConfig>& GetAllConfig() const { return records(); }

protected:
    void OnDataLoaded() override;
};

}  // namespace KorvProject
