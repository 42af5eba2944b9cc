#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace KorvArt {

// The block letters the advertising boards are lettered in, read from the art table resource
// Art/Letters: each letter a grid of 5 × 7 cells, painted or clear.
class BlockLetters {
public:
    static constexpr int kColumns = 5;
    static constexpr int kRows = 7;

    // The letters of the resource; a missing resource gives none (with a warning).
    static BlockLetters Load(std::string_view resourcePath = "Art/Letters");
    // The letters of a table's text; a row whose letter is not one character or whose cells are
    // not 7 rows of 5 '#' or '.' is skipped with one error line.
    static BlockLetters Parse(std::string_view text, std::string_view where);
    // Whether the cell of a letter is painted (column from the left, row from the top); false for
    // a letter it does not have (a space, a gap) and for a cell outside the grid.
    bool Painted(char letter, int column, int row) const;
    // Whether it has this letter.
    bool Has(char letter) const { return _letters.count(letter) != 0; }

private:
    using Grid = std::array<std::array<bool, kColumns>, kRows>;
    static BlockLetters FromRows(const std::vector<std::vector<std::string>>& rows, std::string_view where);

    std::map<char, Grid> _letters;
};

}  // namespace KorvArt
