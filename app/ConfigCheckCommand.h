#pragma once

#include "check/ConfigCheck.h"

#include <filesystem>
#include <iosfwd>

namespace KorvApp {

// `korv --check-config`: checks the game data of a data folder and prints a short report, one
// line per data file and one per broken rule ("Config/ConfigMission.txt:57: lane on the pitch:
// …").
class ConfigCheckCommand {
public:
    explicit ConfigCheckCommand(std::filesystem::path dataDir);

    // Checks the data and writes the report to out; the exit status: 0 when every rule holds,
    // 1 otherwise.
    int Run(std::ostream& out) const;

    // Writes a finished check's report.
    static void Print(const KorvProject::ConfigCheck::Report& report, const std::filesystem::path& dataDir,
                      std::ostream& out);

    // Exit status when a rule is broken.
    static constexpr int kProblemsStatus = 1;

private:
    static void PrintFile(const KorvProject::ConfigCheck::FileSummary& file, std::ostream& out);
    static void PrintProblem(const KorvProject::ConfigCheck::Problem& problem, std::ostream& out);

    std::filesystem::path _dataDir;
};

}  // namespace KorvApp
