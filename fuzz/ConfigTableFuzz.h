#pragma once

#include "FuzzSupport.h"

#include <stdexcept>
#include <string_view>
#include <vector>

namespace KorvFuzz {

// The texts a fuzz input stands for: split at form feeds, so one input can also be several
// texts read as one appending load.
inline std::vector<std::string_view> SplitTexts(std::string_view input) {
    std::vector<std::string_view> texts;
    size_t start = 0;
    while (true) {
        const size_t feed = input.find('\f', start);
        texts.push_back(input.substr(start, feed == std::string_view::npos ? std::string_view::npos : feed - start));
        if (feed == std::string_view::npos) return texts;
        start = feed + 1;
    }
}

// Loads the input into a table as the game does: one text as a plain load, several as one
// appending load. Answers whether the table loaded; refused text is the documented
// std::invalid_argument / std::logic_error, anything else escapes to the fuzzer.
template <typename TTable>
bool LoadTable(TTable& table, std::string_view input) {
    const std::vector<std::string_view> texts = SplitTexts(input);
    try {
        if (texts.size() == 1) {
            table.LoadFromString(texts.front());
        } else {
            table.BeginLoadAppend();
            for (std::string_view text : texts) table.LoadFromString(text);
            table.EndLoadAppend();
        }
    } catch (const std::logic_error&) {
        return false;
    }
    return table.isLoaded();
}

}  // namespace KorvFuzz
