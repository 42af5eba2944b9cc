#pragma once

#include "config/ConfigField.h"

#include <cstdint>
#include <span>
#include <string>

namespace KorvProject {

// One row of the team table: a team the player can play for or against.
struct TeamConfig {
    std::string name;       // full team name
    std::string shortname;  // short team name
    std::string ctCode;     // country code such as "GB" or "BR"; several teams may share one
    std::string state;      // the part of the country; only told apart for "GB"
    std::string flagName;   // name of the flag image
    int32_t type = 0;       // team kind; type 2 is never drawn as the opponent

    // The fields in file order.
    static std::span<const VellFramework::ConfigField<TeamConfig>> Fields() {
        using namespace VellFramework;
        using R = TeamConfig;
        static constexpr ConfigField<R> fields[] = {
            Column<&R::name>("name"),   Column<&R::shortname>("shortname"), Column<&R::ctCode>("ctCode"),
            Column<&R::state>("state"), Column<&R::flagName>("flagName"),   Column<&R::type>("type"),
        };
        return fields;
    }
};

}  // namespace KorvProject
