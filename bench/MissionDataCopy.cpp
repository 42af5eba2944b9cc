/*
 * Copies the whole data folder into a fresh temporary one, then overwrites the copy's mission
 * table with the shipped header and the chosen rows. OfMission filters the shipped table and
 * passes its rows to OfRows, which writes them only if the folder was made. An empty folder path
 * means there is nothing to write or remove.
 */
#include "MissionDataCopy.h"

#include "platform/device/Resources.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

namespace KorvBench {

namespace {

std::filesystem::path ShippedMissions() { return KorvEngine::Resources::DataDir() / "Config" / "ConfigMission.txt"; }

// The shipped table's first line: its column names.
std::string ShippedHeader() {
    std::ifstream in(ShippedMissions());
    std::string header;
    std::getline(in, header);
    return header + '\n';
}

// Whether a line of the table is a row of this mission (its second column).
bool IsRowOf(const std::string& line, const std::string& number) {
    if (line.starts_with("//")) return false;
    const size_t tab = line.find('\t');
    // For "7\t206\tx" the tabs are at 1 and 5, so 5 - 1 - 1 = 3 characters give "206"; without a
    // second tab the count is huge and substr stops at the line's end.
    return tab != std::string::npos && line.substr(tab + 1, line.find('\t', tab + 1) - tab - 1) == number;
}

}  // namespace

MissionDataCopy::MissionDataCopy() {
    std::string pattern = (std::filesystem::temp_directory_path() / "korv-bench-data-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern then holds the real path.
    if (mkdtemp(pattern.data()) == nullptr) return;
    _folder = pattern;
    std::filesystem::copy(KorvEngine::Resources::DataDir(), dir(), std::filesystem::copy_options::recursive);
}

MissionDataCopy MissionDataCopy::OfMission(int32_t mission) {
    std::ifstream in(ShippedMissions());
    std::string rows;
    std::string line;
    std::getline(in, line);  // the header
    const std::string number = std::to_string(mission);
    while (std::getline(in, line)) {
        if (IsRowOf(line, number)) rows += line + '\n';
    }
    return OfRows(rows);
}

MissionDataCopy MissionDataCopy::OfRows(const std::string& rows) {
    MissionDataCopy copy;
    if (copy.ready()) copy.WriteMissions(rows);
    return copy;
}

MissionDataCopy::~MissionDataCopy() {
    std::error_code ignored;
    if (!_folder.empty()) std::filesystem::remove_all(_folder, ignored);
}

// Emptying the source keeps its destructor from deleting the folder this object now owns.
MissionDataCopy::MissionDataCopy(MissionDataCopy&& other) noexcept : _folder(std::exchange(other._folder, {})) {}

void MissionDataCopy::WriteMissions(const std::string& rows) const {
    const std::string header = ShippedHeader();
    std::ofstream(dir() / "Config" / "ConfigMission.txt", std::ios::trunc) << header << rows;
}

}  // namespace KorvBench
