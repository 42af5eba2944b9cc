/*
 * Places a score in the cup table by one downward scan, CurrentRow, whose row position the score
 * getters then turn into a level, an icon or a bound. The scan gives -1 when no row's score is low
 * enough, so each getter has its own fallback for that case. Results are right only while the rows
 * ascend by score.
 */
#include "config/ConfigLevelCup.h"

#include "platform/core/Log.h"

namespace KorvProject {

LevelCup ConfigLevelCup::DetectLevelCup(int32_t score) const {
    // The first row is the FirstStart level whatever its own score.
    const int32_t current = CurrentRow(score);
    // Covers -1 as well as row 0, so a negative position never reaches the cast below.
    if (current < 1) return LevelCup::FirstStart;
    return records()[static_cast<std::size_t>(current)].levelCup;
}

std::string ConfigLevelCup::GetIconCup(int32_t score) const {
    const int32_t current = CurrentRow(score);
    return current < 0 ? std::string() : records()[static_cast<std::size_t>(current)].icon;
}

int32_t ConfigLevelCup::GetScoreCurCup(int32_t score) const {
    const int32_t current = CurrentRow(score);
    return current < 0 ? -10 : records()[static_cast<std::size_t>(current)].score;
}

int32_t ConfigLevelCup::GetScoreNexCup(int32_t score) const {
    const int32_t current = CurrentRow(score);
    return current < 0 ? 0 : records()[static_cast<std::size_t>(NextRow(current))].score;
}

std::string ConfigLevelCup::GetIconNextCup(int32_t score) const {
    const int32_t current = CurrentRow(score);
    return current < 0 ? std::string("TrophySteel") : records()[static_cast<std::size_t>(NextRow(current))].icon;
}

std::string ConfigLevelCup::GetCupName(int32_t idx) const {
    if (idx < 0 || idx >= count()) {
        KorvEngine::Log::Warning("Cup name {} asked of a cup table of {} rows", idx, count());
        return {};
    }
    return records()[static_cast<std::size_t>(idx)].nameCup;
}

void ConfigLevelCup::OnDataLoaded() {
    RebuildIndexField<int32_t>("iD");
    for (ConfigLevelCupRecord& record : EditRecords()) {
        // The range test keeps the cast to the named levels; a row with another iD keeps the
        // FirstStart default.
        if (record.iD >= 0 && record.iD <= 4) record.levelCup = static_cast<LevelCup>(record.iD);
    }
}

// Scans from the last row towards the first and stops at the first row the score reaches.
int32_t ConfigLevelCup::CurrentRow(int32_t score) const {
    // With row scores 0, 100 and 300, a score of 150 fails at row 2 and stops at row 1.
    for (int32_t row = count() - 1; row >= 0; --row) {
        if (records()[static_cast<std::size_t>(row)].score <= score) return row;
    }
    return -1;
}

int32_t ConfigLevelCup::NextRow(int32_t current) const {
    return current + 1 < count() ? current + 1 : current;
}

}  // namespace KorvProject
