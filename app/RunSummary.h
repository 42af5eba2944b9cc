#pragma once

#include "core/KorvEnums.h"
#include "platform/core/Trace.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace KorvApp {

// What a run of matches came to, worked out from the trace records the game writes (status,
// event, score, mission, result, error): the matches, goals and near misses, every lost step
// with its cause, the scores and cups, and per difficulty band the steps played and lost. Its
// fields make the `summary` record that ends the trace of an autoplay or --until-result run.
//
// A step runs from its `mission` record to the status FinishStep (or TimeOut, when the clock ran
// out during it); it is lost when the HUD's count of failed steps (the `enemy` of a `score`
// record) goes up, else it is a goal. The cause of a loss is what the step showed before it:
// the footballer run into by a defender, skidding on water or stopped by the referee (a hit
// that a shield takes raises none of these and loses nothing); otherwise, after the kick, a
// save when the goalkeeper touched the ball before the step was lost, else a missed shot.
class RunSummary {
public:
    // The difficulty band of a mission number, or nothing for a mission the table does not have.
    using BandOf = std::function<std::optional<KorvProject::MissionType>(int32_t mission)>;
    // The cup a match score reaches.
    using CupOf = std::function<KorvProject::LevelCup(int32_t score)>;

    RunSummary(BandOf bandOf, CupOf cupOf);
    // A summary whose bands and cups are read from the game's mission and cup tables.
    static RunSummary ForTheGameTables();

    // Takes the next record of the game's trace.
    void Take(const KorvEngine::TraceRecord& record);
    // The summary as flat trace fields, in a fixed order (the report lists their meanings).
    std::vector<KorvEngine::TraceField> Fields() const;

    // The kind of the trace record the fields are written as.
    static constexpr const char* kKind = "summary";

private:
    enum class Cause { Defender, Water, Card, Missed, Saved, Other, Count };
    static constexpr int kBands = 4;  // Tutorial, Easy, Normal, Hard

    // Mean and spread (population standard deviation) of one figure over the matches, kept as
    // running sums so a run of any length holds the same few numbers.
    class Spread {
    public:
        void Add(double value);
        int64_t Count() const { return _count; }
        double Mean() const { return _count == 0 ? 0.0 : _mean; }
        double Deviation() const;

    private:
        int64_t _count = 0;
        double _mean = 0.0;
        double _squares = 0.0;  // sum of squared differences from the mean
    };

    void TakeStatus(const std::string& status);
    void TakeEvent(const std::string& event);
    void TakeScore(int64_t enemy);
    void TakeMission(int64_t mission);
    void TakeResult(int64_t score, const std::string& cup);
    void StartMatch();
    void EndStep();
    Cause CauseOfTheLoss() const;
    int64_t Lost() const;
    static std::optional<int> BandSlot(std::optional<KorvProject::MissionType> band);

    BandOf _bandOf;
    CupOf _cupOf;

    // The run so far.
    int64_t _goals = 0;
    int64_t _good = 0;
    int64_t _perfect = 0;
    std::array<int64_t, static_cast<size_t>(Cause::Count)> _lostBy{};
    std::array<int64_t, kBands> _bandSteps{};
    std::array<int64_t, kBands> _bandLost{};
    std::array<int64_t, static_cast<size_t>(KorvProject::LevelCup::Count)> _cups{};
    Spread _score;
    Spread _matchGoals;
    Spread _matchNearMisses;
    std::optional<int64_t> _best;
    std::string _bestCup;  // the cup of the last result record (the best score's cup)
    int64_t _errors = 0;

    // The match in play.
    int64_t _goalsThisMatch = 0;
    int64_t _nearMissesThisMatch = 0;
    int64_t _enemy = 0;  // the HUD's failed steps last seen

    // The step in play.
    bool _inStep = false;
    std::optional<int> _stepBand;  // slot of the step's band
    bool _stepLost = false;
    Cause _lostCause = Cause::Other;
    std::optional<Cause> _hit;  // the hazard that stopped the footballer
    bool _kicked = false;
    bool _keeperTouched = false;
};

}  // namespace KorvApp
