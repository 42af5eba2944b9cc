#include "check/ConfigCheck.h"

#include "check/ArtTableCheck.h"

#include "config/ConfigLoader.h"
#include "platform/animation/AnimationRig.h"
#include "platform/animation/ClipMotionLibrary.h"
#include "config/ConfigTextLines.h"
#include "core/EffectControlItem.h"
#include "core/GameManager.h"
#include "core/KorvDefine.h"
#include "core/KorvEnums.h"
#include "core/SoundIds.h"
#include "opponents/EnemyController.h"
#include "opponents/EnemyControllerClips.h"
#include "opponents/GoalControllerClips.h"
#include "opponents/GoalValues.h"
#include "opponents/GoalkeeperController.h"
#include "opponents/GoalkeeperControllerClips.h"
#include "opponents/ItemController.h"
#include "opponents/ItemObjectController.h"
#include "player/ShadowPos.h"
#include "opponents/RefereeController.h"
#include "opponents/RefereeControllerClips.h"
#include "opponents/WarningValues.h"
#include "opponents/WaterPatchValues.h"
#include "platform/audio/WavReader.h"
#include "platform/core/QuotedText.h"
#include "platform/device/Resources.h"
#include "pitch/MapController.h"
#include "player/BallController.h"
#include "player/BallControllerClips.h"
#include "player/CameraController.h"
#include "player/PlayerController.h"
#include "player/PlayerControllerClips.h"
#include "scene/SpawnTemplates.h"
#include "screens/BoostItemViewControllerClips.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <system_error>
#include <utility>

