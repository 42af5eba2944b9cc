#pragma once

#include "config/TeamConfig.h"
#include "config/VellConfigDataTable.h"

#include <optional>
#include <string_view>
#include <vector>

namespace KorvEngine {
class Random;
}

namespace KorvProject {

// The teams: the home team found from the player's country and the opponent teams drawn for
// each match.
class ConfigTeam : public VellFramework::VellConfigDataTable<TeamConfig> {
public:
    // The country code whose teams are told apart by state.
    static constexpr std::string_view kCodeWithStates = "GB";

    // The team of a country code ("GB" teams are told apart by state, other codes ignore it);
    // null when there is none. Throws std::logic_error ("Index not found 1: ctCode", or for "GB"
    // "Index not found 2ctCode") when the table never loaded.
    const TeamConfig* GetConfigByCountryCode(std::string_view code, std::string_view state) const;
    // The default home team: the first "BR" team, or null.
    const TeamConfig* GetConfigDefault() const;
    // A random opponent team: never of the first home team's country (the list of candidates is
    // made on the first call and kept), never of type 2; null when there is no candidate.
    // Uses ConfigManager's generator. The pointer stays valid for the table's life.
    const TeamConfig* GetConfigRandomBut(const TeamConfig* teamHome);
    // The same draw with the given generator.
    const TeamConfig* GetConfigRandomBut(const TeamConfig* teamHome, KorvEngine::Random& random);
    // A random team of the whole table (type 2 included); null when the table is empty.
    // Uses ConfigManager's generator.
    const TeamConfig* GetConfigRandom() const;
    // The same draw with the given generator.
    const TeamConfig* GetConfigRandom(KorvEngine::Random& random) const;

    // The opponent candidates (copies of the rows), once GetConfigRandomBut has made them.
    const std::optional<std::vector<TeamConfig>>& listButHome() const { return _listButHome; }

protected:
    void OnDataLoaded() override;

private:
    void BuildListButHome(const TeamConfig* teamHome);

    std::optional<std::vector<TeamConfig>> _listButHome;
};

}  // namespace KorvProject
