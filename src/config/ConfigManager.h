#pragma once

#include "config/ConfigBoost.h"
#include "config/ConfigEff.h"
#include "config/ConfigLevelCup.h"
#include "config/ConfigLoader.h"
#include "config/ConfigMission.h"
#include "config/ConfigScoreDefine.h"
#include "config/ConfigTeam.h"
#include "platform/core/Random.h"
#include "platform/scene/Singleton.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace KorvProject {

// Owns the six balancing tables of the game and loads them from the text resources
// Config/ConfigMission, ConfigLevelCup, ConfigEff, ConfigScoreDefine, ConfigTeam and ConfigBoost.
// A table that fails to load is logged and stays in its slot empty; Init() never retries it
// (Reload() does).
class ConfigManager : public KorvEngine::Singleton<ConfigManager> {
public:
    // How one slot stands, for reports such as --check-config.
    struct SlotStatus {
        std::string name;          // the table's name ("ConfigMission")
        std::string resourcePath;  // where it is loaded from ("Config/ConfigMission")
        bool filled = false;       // the slot holds a table
        bool loaded = false;       // the table loaded completely
        int32_t count = 0;         // how many records it holds
    };

    // The resource paths of the six tables, in slot order.
    static constexpr std::array<std::string_view, 6> kResourcePaths = {
        "Config/ConfigMission", "Config/ConfigLevelCup", "Config/ConfigEff",
        "Config/ConfigScoreDefine", "Config/ConfigTeam", "Config/ConfigBoost"};

    // Loads every table whose slot is still empty; safe to call any number of times.
    void Init();
    // Drops all six tables (with their draw bags and lists).
    void UnLoad();
    // Drops all six tables and loads them again.
    void Reload();

    // The tables; null while a slot is empty.
    ConfigMission* configMission() const { return _configMission.get(); }
    ConfigLevelCup* configLevelCup() const { return _configLevelCup.get(); }
    ConfigEff* configEff() const { return _configEff.get(); }
    ConfigScoreDefine* configScoreDefine() const { return _configScoreDefine.get(); }
    ConfigTeam* configTeam() const { return _configTeam.get(); }
    ConfigBoost* configBoost() const { return _configBoost.get(); }

    // The boost shop's row of a boost kind; null when there is none, also when the boost table
    // is missing or failed to load (then one error line per kind, and the game goes on).
    const BoostConfig* FindBoost(ItemType kind);
    // The points of a score entry (1 Good … 4 GoalPerfect); nothing when there is none, also when
    // the score table is missing or failed to load (then one error line per id).
    std::optional<int32_t> FindScore(int32_t id);

    // Each slot's state, in slot order.
    std::vector<SlotStatus> Status() const;
    // Whether all six tables loaded completely.
    bool AllLoaded() const;

    // The generator of the config draws (missions, opponent teams): the playing scene's seeded
    // one when a scene exists, else the manager's own, started from seed 0.
    KorvEngine::Random& random();

    // Fills an empty slot with a new table loaded from the resource paths in order, as one
    // table; logs "Config [<name>] loaded", or "Load Config [<name>] Error = <error text>" as an
    // error when a step fails (the table then stays in the slot as the failure left it). A slot
    // that already holds a table is left alone.
    template <typename TConfigTable>
    static void LoadDataConfig(std::unique_ptr<TConfigTable>& table, std::vector<std::string> dataPaths) {
        if (table) return;
        table = std::make_unique<TConfigTable>();
        ReportLoad(table->GetName(), VellFramework::ConfigLoader::LoadPaths(*table, dataPaths));
    }

private:
    friend class KorvEngine::Singleton<ConfigManager>;
    ConfigManager() = default;

    static void ReportLoad(const std::string& name, const std::optional<std::string>& error);
    void ReportFailedLookUp(std::string_view table, int32_t id, std::string_view why);
    template <typename TConfigTable>
    static SlotStatus StatusOf(const std::unique_ptr<TConfigTable>& table, std::string_view resourcePath);

    std::unique_ptr<ConfigMission> _configMission;
    std::unique_ptr<ConfigLevelCup> _configLevelCup;
    std::unique_ptr<ConfigEff> _configEff;
    std::unique_ptr<ConfigScoreDefine> _configScoreDefine;
    std::unique_ptr<ConfigTeam> _configTeam;
    std::unique_ptr<ConfigBoost> _configBoost;
    KorvEngine::Random _ownRandom{0};
    // The look-ups that found no table to answer them, logged once each ("ConfigBoost 3").
    std::set<std::string, std::less<>> _failedLookUps;
};

}  // namespace KorvProject
