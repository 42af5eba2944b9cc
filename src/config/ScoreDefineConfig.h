#pragma once

#include "config/ConfigField.h"

#include <cstdint>
#include <span>
#include <string>

namespace KorvProject {

// One row of the score table: the points of one scoring event.
struct ScoreDefineConfig {
    int32_t id = 0;     // entry key: 1 Good, 2 Perfect, 3 GoalGood, 4 GoalPerfect
    int32_t score = 0;  // points of that event
    std::string des;    // description, not read by the game

    // The fields in file order.
    static std::span<const VellFramework::ConfigField<ScoreDefineConfig>> Fields() {
        using namespace VellFramework;
        using R = ScoreDefineConfig;
        static constexpr ConfigField<R> fields[] = {
            Column<&R::id>("id"), Column<&R::score>("score"), Column<&R::des>("des"),
        };
        return fields;
    }
};

}  // namespace KorvProject
