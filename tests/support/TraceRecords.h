#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace KorvTest {

// The records of a trace file, one JSON object a line.
using Records = std::vector<nlohmann::json>;

// Reads a trace file written by `korv --trace`.
inline Records TraceOf(const std::filesystem::path& file) {
    Records records;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) records.push_back(nlohmann::json::parse(line));
    return records;
}

// The index of the first record at or after `from` of this kind (and value, when given).
inline std::optional<size_t> Find(const Records& records, size_t from, const std::string& kind,
                                  const std::string& value = "") {
    for (size_t i = from; i < records.size(); ++i) {
        if (records[i]["kind"] != kind) continue;
        if (!value.empty() && records[i]["value"] != value) continue;
        return i;
    }
    return std::nullopt;
}

}  // namespace KorvTest
