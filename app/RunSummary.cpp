/*
 * Turns a stream of trace records into totals. Take sends a record by its kind to one handler, and
 * the handlers keep state with three lifetimes: the step in play, the match in play and the whole
 * run. EndStep folds a step into the match and run totals, TakeResult folds a match into the means
 * and cup counts, and Fields reads the run totals. Order matters: a step counts only between its
 * mission record and its end, and the events that explain a loss must come before the score record
 * that shows it.
 */
#include "RunSummary.h"

#include "config/ConfigLevelCup.h"
#include "config/ConfigManager.h"
#include "config/ConfigMission.h"

#include <cmath>
#include <utility>

namespace KorvApp {
namespace {

using KorvEngine::TraceField;
using KorvEngine::TraceRecord;
using KorvProject::LevelCup;
using KorvProject::MissionType;

const std::string* TextOf(const TraceRecord& record, std::string_view key) {
    const KorvEngine::TraceValue* value = record.Find(key);
    return value ? value->text() : nullptr;
}

// Only a value held as int64_t counts; any other type gives nothing and is not converted.
std::optional<int64_t> NumberOf(const TraceRecord& record, std::string_view key) {
    const KorvEngine::TraceValue* value = record.Find(key);
    if (value == nullptr) return std::nullopt;
    if (const int64_t* number = std::get_if<int64_t>(&value->value())) return *number;
    return std::nullopt;
}

}  // namespace

// Updates the mean and the squares in one pass, without storing the values. The squares need both
// the mean before and the mean after this value, so the order of the lines matters. Adding 2 and
// then 4 gives mean 2 and squares 0, then mean 3 and squares (4 - 2) * (4 - 3) = 2.
void RunSummary::Spread::Add(double value) {
    ++_count;
    const double before = _mean;
    _mean += (value - before) / static_cast<double>(_count);
    _squares += (value - before) * (value - _mean);
}

// Divides by the count itself, not by one less: for 2 and 4 that is sqrt(2 / 2) = 1. The check for
// zero avoids dividing zero by zero before the first value.
double RunSummary::Spread::Deviation() const {
    return _count == 0 ? 0.0 : std::sqrt(_squares / static_cast<double>(_count));
}

RunSummary::RunSummary(BandOf bandOf, CupOf cupOf) : _bandOf(std::move(bandOf)), _cupOf(std::move(cupOf)) {}

RunSummary RunSummary::ForTheGameTables() {
    // Looks the table up at each call instead of keeping a pointer to it. The first row stands for
    // the whole mission.
    const auto bandOf = [](int32_t mission) -> std::optional<MissionType> {
        const KorvProject::ConfigMission* missions = KorvProject::ConfigManager::instance().configMission();
        if (missions == nullptr) return std::nullopt;
        const auto rows = missions->GetConfigMissionByMission(mission);
        if (rows.empty()) return std::nullopt;
        return rows.front()->missionType;
    };
    const auto cupOf = [](int32_t score) {
        const KorvProject::ConfigLevelCup* cups = KorvProject::ConfigManager::instance().configLevelCup();
        return cups ? cups->DetectLevelCup(score) : LevelCup::FirstStart;
    };
    return RunSummary(bandOf, cupOf);
}

void RunSummary::Take(const TraceRecord& record) {
    if (record.kind == "status") {
        if (const std::string* value = TextOf(record, "value")) TakeStatus(*value);
    } else if (record.kind == "event") {
        if (const std::string* value = TextOf(record, "value")) TakeEvent(*value);
    } else if (record.kind == "score") {
        if (const std::optional<int64_t> enemy = NumberOf(record, "enemy")) TakeScore(*enemy);
    } else if (record.kind == "mission") {
        if (const std::optional<int64_t> mission = NumberOf(record, "mission")) TakeMission(*mission);
    } else if (record.kind == "result") {
        const std::string* cup = TextOf(record, "cup");
        // A result counts as a match even when its score is missing, which is then taken as 0.
        TakeResult(NumberOf(record, "score").value_or(0), cup ? *cup : std::string());
    } else if (record.kind == "error") {
        ++_errors;
    }
}

std::vector<TraceField> RunSummary::Fields() const {
    const auto lostBy = [this](Cause cause) { return _lostBy[static_cast<size_t>(cause)]; };
    const auto cups = [this](LevelCup cup) { return _cups[static_cast<size_t>(cup)]; };
    // The dereference relies on BandSlot having a slot for each of the four bands asked for below.
    const auto band = [](MissionType type) { return static_cast<size_t>(*BandSlot(type)); };
    // The steps field counts finished steps only. The band counts can add up to less, since a step
    // whose mission has no band is in none of them.
    return {
        {"matches", _score.Count()},
        {"goals", _goals},
        {"good", _good},
        {"perfect", _perfect},
        {"steps", _goals + Lost()},
        {"lost", Lost()},
        {"lostDefender", lostBy(Cause::Defender)},
        {"lostWater", lostBy(Cause::Water)},
        {"lostCard", lostBy(Cause::Card)},
        {"lostMissed", lostBy(Cause::Missed)},
        {"lostSaved", lostBy(Cause::Saved)},
        {"lostOther", lostBy(Cause::Other)},
        {"scoreMean", _score.Mean()},
        {"scoreSpread", _score.Deviation()},
        {"best", _best.value_or(0)},
        {"goalsMean", _matchGoals.Mean()},
        {"goalsSpread", _matchGoals.Deviation()},
        {"nearMissesMean", _matchNearMisses.Mean()},
        {"nearMissesSpread", _matchNearMisses.Deviation()},
        {"cupFirstStart", cups(LevelCup::FirstStart)},
        {"cupSteelCup", cups(LevelCup::SteelCup)},
        {"cupBronzeCup", cups(LevelCup::BronzeCup)},
        {"cupSilverCup", cups(LevelCup::SilverCup)},
        {"cupGoldCup", cups(LevelCup::GoldCup)},
        {"bestCup", _bestCup},
        {"tutorialSteps", _bandSteps[band(MissionType::Tutorial)]},
        {"tutorialLost", _bandLost[band(MissionType::Tutorial)]},
        {"easySteps", _bandSteps[band(MissionType::Easy)]},
        {"easyLost", _bandLost[band(MissionType::Easy)]},
        {"normalSteps", _bandSteps[band(MissionType::Normal)]},
        {"normalLost", _bandLost[band(MissionType::Normal)]},
        {"hardSteps", _bandSteps[band(MissionType::Hard)]},
        {"hardLost", _bandLost[band(MissionType::Hard)]},
        {"errors", _errors},
    };
}

void RunSummary::TakeStatus(const std::string& status) {
    if (status == "StartGame") {
        StartMatch();
    } else if (status == "FinishStep" || status == "TimeOut") {
        EndStep();
    }
}

void RunSummary::TakeEvent(const std::string& event) {
    if (event == "PlayerHaveGood" || event == "PlayerHavePerfect") {
        ++(event == "PlayerHaveGood" ? _good : _perfect);
        ++_nearMissesThisMatch;
    } else if (event == "PlayerBumpSoccer") {
        _hit = Cause::Defender;
    } else if (event == "PlayerBumpWarter") {
        _hit = Cause::Water;
    } else if (event == "PlayerBumpReferee") {
        _hit = Cause::Card;
    } else if (event == "PlayerKickDone" || event == "PlayerSuperKickDone") {
        _kicked = true;
    } else if (event == "BallBumpGoalKeeper" && !_stepLost) {
        _keeperTouched = true;
    }
}

// The cause is fixed when the loss is counted: a touch of the goalkeeper after it saved nothing.
void RunSummary::TakeScore(int64_t enemy) {
    // Only a rise during an open step is a loss, and only the first one: from 1 to 2 marks the
    // step, while a further rise to 3 changes nothing but _enemy. A fall, as from 3 to 0, just
    // sets the new base to compare with.
    if (enemy > _enemy && _inStep && !_stepLost) {
        _stepLost = true;
        _lostCause = CauseOfTheLoss();
    }
    _enemy = enemy;
}

// Clears what the last step left, or its hit or kick could explain a loss in this one. _enemy is
// kept, since the next score record is compared with it.
void RunSummary::TakeMission(int64_t mission) {
    _inStep = true;
    _stepBand = BandSlot(_bandOf(static_cast<int32_t>(mission)));
    _stepLost = false;
    _lostCause = Cause::Other;
    _hit.reset();
    _kicked = false;
    _keeperTouched = false;
}

void RunSummary::TakeResult(int64_t score, const std::string& cup) {
    _score.Add(static_cast<double>(score));
    _matchGoals.Add(static_cast<double>(_goalsThisMatch));
    _matchNearMisses.Add(static_cast<double>(_nearMissesThisMatch));
    if (!_best || score > *_best) _best = score;
    const auto reached = static_cast<size_t>(_cupOf(static_cast<int32_t>(score)));
    if (reached < _cups.size()) ++_cups[reached];
    _bestCup = cup;
}

// A step left unfinished (the match abandoned from the pause screen) counts for nothing.
void RunSummary::StartMatch() {
    _inStep = false;
    _goalsThisMatch = 0;
    _nearMissesThisMatch = 0;
}

void RunSummary::EndStep() {
    // The flag makes a step count once: a FinishStep after a TimeOut finds no open step.
    if (!_inStep) return;
    _inStep = false;
    if (_stepBand) ++_bandSteps[static_cast<size_t>(*_stepBand)];
    if (!_stepLost) {
        ++_goals;
        ++_goalsThisMatch;
        return;
    }
    ++_lostBy[static_cast<size_t>(_lostCause)];
    if (_stepBand) ++_bandLost[static_cast<size_t>(*_stepBand)];
}

// The order decides when several signs are set: a hit wins over the rest, and a kick that the
// goalkeeper touched is Saved, not Missed.
RunSummary::Cause RunSummary::CauseOfTheLoss() const {
    if (_hit) return *_hit;
    if (_keeperTouched) return Cause::Saved;
    if (_kicked) return Cause::Missed;
    return Cause::Other;
}

// Every lost step is counted under its one cause.
int64_t RunSummary::Lost() const {
    int64_t lost = 0;
    for (const int64_t count : _lostBy) lost += count;
    return lost;
}

// The slots index _bandSteps and _bandLost, so each must stay below kBands.
std::optional<int> RunSummary::BandSlot(std::optional<MissionType> band) {
    if (!band) return std::nullopt;
    switch (*band) {
        case MissionType::Tutorial: return 0;
        case MissionType::Easy: return 1;
        case MissionType::Normal: return 2;
        case MissionType::Hard: return 3;
    }
    return std::nullopt;
}

}  // namespace KorvApp
