#pragma once

#include "config/ConfigLevelCupRecord.h"
#include "config/VellConfigDataTable.h"
#include "core/KorvEnums.h"

#include <cstdint>
#include <string>

namespace KorvProject {

// The cup levels: which cup a match score reaches, its icon and name, and the score of the
// next cup. The rows are in ascending order of score; the first is the FirstStart level.
class ConfigLevelCup : public VellFramework::VellConfigDataTable<ConfigLevelCupRecord> {
public:
    // The cup level a score reaches; FirstStart below the second row's score.
    LevelCup DetectLevelCup(int32_t score) const;
    // The icon of the cup a score reaches; "" when the score is below every row.
    std::string GetIconCup(int32_t score) const;
    // The lowest score of the cup a score reaches; -10 when the score is below every row.
    int32_t GetScoreCurCup(int32_t score) const;
    // The lowest score of the next cup (the top cup's own at the top); 0 below every row.
    int32_t GetScoreNexCup(int32_t score) const;
    // The icon of the next cup (the top cup's own at the top); "TrophySteel" below every row.
    std::string GetIconNextCup(int32_t score) const;
    // The display name of the cup at a row position; "" (and a warning) outside the table.
    std::string GetCupName(int32_t idx) const;

protected:
    void OnDataLoaded() override;

private:
    // Position of the last row whose score is at most the given one, or -1.
    int32_t CurrentRow(int32_t score) const;
    // The row after the current one, or the current one when it is the last.
    int32_t NextRow(int32_t current) const;
};

}  // namespace KorvProject
