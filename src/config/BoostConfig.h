#pragma once

#include "config/ConfigField.h"

#include <cstdint>
#include <span>
#include <string>

namespace KorvProject {

// One row of the boost table: a boost kind as the shop sells it.
struct BoostConfig {
    int32_t idtype = 0;      // the ItemType value
    std::string name;        // boost name shown in the shop
    std::string des;         // description shown in the shop
    std::string icon;        // not read by the game
    std::string struse;      // not read by the game
    std::string strused;     // not read by the game
    std::string strbuy;      // not read by the game
    float price = 0.0f;      // price shown in the shop's purchase question
    int32_t amountsell = 0;  // number of boosts one purchase gives

    // The fields in file order.
    static std::span<const VellFramework::ConfigField<BoostConfig>> Fields() {
        using namespace VellFramework;
        using R = BoostConfig;
        static constexpr ConfigField<R> fields[] = {
            Column<&R::idtype>("idtype"), Column<&R::name>("name"),       Column<&R::des>("des"),
            Column<&R::icon>("icon"),     Column<&R::struse>("struse"),   Column<&R::strused>("strused"),
            Column<&R::strbuy>("strbuy"), Column<&R::price>("price"),     Column<&R::amountsell>("amountsell"),
        };
        return fields;
    }
};

}  // namespace KorvProject
