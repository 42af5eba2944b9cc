#pragma once

#include "config/ConfigManager.h"
#include "platform/animation/AnimationClipLibrary.h"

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
// pitch with a way through), and the animation clip file (every clip the game plays, with the
// clip events its components wait for). Every broken rule comes back with its file, line and rule name.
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
    // Where the animation clips live, relative to the data folder.
    static constexpr std::string_view kClipFile = "Animation/Clips.txt";

    // A clip the game plays by name and who plays it.
    struct ClipUse {
        std::string_view clip;
        std::string_view use;
    };

    // Every clip the footballer, the ball, the defenders, the goalkeeper, the net, the referee
    // and the shop's info button play.
    static constexpr std::array<ClipUse, 62> kClipsPlayed = {{
        {"Player01_Idle_01", "footballer"},           {"Player01_Chay_01", "footballer"},
        {"Player01_QuaTrai_01", "footballer"},        {"Player01_QuaPhai_01", "footballer"},
        {"Player01_Bidonnga_01_Phai", "footballer"},  {"Player01_Truotte_01", "footballer"},
        {"Player01_Dungtrongtai_01", "footballer"},   {"Player01_DunglainhinTT_01", "footballer"},
        {"Player01_Sut_01", "footballer"},            {"Player01_Sut_02", "footballer"},
        {"Player01_Sut_03", "footballer"},            {"Player01_Sut_04", "footballer"},
        {"Player01_Sut_05", "footballer"},            {"Player01_Saukhisut_01", "footballer"},
        {"Player01_ChienThang_01", "footballer"},     {"Player01_ChienThang_02", "footballer"},
        {"Player01_Thua_01", "footballer"},           {"Player01_Thatvong_01", "footballer"},
        {"Player01@Player01_Chay_01", "ball"},        {"Player01@Player01_QuaTrai_01", "ball"},
        {"Player01@Player01_QuaPhai_01", "ball"},     {"Player01@Player01_Bidonnga_01_Phai", "ball"},
        {"Player01@Player01_Truotte_01", "ball"},     {"Player01@Player01_Dungtrongtai_01", "ball"},
        {"Player01@Player01_DunglainhinTT_01", "ball"}, {"Player01@Player01_Sut_01", "ball"},
        {"Player01@Player01_Sut_02", "ball"},         {"Player01@Player01_Sut_03", "ball"},
        {"Player01@Player01_Sut_04", "ball"},         {"Player01@Player01_Sut_05", "ball"},
        {"Player01@Player01_Thatvong_01", "ball"},
        {"Soccer01_Idle_01", "defender"},             {"Soccer01_Idle_02", "defender"},
        {"Soccer01_Idle_03", "defender"},             {"Soccer01_Chay_01", "defender"},
        {"Soccer01_Donchan_03", "defender"},
        {"GoalKeeper01_Nhungtaicho_01", "goalkeeper"},     {"GoalKeeper01_Buoctrai_01", "goalkeeper"},
        {"GoalKeeper01_Buoctrai_02", "goalkeeper"},        {"GoalKeeper01_Buocphai_01", "goalkeeper"},
        {"GoalKeeper01_Buocphai_02", "goalkeeper"},        {"GoalKeeper01_Chupgoctrentrai_01", "goalkeeper"},
        {"GoalKeeper01_Chupgiuatren_01", "goalkeeper"},    {"GoalKeeper01_Chupgoctrenphai_01", "goalkeeper"},
        {"GoalKeeper01_Chupgocduoitrai_01", "goalkeeper"}, {"GoalKeeper01_Chupngangbung_01", "goalkeeper"},
        {"GoalKeeper01_Chupgocduoiphai_01", "goalkeeper"}, {"GoalKeeper01_Chupsatdat_01", "goalkeeper"},
        {"GoalKeeper01_Thang_01", "goalkeeper"},           {"GoalKeeper01_Thang_02", "goalkeeper"},
        {"GoalKeeper01_Thua_01", "goalkeeper"},            {"GoalKeeper01_Thua_02", "goalkeeper"},
        {"khung thanh_giua_01", "goal net"},          {"khung thanh_phai_01", "goal net"},
        {"khung thanh_trai_01", "goal net"},
        {"Referee01_Idle_01", "referee"},             {"Referee01_Idle_02", "referee"},
        {"Referee01_Idle_03", "referee"},             {"Referee01_Te_01", "referee"},
        {"Referee01_Phatthedo_01", "referee"},
        {"AnimBtnInfoShow", "shop info button"},      {"AnimBtnInfoHide", "shop info button"},
    }};

    // A clip event a component waits for: inside the clip (after its start, before its end) or
    // at its very end. The events of one clip come in the order listed here.
    struct ClipEventUse {
        std::string_view clip;
        std::string_view message;
        std::string_view argument;
        bool atEnd;
    };

    // The clip events the footballer and the referee act on.
    static constexpr std::array<ClipEventUse, 23> kClipEvents = {{
        {"Player01_QuaTrai_01", "FinishAnimation", "MovingLeft", true},
        {"Player01_QuaPhai_01", "FinishAnimation", "MovingRight", true},
        {"Player01_Bidonnga_01_Phai", "FinishAnimation", "Fall", true},
        {"Player01_Truotte_01", "FinishAnimation", "Slide", true},
        {"Player01_Dungtrongtai_01", "FinishAnimation", "Amercement", true},
        {"Player01_DunglainhinTT_01", "FinishAnimation", "Revet", true},
        {"Player01_Sut_01", "BeginKick", "", false},
        {"Player01_Sut_01", "KickDone", "", false},
        {"Player01_Sut_01", "FinishAnimation", "Kick", true},
        {"Player01_Sut_02", "BeginKick", "", false},
        {"Player01_Sut_02", "KickDone", "", false},
        {"Player01_Sut_02", "FinishAnimation", "Kick", true},
        {"Player01_Sut_03", "BeginKick", "", false},
        {"Player01_Sut_03", "KickDone", "", false},
        {"Player01_Sut_03", "FinishAnimation", "Kick", true},
        {"Player01_Sut_04", "BeginKick", "", false},
        {"Player01_Sut_04", "KickDone", "", false},
        {"Player01_Sut_04", "FinishAnimation", "Kick", true},
        {"Player01_Sut_05", "BeginKick", "", false},
        {"Player01_Sut_05", "KickDone", "", false},
        {"Player01_Sut_05", "FinishAnimation", "Kick", true},
        {"Referee01_Te_01", "FinishAnim", "Fall", true},
        {"Referee01_Phatthedo_01", "Toot", "", false},
    }};

    // A check of the data in this folder.
    explicit ConfigCheck(std::filesystem::path dataDir);

    // Makes the game read its data from the folder, reloads the six tables from there, reads the
    // scene values, and reports every broken rule. The tables stay loaded afterwards.
    Report Run();

private:
    void LoadTables();
    void SummariseTables();
    void ReadSceneValues();
    void CheckClipFile();
    void CheckClipsPlayed(const KorvEngine::AnimationClipLibrary& clips);
    void CheckClipEvents(const KorvEngine::AnimationClipLibrary& clips);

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
