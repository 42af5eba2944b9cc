/*
 * Finds teams by country code through the "ctCode" index built after loading, and draws random
 * ones from the whole table or from a kept opponent list. Both draws share one uniform pick. The
 * overloads without a generator borrow ConfigManager's.
 */
#include "config/ConfigTeam.h"

#include "config/ConfigManager.h"
#include "platform/core/Random.h"

#include <string>

namespace KorvProject {
namespace {

template <typename TRow>
const TRow* PickUniformly(const std::vector<TRow>& rows, KorvEngine::Random& random) {
    if (rows.empty()) return nullptr;
    // Three rows give a draw from 0 to 2; the empty check above keeps the upper bound from
    // becoming -1.
    return &rows[static_cast<std::size_t>(random.RangeInclusive(0, static_cast<int32_t>(rows.size()) - 1))];
}

}  // namespace

const TeamConfig* ConfigTeam::GetConfigByCountryCode(std::string_view code, std::string_view state) const {
    if (code != kCodeWithStates) return FindRecordByIndex<std::string>("ctCode", std::string(code));
    const RecordList* teams = FindRecordsByIndex<std::string>("ctCode", std::string(code));
    if (teams == nullptr) return nullptr;
    for (const TeamConfig* team : *teams) {
        // The state must match exactly: an unknown one gives null, not the first "GB" team.
        if (team->state == state) return team;
    }
    return nullptr;
}

const TeamConfig* ConfigTeam::GetConfigDefault() const { return GetConfigByCountryCode("BR", ""); }

const TeamConfig* ConfigTeam::GetConfigRandomBut(const TeamConfig* teamHome) {
    return GetConfigRandomBut(teamHome, ConfigManager::instance().random());
}

const TeamConfig* ConfigTeam::GetConfigRandomBut(const TeamConfig* teamHome, KorvEngine::Random& random) {
    if (!_listButHome) BuildListButHome(teamHome);
    return PickUniformly(*_listButHome, random);
}

const TeamConfig* ConfigTeam::GetConfigRandom() const { return GetConfigRandom(ConfigManager::instance().random()); }

const TeamConfig* ConfigTeam::GetConfigRandom(KorvEngine::Random& random) const {
    return PickUniformly(records(), random);
}

void ConfigTeam::OnDataLoaded() { RebuildIndexField<std::string>("ctCode"); }

// Every team but those of the home team's country and those of type 2, in file order.
void ConfigTeam::BuildListButHome(const TeamConfig* teamHome) {
    // Creating the list before filtering marks it as built even when no team qualifies, so later
    // draws return null without scanning again.
    _listButHome.emplace();
    for (const TeamConfig& team : *this) {
        if (teamHome != nullptr && team.ctCode == teamHome->ctCode) continue;
        if (team.type == 2) continue;
        _listButHome->push_back(team);
    }
}

}  // namespace KorvProject
