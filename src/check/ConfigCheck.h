#pragma once

#include "config/ConfigManager.h"
#include "core/ControllerClips.h"
#include "pitch/PitchValues.h"
#include "platform/animation/AnimationClipLibrary.h"
#include "scene/SceneValues.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <string>
#include <string_view>
#include <vector>

namespace KorvProject {

class MapController;
struct GoalValues;

// Checks the game's data before it ships: loads the six balancing tables through the game's own
// loaders and the scene values through the game's own readers (a value the game would refuse is
// a broken rule), then tests the rules the game relies on across them (a tutorial mission,
// missions in every band, cups in order, one row per key, the default and the British teams and
// their flags, a row for every boost and every sound the game plays with a WAV clip it can read,
// spawn templates that exist, rows on the pitch with a way through), and the animation clip file
// (every clip the controllers play, with the clip events they wait for), the rig and motion files,
// and the drawing tables of the match's look. The game facts come from
// where the game keeps them: the controllers' clip lists, the sound ids, the pitch's scene values.
// Every broken rule comes back with its file, line and rule name.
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
        int32_t rows = 0;           // records of a table, objects of the scene values, clips
        std::string unit = "rows";  // what rows counts: "rows", "objects" or "clips"
        std::string detail;         // missions per band, "missing", "malformed", "not there yet", …
    };

    // Everything the check found.
    struct Report {
        // the six tables in load order, the scene values, the animation files, the drawing tables
        std::vector<FileSummary> files;
        std::vector<Problem> problems;   // in the order found: loads, missions, cups, …
        // Whether every rule holds.
        bool ok() const { return problems.empty(); }
    };

    // The states of the "GB" teams, as the country detection reports them.
    static constexpr std::array<std::string_view, 4> kBritishStates = {"England", "Scotland", "Wales",
                                                                       "Northern Ireland"};
    // The line number a reader's error names ("line 7, field …", "Art/Kits line 5: …"); 0 when none.
    static int32_t LineNamedIn(std::string_view error);
    // How many clips the controllers play in all (each controller keeps its own list).
    static std::size_t ClipsPlayedCount();

    // A check of the data in this folder.
    explicit ConfigCheck(std::filesystem::path dataDir);

    // Makes the game read its data from the folder, reloads the six tables from there, reads the
    // scene values, and reports every broken rule. The tables stay loaded afterwards.
    Report Run();

private:
    void LoadTables();
    void SummariseTables();
    void ReadSceneValues();
    void ReportSceneValueProblems(const FileSummary& summary, const std::vector<SceneValues::Problem>& problems);
    void CheckEndlessPitch(const MapController& map, const GoalValues& goal);
    void CheckClipFile();
    void CheckArtTables();
    void CheckClipsPlayed(const KorvEngine::AnimationClipLibrary& clips);
    void CheckMotionFiles(const KorvEngine::AnimationClipLibrary& clips);
    std::optional<std::string> ReadAnimationFile(std::string_view resourcePath, FileSummary& summary);
    void CheckClipEvents(const KorvEngine::AnimationClipLibrary& clips);

    void CheckMissions(const ConfigMission& table);
    void CheckMissionRow(const ConfigMissionRecord& row, int32_t line);
    bool InMissionArea(float z) const;
    const std::vector<std::string>& PoolOf(EnemyType type) const;
    void CheckDefenderTuning(const ConfigMissionRecord& row, int32_t line);
    void CheckMissionGroups(const ConfigMission& table, const std::vector<int32_t>& lines);
    void CheckWayThrough(int32_t mission, const std::vector<const ConfigMissionRecord*>& rows,
                         const std::vector<int32_t>& rowLines);
    void CheckBands(const ConfigMission& table);
    void CheckCups(const ConfigLevelCup& table);
    void CheckScores(const ConfigScoreDefine& table);
    void CheckTeams(const ConfigTeam& table);
    void CheckTeamKeys(const ConfigTeam& table, const std::vector<int32_t>& lines);
    void CheckBritishTeams(const ConfigTeam& table);
    void CheckFlags(const ConfigTeam& table, const std::vector<int32_t>& lines);
    void CheckBoosts(const ConfigBoost& table);
    void CheckSounds(const ConfigEff& table);
    void CheckSoundClips(const ConfigEff& table, const std::vector<int32_t>& lines);
    // One row per key: a later row of a key is never what the game's look-up answers.
    template <typename TRow>
    void CheckKeys(std::string_view resourcePath, const std::vector<TRow>& rows, const std::vector<int32_t>& lines,
                   int32_t TRow::*key, std::string_view keyName);

    // The line of every record of a loaded table, in record order (count entries).
    std::vector<int32_t> RecordLines(std::string_view resourcePath, std::string_view commentMarker,
                                     int32_t count) const;
    // Adds a broken rule of a table file, named by its resource path.
    void Fail(std::string_view resourcePath, int32_t line, std::string_view rule, std::string text);

    std::filesystem::path _dataDir;
    Report _report;
    PitchValues _pitch;               // the pitch's scene values (defaults until read)
    std::vector<std::string> _flags;  // the flag images the menu can show (spritesFlag)
    bool _flagsRead = false;          // whether the scene values could be read for them
    // The templates each spawner holds, by poolIndex (the scene values' poolItems lists).
    std::vector<std::string> _characterPool;
    std::vector<std::string> _patchPool;
};

}  // namespace KorvProject
