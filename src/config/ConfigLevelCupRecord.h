#pragma once

#include "config/ConfigField.h"
#include "core/KorvEnums.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace KorvProject {

// One row of the cup table: one cup level and the lowest match score that reaches it.
struct ConfigLevelCupRecord {
    int32_t iD = 0;                          // row key; 0 to 4 name the level
    int32_t score = 0;                       // the lowest match score that reaches this level
    std::string icon;                        // name of the cup's icon image
    LevelCup levelCup = LevelCup::FirstStart;  // computed: from iD
    std::string nameCup;                     // the cup's display name

    // Lines starting with this are comments in the cup table.
    static constexpr std::string_view commentMarker = "//";

    // The fields in file order; computed ones have no column.
    static std::span<const VellFramework::ConfigField<ConfigLevelCupRecord>> Fields() {
        using namespace VellFramework;
        using R = ConfigLevelCupRecord;
        static constexpr ConfigField<R> fields[] = {
            Column<&R::iD>("iD"),
            Column<&R::score>("score"),
            Column<&R::icon>("icon"),
            Computed<&R::levelCup>("levelCup"),
            Column<&R::nameCup>("nameCup"),
        };
        return fields;
    }
};

}  // namespace KorvProject
