#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace KorvTest {

// The mission table's header line.
inline constexpr std::string_view kMissionHeader =
    "iD\tmission\tmType\ttype\tpoolIndex\tspeed\tpX\tpY\tpZ\trangeAttack\trangeSlide\tspeedSlide\talphaZSlide\n";

// The shipped tutorial (mission 0: swipe left past the first defender, right past the second).
inline constexpr std::string_view kShippedTutorial =
    "1\t0\t-1\t0\t0\t2\t0\t0\t35\t8\t3\t5\t0\n"
    "2\t0\t-1\t0\t0\t2\t-2.25\t0\t65\t8\t3\t5\t0\n";

// Two Easy (1, 2), one Normal (101) and one Hard (201) mission, each with only a referee
// standing in an outermost lane: the middle lane is clear to the kick line. With two Easy
// missions a won step draws the other one next.
inline constexpr std::string_view kClearMiddleMissions =
    "101\t1\t0\t0\t1\t0\t6.75\t0\t50\t0\t0\t0\t0\n"
    "201\t2\t0\t0\t1\t0\t-6.75\t0\t50\t0\t0\t0\t0\n"
    "10101\t101\t1\t0\t1\t0\t6.75\t0\t50\t0\t0\t0\t0\n"
    "20101\t201\t2\t0\t1\t0\t6.75\t0\t50\t0\t0\t0\t0\n";

// A copy of the shipped data in a folder whose mission table holds only the given rows (after
// the header); the copy's folder.
inline std::filesystem::path CopyOfTheDataWithMissions(const std::filesystem::path& folder, std::string_view rows) {
    const std::filesystem::path data = folder / "data";
    std::filesystem::copy(KORV_SOURCE_DATA_DIR, data, std::filesystem::copy_options::recursive);
    std::ofstream(data / "Config" / "ConfigMission.txt", std::ios::trunc) << kMissionHeader << rows;
    return data;
}

}  // namespace KorvTest
