#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace KorvBench {

// A copy of the shipped data in a throw-away folder whose mission table holds only some rows:
// those of one shipped mission, or rows the benchmark writes. Removed with the object.
class MissionDataCopy {
public:
    // The rows of one mission of the shipped table, as the shipped file writes them.
    static MissionDataCopy OfMission(int32_t mission);
    // These rows (tab-separated lines in the table's columns) after the shipped header.
    static MissionDataCopy OfRows(const std::string& rows);

    ~MissionDataCopy();
    MissionDataCopy(MissionDataCopy&& other) noexcept;
    MissionDataCopy(const MissionDataCopy&) = delete;
    MissionDataCopy& operator=(const MissionDataCopy&) = delete;
    MissionDataCopy& operator=(MissionDataCopy&&) = delete;

    // The data folder to run the game on.
    std::filesystem::path dir() const { return _folder / "data"; }
    // Whether the copy was made.
    bool ready() const { return !_folder.empty(); }

private:
    MissionDataCopy();
    void WriteMissions(const std::string& rows) const;

    std::filesystem::path _folder;
};

}  // namespace KorvBench
