#pragma once

#include "config/IConfigDataTable.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VellFramework {

// Fills the game's table slots from text resources.
class ConfigLoader {
public:
    // Fills an empty slot with a new table loaded from the resource paths in order, as one
    // table. A slot that already holds a table (even one whose load failed) is left alone. A
    // failed load is logged as an error "Load Config <name> Error = <error text>" and leaves the
    // table in the slot as the failure left it (normally empty and not loaded).
    template <typename TTable>
    static void LoadDataConfig(std::unique_ptr<TTable>& slot, std::vector<std::string> paths) {
        if (slot) return;
        slot = std::make_unique<TTable>();
        if (const std::optional<std::string> error = LoadPaths(*slot, paths)) LogFailure(slot->GetName(), *error);
    }

    // Loads the resource paths in order into a table as one appending load; the error's full
    // text when a step fails (nothing thrown).
    static std::optional<std::string> LoadPaths(IConfigDataTable& table, const std::vector<std::string>& paths);

private:
    static void LogFailure(const std::string& name, const std::string& error);
};

}  // namespace VellFramework
