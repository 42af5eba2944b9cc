#pragma once

#include "config/ConfigManager.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace KorvProject {

// Checks the game's data before it ships: loads the six balancing tables through the game's own
// loaders and the scene values file, then tests the rules the game relies on across them (a
// tutorial mission, missions in every band, cups in order, the default and the British teams, a
// row for every boost and every sound the game plays, spawn templates that exist, rows on the
// pitch with a way through). Every broken rule comes back with its file, line and rule name.
class ConfigCheck {
public:
    // One broken rule.
    struct Problem {
        std::string file;  // data file relative to the data folder, e.g. "Config/ConfigMission.txt"
        int32_t line = 0;  // line in that file (the header is line 1); 0 for the file as a whole
        std::string rule;  // short name of the rule, e.g. "way through"
        std::string text;  // what is wrong, in a designer's words
    };

    // How one data file loaded.
    struct FileSummary {
        std::string name;           // "ConfigMission", …, "Game.json"
        std::string file;           // relative to the data folder, e.g. "Config/ConfigMission.txt"
        bool loaded = false;        // read completely
        bool optional = false;      // a file the game can do without (the scene values, for now)
        int32_t rows = 0;           // records of a table, top-level keys of the scene values
        std::string unit = "rows";  // what rows counts: "rows" or "keys"
        std::string detail;         // missions per band, "missing", "malformed", "not there yet", …
    };

    // Everything the check found.
    struct Report {
        std::vector<FileSummary> files;  // the six tables in load order, then the scene values
        std::vector<Problem> problems;   // in the order found: loads, missions, cups, …
        // Whether every rule holds.
        bool ok() const { return problems.empty(); }
    };

    // A sound id the game plays and what it plays it for.
    struct SoundUse {
        int32_t id;
        std::string_view use;
    };

    // Every sound id the game's sound cues and sound service play.
    static constexpr std::array<SoundUse, 17> kSoundsPlayed = {{
        {2, "background music"},     {3, "attack start"},       {4, "lane change"},
        {6, "kick"},                 {7, "player goes down"},   {8, "referee knocked over"},
        {9, "card whistle"},         {10, "goal cheer"},        {11, "ball hits the frame"},
        {12, "attack lost"},         {13, "bump"},              {14, "time up"},
        {15, "goal fanfare"},        {16, "moving-on button"},  {17, "panel button"},
        {18, "near-miss crowd roar"}, {20, "rising combo chime"},
    }};

    // The stretch of the pitch the mission rows stand on: the player starts each attack at z 0,
    // the kick line is at z 120 and the goal at z 140, so rows keep clear of both ends.
    static constexpr float kFirstRowZ = 20.0f;
    static constexpr float kLastRowZ = 105.0f;
    // How far along the pitch the player runs while moving over by one lane.
    static constexpr float kLaneChangeDepth = 2.5f;
    // A character or a water patch stands in its lane from this far before its spot to this far
    // after it.
    static constexpr float kBlockHalfDepth = 3.0f;
    // The states of the "GB" teams, as the country detection reports them.
    static constexpr std::array<std::string_view, 4> kBritishStates = {"England", "Scotland", "Wales",
                                                                       "Northern Ireland"};
    // Where the scene values live, relative to the data folder.
    static constexpr std::string_view kSceneValuesFile = "Scene/Game.json";

    // A check of the data in this folder.
    explicit ConfigCheck(std::filesystem::path dataDir);

    // Makes the game read its data from the folder, reloads the six tables from there, reads the
    // scene values, and reports every broken rule. The tables stay loaded afterwards.
    Report Run();

private:
    void LoadTables();
    void SummariseTables();
    void ReadSceneValues();

    void CheckMissions(const ConfigMission& table);
    void CheckMissionRow(const ConfigMissionRecord& row, int32_t line);
    void CheckDefenderTuning(const ConfigMissionRecord& row, int32_t line);
    void CheckMissionGroups(const ConfigMission& table, const std::vector<int32_t>& lines);
    void CheckWayThrough(int32_t mission, const std::vector<const ConfigMissionRecord*>& rows,
                         const std::vector<int32_t>& rowLines);
    void CheckBands(const ConfigMission& table);
    void CheckCups(const ConfigLevelCup& table);
    void CheckScores(const ConfigScoreDefine& table);
    void CheckTeams(const ConfigTeam& table);
    void CheckBritishTeams(const ConfigTeam& table);
    void CheckBoosts(const ConfigBoost& table);
    void CheckSounds(const ConfigEff& table);

    // The line of every record of a loaded table, in record order (count entries).
    std::vector<int32_t> RecordLines(std::string_view resourcePath, std::string_view commentMarker,
                                     int32_t count) const;
    // Adds a broken rule of a table file, named by its resource path.
    void Fail(std::string_view resourcePath, int32_t line, std::string_view rule, std::string text);

    std::filesystem::path _dataDir;
    Report _report;
};

}  // namespace KorvProject
