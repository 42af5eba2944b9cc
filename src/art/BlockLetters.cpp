/*
 * Builds a grid of painted cells for each letter out of table rows and answers for single cells.
 * Load and Parse differ only in where the rows come from; both ask for at least two fields, which
 * lets FromRows read row[0] and row[1] unchecked.
 */
#include "art/BlockLetters.h"

#include "art/ArtTable.h"
#include "platform/core/Log.h"

#include <optional>
#include <sstream>

namespace KorvArt {
namespace {

using Grid = std::array<std::array<bool, BlockLetters::kColumns>, BlockLetters::kRows>;

std::optional<Grid> ReadGrid(const std::string& text) {
    Grid grid{};
    std::istringstream in(text);
    int row = 0;
    for (std::string cells; in >> cells; ++row) {
        // Tested before the cells are written, so an eighth word is refused rather than stored
        // past the grid's end.
        if (row >= BlockLetters::kRows || cells.size() != BlockLetters::kColumns) return std::nullopt;
        for (int column = 0; column < BlockLetters::kColumns; ++column) {
            const char cell = cells[static_cast<size_t>(column)];
            if (cell != '#' && cell != '.') return std::nullopt;
            grid[static_cast<size_t>(row)][static_cast<size_t>(column)] = cell == '#';
        }
    }
    if (row != BlockLetters::kRows) return std::nullopt;
    return grid;
}

}  // namespace

BlockLetters BlockLetters::Load(std::string_view resourcePath) { return FromRows(ArtTable::Load(resourcePath, 2), resourcePath); }

BlockLetters BlockLetters::Parse(std::string_view text, std::string_view where) {
    return FromRows(ArtTable::Parse(text, where, 2), where);
}

BlockLetters BlockLetters::FromRows(const std::vector<std::vector<std::string>>& rows, std::string_view where) {
    BlockLetters letters;
    for (const std::vector<std::string>& row : rows) {
        // The size counts bytes, so a character that takes several in UTF-8 is refused too.
        const std::optional<Grid> grid = row[0].size() == 1 ? ReadGrid(row[1]) : std::nullopt;
        if (!grid) {
            KorvEngine::Log::Error("{}: the letter '{}' is not one character over 7 rows of 5 '#' or '.'; it is skipped",
                                   where, row[0]);
            continue;
        }
        // A later row for the same letter replaces the earlier one.
        letters._letters[row[0][0]] = *grid;
    }
    return letters;
}

bool BlockLetters::Painted(char letter, int column, int row) const {
    const auto found = _letters.find(letter);
    // The range tests must come before the casts below, which would turn -1 into a huge index.
    if (found == _letters.end() || column < 0 || column >= kColumns || row < 0 || row >= kRows) return false;
    return found->second[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

}  // namespace KorvArt