namespace KorvProject {
namespace {

using LaneMask = uint32_t;
constexpr LaneMask kAllLanes = (1u << (KorvDefine::MAX_LANE - KorvDefine::MIN_LANE + 1)) - 1u;

LaneMask LaneBit(int32_t lane) { return 1u << static_cast<uint32_t>(lane - KorvDefine::MIN_LANE); }

// The lane whose centre is at x; nothing when x is no lane centre on the pitch.
std::optional<int32_t> LaneAt(float x) {
    if (!std::isfinite(x)) return std::nullopt;
    const float nearest = std::round(x / KorvDefine::LANE_WIDTH);
    if (nearest < KorvDefine::MIN_LANE || nearest > KorvDefine::MAX_LANE) return std::nullopt;
    const int32_t lane = static_cast<int32_t>(nearest);
    if (std::fabs(KorvDefine::LaneX(lane) - x) > 1e-4f) return std::nullopt;
    return lane;
}

constexpr std::array<ControllerClips, 7> kControllerClips = {
    PlayerControllerClips::kUse,     BallControllerClips::kUse,     EnemyControllerClips::kUse,
    GoalkeeperControllerClips::kUse, GoalControllerClips::kUse,     RefereeControllerClips::kUse,
    BoostItemViewControllerClips::kUse,
};

// The lanes a mask holds, e.g. "-3 -1 0".
std::string LaneList(LaneMask lanes) {
    std::string text;
    for (int32_t lane = KorvDefine::MIN_LANE; lane <= KorvDefine::MAX_LANE; ++lane) {
        if ((lanes & LaneBit(lane)) == 0) continue;
        if (!text.empty()) text += ' ';
        text += std::to_string(lane);
    }
    return text;
}

// The templates of a spawner, e.g. "0 Defender, 1 Referee".
std::string TemplateList(const std::vector<std::string>& templates) {
    std::string text;
    for (std::size_t index = 0; index < templates.size(); ++index) {
        if (!text.empty()) text += ", ";
        text += fmt::format("{} {}", index, templates[index]);
    }
    return text;
}

// What goes wrong when a table of this type is loaded from a resource path; empty when nothing.
template <typename TTable>
std::string LoadErrorOf(std::string_view resourcePath) {
    TTable scratch;
    return VellFramework::ConfigLoader::LoadPaths(scratch, {std::string(resourcePath)}).value_or("");
}

// The load error of the table in a ConfigManager slot (slot order).
std::string LoadErrorOfSlot(std::size_t slot) {
    const std::string_view path = ConfigManager::kResourcePaths[slot];
    switch (slot) {
        case 0: return LoadErrorOf<ConfigMission>(path);
        case 1: return LoadErrorOf<ConfigLevelCup>(path);
        case 2: return LoadErrorOf<ConfigEff>(path);
        case 3: return LoadErrorOf<ConfigScoreDefine>(path);
        case 4: return LoadErrorOf<ConfigTeam>(path);
        default: return LoadErrorOf<ConfigBoost>(path);
    }
}

// Whether a table slot holds a completely loaded table.
template <typename TTable>
bool IsLoaded(const TTable* table) {
    return table != nullptr && table->isLoaded();
}

std::string FileOf(std::string_view resourcePath) { return std::string(resourcePath) + ".txt"; }

// Where the scene values live, relative to the data folder.
std::string SceneValuesFile() { return std::string(SceneValues::kResourcePath) + std::string(SceneValues::kExtension); }

std::string_view MissionsPath() { return ConfigManager::kResourcePaths[0]; }
std::string_view CupsPath() { return ConfigManager::kResourcePaths[1]; }
std::string_view SoundsPath() { return ConfigManager::kResourcePaths[2]; }
std::string_view ScoresPath() { return ConfigManager::kResourcePaths[3]; }
std::string_view TeamsPath() { return ConfigManager::kResourcePaths[4]; }
std::string_view BoostsPath() { return ConfigManager::kResourcePaths[5]; }

bool IsCountryCode(std::string_view code) {
    return code.size() == 2 && std::all_of(code.begin(), code.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

}  // namespace

int32_t ConfigCheck::LineNamedIn(std::string_view error) {
    const std::size_t at = error.find("line ");
    if (at == std::string_view::npos) return 0;
    const std::string_view digits = error.substr(at + 5);
    int32_t line = 0;
    const auto [end, failure] = std::from_chars(digits.data(), digits.data() + digits.size(), line);
    return failure == std::errc() ? line : 0;
}

ConfigCheck::ConfigCheck(std::filesystem::path dataDir) : _dataDir(std::move(dataDir)) {}

std::size_t ConfigCheck::ClipsPlayedCount() {
    std::size_t count = 0;
    for (const ControllerClips& controller : kControllerClips) count += controller.clips.size();
    return count;
}

ConfigCheck::Report ConfigCheck::Run() {
    _report = {};
    _pitch = {};
    _flags.clear();
    _flagsRead = false;
    _characterPool.assign(SpawnTemplates::kCharacters.begin(), SpawnTemplates::kCharacters.end());
    _patchPool.assign(SpawnTemplates::kObstructions.begin(), SpawnTemplates::kObstructions.end());
    LoadTables();
    SummariseTables();
    ReadSceneValues();
    const ConfigManager& tables = ConfigManager::instance();
    if (IsLoaded(tables.configMission())) CheckMissions(*tables.configMission());
    if (IsLoaded(tables.configLevelCup())) CheckCups(*tables.configLevelCup());
    if (IsLoaded(tables.configEff())) CheckSounds(*tables.configEff());
    if (IsLoaded(tables.configScoreDefine())) CheckScores(*tables.configScoreDefine());
    if (IsLoaded(tables.configTeam())) CheckTeams(*tables.configTeam());
    if (IsLoaded(tables.configBoost())) CheckBoosts(*tables.configBoost());
    CheckClipFile();
    CheckArtTables();
    return std::move(_report);
}

void ConfigCheck::LoadTables() {
    KorvEngine::Resources::SetDataDir(_dataDir);
    ConfigManager::instance().Reload();
}

// One summary per table; a table that did not load is a broken rule of its own, and its other
// rules are not checked (they would only repeat that it is empty).
void ConfigCheck::SummariseTables() {
    const std::vector<ConfigManager::SlotStatus> slots = ConfigManager::instance().Status();
    for (std::size_t slot = 0; slot < slots.size(); ++slot) {
        const ConfigManager::SlotStatus& status = slots[slot];
        FileSummary summary{status.name, FileOf(status.resourcePath), status.loaded, false, status.count, "rows", {}};
        if (!status.loaded) {
            const bool missing = !std::filesystem::exists(KorvEngine::Resources::Resolve(status.resourcePath, "txt"));
            const std::string error = LoadErrorOfSlot(slot);
            summary.detail = missing ? "missing" : "malformed";
            Fail(status.resourcePath, missing ? 0 : LineNamedIn(error), "loads",
                 missing ? std::string("the file is missing") : error);
        }
        _report.files.push_back(std::move(summary));
    }
    const ConfigMission* missions = ConfigManager::instance().configMission();
    if (IsLoaded(missions)) {
        std::set<int32_t> tutorials;
        for (const ConfigMissionRecord& row : *missions) {
            if (row.mType == static_cast<int32_t>(MissionType::Tutorial)) tutorials.insert(row.mission);
        }
        _report.files.front().detail = fmt::format("missions: tutorial {}, Easy {}, Normal {}, Hard {}",
                                                   tutorials.size(), missions->missionEasy().size(),
                                                   missions->missionNormal().size(), missions->missionHard().size());
    }
}

// The scene values are read by the game's own reader and put on scratch components, so every
// value the game would refuse is reported with the game's own words; until the file exists the
// game runs on its defaults.
void ConfigCheck::ReadSceneValues() {
    FileSummary summary{"Game.json", SceneValuesFile(), false, true, 0, "objects", {}};
    const std::filesystem::path file = _dataDir / summary.file;
    if (!std::filesystem::exists(file)) {
        summary.detail = "not there yet (the game uses its defaults)";
        _report.files.push_back(std::move(summary));
        return;
    }
    const SceneValues values = SceneValues::Load();
    std::vector<SceneValues::Problem> problems = values.problems();
    GameManager scratch;
    values.ApplyTo(scratch, &problems);
    values.ApplyTo(_pitch, &problems);
    CameraController scratchCamera;
    values.ApplyTo(scratchCamera, &problems);
    GoalValues goal;
    values.ApplyTo(goal, &problems);
    GoalkeeperController keeper;
    values.ApplyTo(keeper, &problems);
    BallController ball;
    values.ApplyTo(ball, &problems);
    PlayerController footballer;
    values.ApplyTo(footballer, &problems);
    WaterPatchValues waterPatch;
    values.ApplyTo(waterPatch, &problems);
    WarningValues warningMarker;
    values.ApplyTo(warningMarker, &problems);
    MapController map;
    values.ApplyTo(map, &problems);
    ItemController items;
    values.ApplyTo(items, &problems);
    for (std::string_view name : ItemController::kItemNames) {
        ItemObjectController item;
        values.ApplyTo(item, name, &problems);
    }
    ShadowPos ballShadow;
    values.ApplyTo(ballShadow, SceneValues::kBallShadow, &problems);
    ShadowPos characterShadow;
    values.ApplyTo(characterShadow, SceneValues::kCharacterShadow, &problems);
    TeamBValues teamB;
    values.ApplyTo(teamB, &problems);
    _characterPool = teamB.poolItems;
    _patchPool = values.PoolItemsOf(SpawnTemplates::kObstructionSpawner, SpawnTemplates::kObstructions, &problems);
    EnemyController defender;
    values.ApplyTo(defender, &problems);
    RefereeController referee;
    values.ApplyTo(referee, &problems);
    EffectControlItem itemFlights;
    values.ApplyTo(itemFlights, &problems);
    summary.loaded = values.loaded();
    summary.rows = values.ObjectCount();
    if (!values.loaded()) summary.detail = "malformed";
    _flags = scratch.spritesFlag;
    _flagsRead = values.loaded() && std::none_of(problems.begin(), problems.end(), [](const SceneValues::Problem& p) {
        return p.where == SceneValues::kGameManager || p.where == "GameManager.spritesFlag";
    });
    ReportSceneValueProblems(summary, problems);
    CheckEndlessPitch(map, goal);
    _report.files.push_back(std::move(summary));
}

// The road must be under every place the player and the ball reach in an attack, also after a
// mission has put the player back at the start: the segments already laid are all there is
// behind him then, as the road only grows ahead. The road segment at the start is released once
// the player is more than behidLenght past it, and he runs as far as the far end of the kick
// line's trigger; ahead, the road must reach the wall behind the goal from the start; and the
// first segment, which reaches its own length behind the start, must reach the wall there.
void ConfigCheck::CheckEndlessPitch(const MapController& map, const GoalValues& goal) {
    const std::string file = SceneValuesFile();
    constexpr std::string_view rule = "endless pitch";
    const float farthestRun = _pitch.kickLineZ + _pitch.kickLineDepth;
    if (map.behidLenght < farthestRun) {
        _report.problems.push_back(
            {file, 0, std::string(rule),
             fmt::format("Map.behidLenght {} is shorter than the farthest run of an attack ({}: Pitch.kickLineZ + "
                         "Pitch.kickLineDepth): the road at the start is taken up and the next attack starts on nothing",
                         map.behidLenght, farthestRun)});
    }
    const float pitchEnd = _pitch.goalZ + std::max(_pitch.endBehindGoal, goal.netDepth + goal.postRadius);
    if (map.forwardLenght < pitchEnd) {
        _report.problems.push_back(
            {file, 0, std::string(rule),
             fmt::format("Map.forwardLenght {} does not reach the wall behind the goal ({} from the start): a shot "
                         "into the goal falls through the pitch",
                         map.forwardLenght, pitchEnd)});
    }
    if (!map.Lenght.empty() && map.Lenght[MapController::kRoad] < _pitch.floorBehindStart) {
        _report.problems.push_back(
            {file, 0, std::string(rule),
             fmt::format("Map.Lenght[0] {} is shorter than Pitch.floorBehindStart {}: there is no grass between the "
                         "start and the wall behind it",
                         map.Lenght[MapController::kRoad], _pitch.floorBehindStart)});
    }
}

void ConfigCheck::ReportSceneValueProblems(const FileSummary& summary,
                                           const std::vector<SceneValues::Problem>& problems) {
    for (const SceneValues::Problem& problem : problems) {
        _report.problems.push_back({summary.file, problem.line, "scene values", problem.Describe()});
    }
}

// ---- Missions ----------------------------------------------------------------------------------

void ConfigCheck::CheckMissions(const ConfigMission& table) {
    const std::vector<int32_t> lines = RecordLines(MissionsPath(), ConfigMissionRecord::commentMarker, table.count());
    std::map<int32_t, int32_t> lineOfKey;
    for (std::size_t index = 0; index < table.records().size(); ++index) {
        const ConfigMissionRecord& row = table.records()[index];
        CheckMissionRow(row, lines[index]);
        const auto [first, added] = lineOfKey.emplace(row.iD, lines[index]);
        if (!added) Fail(MissionsPath(), lines[index], "row key", fmt::format("iD {} is already used on line {}", row.iD, first->second));
    }
    CheckMissionGroups(table, lines);
    CheckBands(table);
}

bool ConfigCheck::InMissionArea(float z) const { return z >= _pitch.firstRowZ && z <= _pitch.lastRowZ; }

// What a single row must be: a known kind and difficulty, a template the spawner has, a spot on
// a lane of the pitch between the start and the kick line.
void ConfigCheck::CheckMissionRow(const ConfigMissionRecord& row, int32_t line) {
    if (row.type != 0 && row.type != 1) {
        Fail(MissionsPath(), line, "row kind", fmt::format("type {} is neither a character (0) nor a water patch (1)", row.type));
        return;
    }
    if (row.mType < -1 || row.mType > 2) {
        Fail(MissionsPath(), line, "row kind",
             fmt::format("mType {} is no difficulty (-1 tutorial, 0 Easy, 1 Normal, 2 Hard)", row.mType));
    }
    const std::vector<std::string>& pool = PoolOf(row.enemyType);
    const bool inPool = row.poolIndex >= 0 && static_cast<std::size_t>(row.poolIndex) < pool.size();
    if (!inPool) {
        Fail(MissionsPath(), line, "pool index",
             fmt::format("poolIndex {} of mission {} names no template of the {} spawner ({}): the game skips the row",
                         row.poolIndex, row.mission, row.enemyType == EnemyType::Obstruction ? "water patch" : "character",
                         TemplateList(pool)));
    }
    if (!LaneAt(row.pX)) {
        Fail(MissionsPath(), line, "lane on the pitch",
             fmt::format("pX {} is not the centre of a lane (2.25 x lane, lanes -3 to 3)", row.pX));
    }
    if (row.pY != 0.0f) {
        Fail(MissionsPath(), line, "lane on the pitch", fmt::format("pY {} is off the ground (0)", row.pY));
    }
    if (!InMissionArea(row.pZ)) {
        Fail(MissionsPath(), line, "before the kick line",
             fmt::format("pZ {} is outside z {} to {} (the player starts at 0, the kick line is at {})", row.pZ,
                         _pitch.firstRowZ, _pitch.lastRowZ, _pitch.kickLineZ));
    }
    if (row.enemyType == EnemyType::Enemy && inPool && pool[static_cast<std::size_t>(row.poolIndex)] == "Defender") {
        CheckDefenderTuning(row, line);
    }
}

// The templates of the spawner a row of this kind chooses from, by poolIndex.
const std::vector<std::string>& ConfigCheck::PoolOf(EnemyType type) const {
    return type == EnemyType::Obstruction ? _patchPool : _characterPool;
}

// A defender has to run, slide and slide only once it is running.
void ConfigCheck::CheckDefenderTuning(const ConfigMissionRecord& row, int32_t line) {
    if (!(row.speed > 0.0f) || !(row.speedSlide > 0.0f)) {
        Fail(MissionsPath(), line, "defender tuning",
             fmt::format("a defender needs a speed and a speedSlide above 0 (has {} and {})", row.speed, row.speedSlide));
    }
    if (!(row.rangeSlide > 0.0f) || !(row.rangeAttack >= row.rangeSlide)) {
        Fail(MissionsPath(), line, "defender tuning",
             fmt::format("a defender needs 0 < rangeSlide <= rangeAttack (has {} and {})", row.rangeSlide, row.rangeAttack));
    }
}

// What each mission must be as a whole: one difficulty, the tutorial only as mission 0, and a way
// through its rows.
void ConfigCheck::CheckMissionGroups(const ConfigMission& table, const std::vector<int32_t>& lines) {
    std::map<int32_t, std::vector<std::size_t>> rowsOfMission;
    for (std::size_t index = 0; index < table.records().size(); ++index) {
        rowsOfMission[table.records()[index].mission].push_back(index);
    }
    constexpr int32_t kTutorial = static_cast<int32_t>(MissionType::Tutorial);
    if (!rowsOfMission.contains(0)) {
        Fail(MissionsPath(), 0, "tutorial mission", "there is no mission 0: the first match plays it as the tutorial");
    }
    for (const auto& [mission, indices] : rowsOfMission) {
        const ConfigMissionRecord& first = table.records()[indices.front()];
        const int32_t firstLine = lines[indices.front()];
        if (mission == 0 && first.mType != kTutorial) {
            Fail(MissionsPath(), firstLine, "tutorial mission", fmt::format("mission 0 is the tutorial: its mType is -1, not {}", first.mType));
        } else if (mission != 0 && first.mType == kTutorial) {
            Fail(MissionsPath(), firstLine, "tutorial mission",
                 fmt::format("mission {} is marked as a tutorial (mType -1), but only mission 0 is ever played as one", mission));
        }
        std::vector<const ConfigMissionRecord*> rows;
        std::vector<int32_t> rowLines;
        for (const std::size_t index : indices) {
            const ConfigMissionRecord& row = table.records()[index];
            if (row.mType != first.mType) {
                Fail(MissionsPath(), lines[index], "one difficulty per mission",
                     fmt::format("mission {} has mType {} here but {} on line {}", mission, row.mType, first.mType, firstLine));
            }
            rows.push_back(&row);
            rowLines.push_back(lines[index]);
        }
        CheckWayThrough(mission, rows, rowLines);
    }
}

// Walks the mission from the start in steps of one lane change: at each step the player may keep
// his lane or move over by one, and only into a lane that no row blocks there. Rows off the
// pitch are reported by the row rules and left out here.
void ConfigCheck::CheckWayThrough(int32_t mission, const std::vector<const ConfigMissionRecord*>& rows,
                                  const std::vector<int32_t>& rowLines) {
    float farthest = 0.0f;
    for (const ConfigMissionRecord* row : rows) {
        if (LaneAt(row->pX) && InMissionArea(row->pZ)) farthest = std::max(farthest, row->pZ);
    }
    const int32_t steps = static_cast<int32_t>(std::ceil((farthest + _pitch.blockHalfDepth) / _pitch.laneChangeDepth));
    LaneMask reachable = LaneBit(0);
    for (int32_t step = 0; step <= steps; ++step) {
        const float z = static_cast<float>(step) * _pitch.laneChangeDepth;
        LaneMask blocked = 0;
        int32_t blockingLine = 0;
        if (step > 0) reachable = (reachable | (reachable << 1) | (reachable >> 1)) & kAllLanes;
        for (std::size_t index = 0; index < rows.size(); ++index) {
            const std::optional<int32_t> lane = LaneAt(rows[index]->pX);
            if (!lane || !InMissionArea(rows[index]->pZ) || std::fabs(rows[index]->pZ - z) > _pitch.blockHalfDepth) continue;
            blocked |= LaneBit(*lane);
            if ((reachable & LaneBit(*lane)) != 0 && blockingLine == 0) blockingLine = rowLines[index];
        }
        const LaneMask before = reachable;
        reachable &= ~blocked;
        if (reachable == 0) {
            Fail(MissionsPath(), blockingLine != 0 ? blockingLine : rowLines.front(), "way through",
                 fmt::format("mission {} has no way through near z {}: the player can reach lanes {} there and all "
                             "of them are blocked",
                             mission, z, LaneList(before)));
            return;
        }
    }
}

void ConfigCheck::CheckBands(const ConfigMission& table) {
    const std::pair<const std::vector<int32_t>*, MissionType> bands[] = {
        {&table.missionEasy(), MissionType::Easy},
        {&table.missionNormal(), MissionType::Normal},
        {&table.missionHard(), MissionType::Hard}};
    for (const auto& [missions, band] : bands) {
        if (!missions->empty()) continue;
        Fail(MissionsPath(), 0, "missions in every band",
             fmt::format("there is no {} mission (mType {}): the game draws one when the goals reach that band",
                         ToString(band), static_cast<int32_t>(band)));
    }
}

// ---- Cups, scores, teams, boosts, sounds ------------------------------------------------------

// Five rows, levels 0 to 4 in file order, each reached by a higher score than the one before.
void ConfigCheck::CheckCups(const ConfigLevelCup& table) {
    const std::vector<int32_t> lines = RecordLines(CupsPath(), ConfigLevelCupRecord::commentMarker, table.count());
    constexpr int32_t kLevels = static_cast<int32_t>(LevelCup::Count);
    std::array<bool, kLevels> seen{};
    bool misplacedFound = false;  // one misplaced level moves the others: report the first
    const std::vector<ConfigLevelCupRecord>& rows = table.records();
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const ConfigLevelCupRecord& row = rows[index];
        const int32_t line = lines[index];
        if (row.iD < 0 || row.iD >= kLevels) {
            Fail(CupsPath(), line, "cup levels", fmt::format("iD {} is no cup level (0 to 4)", row.iD));
        } else if (seen[static_cast<std::size_t>(row.iD)]) {
            Fail(CupsPath(), line, "cup levels", fmt::format("cup level {} has a row already", row.iD));
        } else {
            seen[static_cast<std::size_t>(row.iD)] = true;
            if (row.iD != static_cast<int32_t>(index) && !misplacedFound) {
                misplacedFound = true;
                Fail(CupsPath(), line, "cups in order",
                     fmt::format("cup level {} is row {} of the table: the levels go 0 to 4 in file order", row.iD, index));
            }
        }
        if (index == 0 && row.score > 0) {
            Fail(CupsPath(), line, "cups in order",
                 fmt::format("the first cup starts at score {}, so a match of 0 points reaches no level: start it at 0", row.score));
        }
        if (index > 0 && row.score <= rows[index - 1].score) {
            Fail(CupsPath(), line, "cups in order",
                 fmt::format("score {} is not above the {} of the cup before", row.score, rows[index - 1].score));
        }
        if (row.icon.empty() || row.nameCup.empty()) {
            Fail(CupsPath(), line, "cup names", "a cup needs an icon and a name");
        }
    }
    for (int32_t level = 0; level < kLevels; ++level) {
        if (seen[static_cast<std::size_t>(level)]) continue;
        Fail(CupsPath(), 0, "cup levels",
             fmt::format("there is no row for cup level {} ({})", level, ToString(static_cast<LevelCup>(level))));
    }
}

void ConfigCheck::CheckScores(const ConfigScoreDefine& table) {
    CheckKeys(ScoresPath(), table.records(), RecordLines(ScoresPath(), {}, table.count()), &ScoreDefineConfig::id, "id");
    for (const EnemyDetectScore kind : {EnemyDetectScore::Good, EnemyDetectScore::Perfect, EnemyDetectScore::GoalGood,
                                        EnemyDetectScore::GoalPerfect}) {
        const int32_t id = static_cast<int32_t>(kind);
        const bool found = std::any_of(table.begin(), table.end(), [id](const ScoreDefineConfig& row) { return row.id == id; });
        if (!found) {
            Fail(ScoresPath(), 0, "score rows",
                 fmt::format("there is no row for id {} ({}): it would score 1 point", id, ToString(kind)));
        }
    }
}

// The default team, the British teams, readable codes, and opponents to draw.
void ConfigCheck::CheckTeams(const ConfigTeam& table) {
    const std::vector<int32_t> lines = RecordLines(TeamsPath(), {}, table.count());
    std::set<std::string> opponentCountries;
    for (std::size_t index = 0; index < table.records().size(); ++index) {
        const TeamConfig& team = table.records()[index];
        if (!IsCountryCode(team.ctCode)) {
            Fail(TeamsPath(), lines[index], "country code",
                 fmt::format("ctCode \"{}\" is not two capital letters such as \"BR\"", KorvEngine::QuotedText(team.ctCode)));
        }
        if (team.name.empty() || team.shortname.empty() || team.flagName.empty()) {
            Fail(TeamsPath(), lines[index], "team names", "a team needs a name, a short name and a flag");
        }
        if (team.type != 2) opponentCountries.insert(team.ctCode);
    }
    CheckTeamKeys(table, lines);
    CheckFlags(table, lines);
    if (std::none_of(table.begin(), table.end(), [](const TeamConfig& team) { return team.ctCode == "BR"; })) {
        Fail(TeamsPath(), 0, "default team", "there is no \"BR\" team: players whose country has no team play for it");
    }
    CheckBritishTeams(table);
    if (opponentCountries.size() < 2) {
        Fail(TeamsPath(), 0, "opponents",
             "fewer than two countries have teams that may be drawn as the opponent (type other than 2)");
    }
}

// A country code has one team, but for "GB", whose teams are told apart by state: the look-up by
// country answers the first row of a code (of a code and state for "GB").
void ConfigCheck::CheckTeamKeys(const ConfigTeam& table, const std::vector<int32_t>& lines) {
    std::map<std::pair<std::string, std::string>, int32_t> lineOfKey;
    for (std::size_t index = 0; index < table.records().size(); ++index) {
        const TeamConfig& team = table.records()[index];
        const bool byState = team.ctCode == ConfigTeam::kCodeWithStates;
        const auto [first, added] = lineOfKey.emplace(std::pair(team.ctCode, byState ? team.state : std::string()), lines[index]);
        if (added) continue;
        Fail(TeamsPath(), lines[index], "row key",
             byState ? fmt::format("ctCode \"{}\" with the state \"{}\" is already used on line {}: the game only ever finds that row",
                                   team.ctCode, team.state, first->second)
                     : fmt::format("ctCode \"{}\" is already used on line {}: the game only ever finds that row", team.ctCode,
                                   first->second));
    }
}

// Every team's flag is one of the flag images the menu can show (spritesFlag of the scene values).
void ConfigCheck::CheckFlags(const ConfigTeam& table, const std::vector<int32_t>& lines) {
    if (!_flagsRead) return;  // no flag list yet (the game shows no flags), or a broken one reported already
    const std::set<std::string_view> flags(_flags.begin(), _flags.end());
    for (std::size_t index = 0; index < table.records().size(); ++index) {
        const TeamConfig& team = table.records()[index];
        if (team.flagName.empty() || flags.contains(team.flagName)) continue;
        Fail(TeamsPath(), lines[index], "team flags",
             fmt::format("flagName \"{}\" of {} is not in GameManager.spritesFlag of {}: the team would show no flag",
                         team.flagName, team.name, SceneValuesFile()));
    }
}

// The "GB" teams are told apart by state: each part of the country needs its own row.
void ConfigCheck::CheckBritishTeams(const ConfigTeam& table) {
    for (const std::string_view state : kBritishStates) {
        const bool found = std::any_of(table.begin(), table.end(), [state](const TeamConfig& team) {
            return team.ctCode == ConfigTeam::kCodeWithStates && team.state == state;
        });
        if (!found) {
            Fail(TeamsPath(), 0, "GB teams with states",
                 fmt::format("there is no \"GB\" team with the state \"{}\": players there would play for the default team", state));
        }
    }
}

void ConfigCheck::CheckBoosts(const ConfigBoost& table) {
    const std::vector<int32_t> lines = RecordLines(BoostsPath(), {}, table.count());
    CheckKeys(BoostsPath(), table.records(), lines, &BoostConfig::idtype, "idtype");
    for (const ItemType kind : AllValues<ItemType>()) {
        const int32_t id = static_cast<int32_t>(kind);
        const auto found = std::find_if(table.begin(), table.end(), [id](const BoostConfig& row) { return row.idtype == id; });
        if (found == table.end()) {
            Fail(BoostsPath(), 0, "boost rows", fmt::format("there is no row for {} (idtype {}): the shop cannot show it", ToString(kind), id));
            continue;
        }
        const int32_t line = lines[static_cast<std::size_t>(found - table.begin())];
        if (found->name.empty()) Fail(BoostsPath(), line, "boost rows", fmt::format("{} has no name for the shop", ToString(kind)));
        if (!(found->price >= 0.0f) || found->amountsell < 1) {
            Fail(BoostsPath(), line, "boost rows",
                 fmt::format("{} needs a price of at least 0 and an amount of at least 1 (has {} and {})", ToString(kind),
                             found->price, found->amountsell));
        }
    }
}

// The sound service plays the first row of each id, and only rows of type "sound" with a clip.
void ConfigCheck::CheckSounds(const ConfigEff& table) {
    const std::vector<int32_t> lines = RecordLines(SoundsPath(), {}, table.count());
    CheckKeys(SoundsPath(), table.records(), lines, &EffConfig::id, "id");
    for (const SoundIds::Use& sound : SoundIds::kPlayed) {
        const auto found = std::find_if(table.begin(), table.end(), [&sound](const EffConfig& row) { return row.id == sound.id; });
        if (found == table.end()) {
            Fail(SoundsPath(), 0, "sound ids", fmt::format("there is no row for sound {} ({})", sound.id, sound.use));
            continue;
        }
        const int32_t line = lines[static_cast<std::size_t>(found - table.begin())];
        if (found->type != "sound") {
            Fail(SoundsPath(), line, "sound ids",
                 fmt::format("sound {} ({}) has type \"{}\", not \"sound\"", sound.id, sound.use, KorvEngine::QuotedText(found->type)));
        }
        if (found->path.empty()) {
            Fail(SoundsPath(), line, "sound ids", fmt::format("sound {} ({}) has no clip path", sound.id, sound.use));
        }
    }
    CheckSoundClips(table, lines);
}

// Every sound row's clip is a WAV file the game can play, found where the game loads it.
void ConfigCheck::CheckSoundClips(const ConfigEff& table, const std::vector<int32_t>& lines) {
    for (std::size_t index = 0; index < table.records().size(); ++index) {
        const EffConfig& row = table.records()[index];
        if (row.type != "sound" || row.path.empty()) continue;
        const std::filesystem::path file = KorvEngine::Resources::SoundPath(row.path);
        if (file.empty()) {
            Fail(SoundsPath(), lines[index], "sound clips",
                 fmt::format("sound {} has the path \"{}\", which is not a path inside the data folder", row.id, row.path));
            continue;
        }
        const std::string shown = file.lexically_relative(_dataDir).generic_string();
        std::error_code error;
        if (!std::filesystem::is_regular_file(file, error)) {
            Fail(SoundsPath(), lines[index], "sound clips",
                 fmt::format("sound {} plays {}, which is missing", row.id, shown));
            continue;
        }
        std::string problem;
        if (!KorvEngine::WavReader::ReadFile(file, problem)) {
            Fail(SoundsPath(), lines[index], "sound clips",
                 fmt::format("sound {} plays {}, which is not a WAV file the game can play: {}", row.id, shown, problem));
        }
    }
}

// One row per key: the game's index answers the first row of a key, so a later one is never
// looked up (and a different value in it is a silent mistake).
template <typename TRow>
void ConfigCheck::CheckKeys(std::string_view resourcePath, const std::vector<TRow>& rows,
                            const std::vector<int32_t>& lines, int32_t TRow::*key, std::string_view keyName) {
    std::map<int32_t, int32_t> lineOfKey;
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const int32_t value = rows[index].*key;
        const auto [first, added] = lineOfKey.emplace(value, lines[index]);
        if (added) continue;
        Fail(resourcePath, lines[index], "row key",
             fmt::format("{} {} is already used on line {}: the game only ever finds that row", keyName, value, first->second));
    }
}

// ---- Animation clips ----------------------------------------------------------------------------

// The clip file loads line by line: each skipped line is a broken rule of its own, and the clips
// that did load are still checked against what the game plays.
void ConfigCheck::CheckArtTables() {
    ArtTableCheck::Findings art = ArtTableCheck::Run();
    for (FileSummary& file : art.files) _report.files.push_back(std::move(file));
    for (Problem& problem : art.problems) _report.problems.push_back(std::move(problem));
}

void ConfigCheck::CheckClipFile() {
    const std::string file = FileOf(KorvEngine::AnimationClipLibrary::kResourcePath);
    FileSummary summary{"Clips.txt", file, false, false, 0, "clips", {}};
    const std::string_view resourcePath = KorvEngine::AnimationClipLibrary::kResourcePath;
    if (!std::filesystem::exists(_dataDir / file)) {
        summary.detail = "missing";
        Fail(resourcePath, 0, "loads", "the file is missing");
        _report.files.push_back(std::move(summary));
        return;
    }
    std::string problem;
    const std::optional<std::string> text = KorvEngine::Resources::ReadFile(_dataDir / file, problem);
    if (!text) {
        summary.detail = "unreadable";
        Fail(resourcePath, 0, "loads", problem);
        _report.files.push_back(std::move(summary));
        return;
    }
    KorvEngine::AnimationClipLibrary clips;
    const auto skipped = clips.Read(*text, file);
    for (const auto& problem : skipped) Fail(resourcePath, problem.line, "loads", problem.text);
    summary.loaded = true;
    summary.rows = clips.count();
    if (!skipped.empty()) summary.detail = fmt::format("{} lines skipped", skipped.size());
    _report.files.push_back(std::move(summary));
    CheckClipsPlayed(clips);
    CheckClipEvents(clips);
    CheckMotionFiles(clips);
}

// The text of the rig or motion file, or nothing (the file's summary and a broken rule say why).
std::optional<std::string> ConfigCheck::ReadAnimationFile(std::string_view resourcePath, FileSummary& summary) {
    if (!std::filesystem::exists(_dataDir / summary.file)) {
        summary.detail = "missing";
        Fail(resourcePath, 0, "loads", "the file is missing");
        return std::nullopt;
    }
    std::string problem;
    std::optional<std::string> text = KorvEngine::Resources::ReadFile(_dataDir / summary.file, problem);
    if (!text) {
        summary.detail = "unreadable";
        Fail(resourcePath, 0, "loads", problem);
    }
    return text;
}

// The rig's bones and the clips' motion load line by line; the motion moves only bones of the
// rig, only clips of the clip file, within each clip's length; every clip of the clip file has
// its motion.
void ConfigCheck::CheckMotionFiles(const KorvEngine::AnimationClipLibrary& clips) {
    const std::string_view rigPath = KorvEngine::AnimationRig::kResourcePath;
    FileSummary rigSummary{"Rig.txt", FileOf(rigPath), false, false, 0, "bones", {}};
    KorvEngine::AnimationRig rig;
    const std::optional<std::string> rigText = ReadAnimationFile(rigPath, rigSummary);
    if (rigText) {
        const auto skipped = rig.Read(*rigText, rigSummary.file);
        for (const auto& problem : skipped) Fail(rigPath, problem.line, "loads", problem.text);
        rigSummary.loaded = true;
        rigSummary.rows = static_cast<int32_t>(rig.bones().size());
        if (!skipped.empty()) rigSummary.detail = fmt::format("{} lines skipped", skipped.size());
    }
    _report.files.push_back(std::move(rigSummary));

    const std::string_view motionPath = KorvEngine::ClipMotionLibrary::kResourcePath;
    FileSummary motionSummary{"Motion.txt", FileOf(motionPath), false, false, 0, "clips", {}};
    KorvEngine::ClipMotionLibrary motions;
    if (const std::optional<std::string> text = ReadAnimationFile(motionPath, motionSummary)) {
        const auto skipped = motions.Read(*text, motionSummary.file);
        for (const auto& problem : skipped) Fail(motionPath, problem.line, "loads", problem.text);
        for (const auto& problem : motions.CheckClips(clips)) Fail(motionPath, problem.line, "motion", problem.text);
        // Without the rig file the bones go unjudged: its own broken rule says why.
        if (rigText) {
            for (const auto& problem : motions.CheckBones(rig.names())) Fail(motionPath, problem.line, "motion", problem.text);
        }
        motionSummary.loaded = true;
        motionSummary.rows = static_cast<int32_t>(motions.motions().size());
        const std::vector<std::string> still = motions.ClipsWithoutMotion(clips);
        for (const std::string& clip : still) {
            Fail(motionPath, 0, "motion",
                 fmt::format("the clip '{}' (Clips.txt line {}) has no motion", clip, clips.Find(clip)->sourceLine));
        }
        if (!still.empty()) motionSummary.detail = fmt::format("{} of {} clips without motion", still.size(), clips.count());
        if (!skipped.empty()) motionSummary.detail += fmt::format("{}{} lines skipped", still.empty() ? "" : ", ", skipped.size());
    }
    _report.files.push_back(std::move(motionSummary));
}

void ConfigCheck::CheckClipsPlayed(const KorvEngine::AnimationClipLibrary& clips) {
    for (const ControllerClips& controller : kControllerClips) {
        for (const std::string_view clip : controller.clips) {
            if (clips.Find(clip)) continue;
            Fail(KorvEngine::AnimationClipLibrary::kResourcePath, 0, "clips played",
                 fmt::format("the {} plays '{}', which is not in the file", controller.player, clip));
        }
    }
}

// Each expected event is on its clip, inside it or at its end as the game needs, and after the
// expected event listed before it for the same clip (a kick winds up before it strikes).
void ConfigCheck::CheckClipEvents(const KorvEngine::AnimationClipLibrary& clips) {
    for (const ControllerClips& controller : kControllerClips) {
        std::string_view previousClip;
        float previousTime = -1.0f;
        for (const ClipEventUse& use : controller.events) {
            if (use.clip != previousClip) previousTime = -1.0f;
            previousClip = use.clip;
            const auto clip = clips.Find(use.clip);
            if (!clip) continue;  // already reported as a clip played
            const std::string shown = use.argument.empty() ? std::string(use.message) : fmt::format("{}({})", use.message, use.argument);
            const auto event = std::find_if(clip->events.begin(), clip->events.end(), [&](const KorvEngine::AnimationEvent& e) {
                return e.message == use.message && e.argument == use.argument;
            });
            if (event == clip->events.end()) {
                Fail(KorvEngine::AnimationClipLibrary::kResourcePath, clip->sourceLine, "clip events",
                     fmt::format("'{}' has no event {}", use.clip, shown));
                continue;
            }
            const bool placed = use.atEnd ? event->time == clip->length : event->time > 0.0f && event->time < clip->length;
            if (!placed) {
                Fail(KorvEngine::AnimationClipLibrary::kResourcePath, clip->sourceLine, "clip events",
                     fmt::format("'{}' has {} at {} s; it belongs {} (the clip is {} s long)", use.clip, shown, event->time,
                                 use.atEnd ? "at the clip's end" : "inside the clip", clip->length));
            } else if (event->time <= previousTime) {
                Fail(KorvEngine::AnimationClipLibrary::kResourcePath, clip->sourceLine, "clip events",
                     fmt::format("'{}' has {} at {} s, not after the event before it at {} s", use.clip, shown, event->time,
                                 previousTime));
            }
            previousTime = event->time;
        }
    }
}

// ---- Helpers ------------------------------------------------------------------------------------

// Reads the file as the table reader does (header, comment lines), so the n-th record is on the
// n-th line it yields; one entry per record (0 where the text no longer has the record).
std::vector<int32_t> ConfigCheck::RecordLines(std::string_view resourcePath, std::string_view commentMarker,
                                              int32_t count) const {
    std::vector<int32_t> lines;
    const std::optional<std::string> text = KorvEngine::Resources::LoadText(resourcePath);
    if (text) {
        try {
            VellFramework::ConfigTextLines reader(*text, commentMarker);
            VellFramework::ConfigTextLine line;
            while (reader.Next(line)) lines.push_back(line.number);
        } catch (const std::exception&) {
            // The table loaded from this text, so the reader accepts it; a file changed since
            // then leaves the remaining rows without a line.
        }
    }
    lines.resize(static_cast<std::size_t>(std::max(count, 0)), 0);
    return lines;
}

void ConfigCheck::Fail(std::string_view resourcePath, int32_t line, std::string_view rule, std::string text) {
    _report.problems.push_back({FileOf(resourcePath), line, std::string(rule), std::move(text)});
}

}  // namespace KorvProject
