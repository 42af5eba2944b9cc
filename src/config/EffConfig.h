#pragma once

#include "config/ConfigField.h"

#include <cstdint>
#include <span>
#include <string>

namespace KorvProject {

// One row of the sound table: a sound id and the clip it plays.
struct EffConfig {
    int32_t id = 0;     // entry key: the game's sound ids
    std::string type;   // kind of entry; "sound" marks an audio clip
    std::string path;   // resource path of the clip
    std::string des;    // description, not read by the game
    int32_t num = 0;    // not read by the game

    // The fields in file order.
    static std::span<const VellFramework::ConfigField<EffConfig>> Fields() {
        using namespace VellFramework;
        using R = EffConfig;
        static constexpr ConfigField<R> fields[] = {
            Column<&R::id>("id"), Column<&R::type>("type"), Column<&R::path>("path"),
            Column<&R::des>("des"), Column<&R::num>("num"),
        };
        return fields;
    }
};

}  // namespace KorvProject
