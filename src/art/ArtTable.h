#pragma once

#include "platform/core/Color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace KorvArt {

// A small tab-separated table of drawing data shipped as a resource (the flags, the cups): a
// header line, "//" comment lines, then one row of fields a line.
class ArtTable {
public:
    // The rows of the resource's table, each with at least minFields fields; a row with fewer is
    // skipped with one error line, a missing resource gives no rows (with a warning).
    static std::vector<std::vector<std::string>> Load(std::string_view resourcePath, size_t minFields);
    // The rows of a table text (what Load reads), for the same rules on text at hand.
    static std::vector<std::vector<std::string>> Parse(std::string_view text, std::string_view where,
                                                       size_t minFields);
    // A colour written as six hex digits (RRGGBB), opaque; nothing for any other text.
    static std::optional<KorvEngine::Color> HexColor(std::string_view text);
    // The colours of a space-separated list of hex colours; nothing when any of them is bad.
    static std::optional<std::vector<KorvEngine::Color>> HexColors(std::string_view text);
};

}  // namespace KorvArt
