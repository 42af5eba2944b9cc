/*
 * Runs the game data check for one folder, prints its report and turns the outcome into an exit
 * status. Run silences the log's console during the check, then hands the finished report to
 * Print, which writes the folder, the files, the problems and a closing line in that order.
 */
#include "ConfigCheckCommand.h"

#include "platform/core/Log.h"

#include <spdlog/fmt/fmt.h>

#include <ostream>
#include <utility>

namespace KorvApp {

ConfigCheckCommand::ConfigCheckCommand(std::filesystem::path dataDir) : _dataDir(std::move(dataDir)) {}

int ConfigCheckCommand::Run(std::ostream& out) const {
    // Every load error the log would show is in the report, with its file and line.
    KorvEngine::Log::SetConsoleEnabled(false);
    const KorvProject::ConfigCheck::Report report = KorvProject::ConfigCheck(_dataDir).Run();
    KorvEngine::Log::SetConsoleEnabled(true);
    Print(report, _dataDir, out);
    return report.ok() ? 0 : kProblemsStatus;
}

// Needs only a finished report and no command object, so a report made elsewhere can be printed
// the same way.
void ConfigCheckCommand::Print(const KorvProject::ConfigCheck::Report& report, const std::filesystem::path& dataDir,
                               std::ostream& out) {
    out << "Game data in " << dataDir.string() << "\n";
    for (const KorvProject::ConfigCheck::FileSummary& file : report.files) PrintFile(file, out);
    for (const KorvProject::ConfigCheck::Problem& problem : report.problems) PrintProblem(problem, out);
    if (report.ok()) {
        out << "All rules hold.\n";
    } else {
        out << report.problems.size() << (report.problems.size() == 1 ? " problem.\n" : " problems.\n");
    }
}

// "  ConfigMission       212 rows  missions: tutorial 1, …"
void ConfigCheckCommand::PrintFile(const KorvProject::ConfigCheck::FileSummary& file, std::ostream& out) {
    // A file that did not load gets a blank column instead of a row count, so it cannot be
    // mistaken for an empty table.
    const std::string rows = file.loaded ? fmt::format("{:>4} {}", file.rows, file.unit) : "";
    // With 212 rows the middle text is " 212 rows", 9 characters padded to 11, so the detail
    // starts after 2 + 19 + 11 = 32 characters. A longer name is not cut but pushes the rest to
    // the right. The padding left at the end when there is no detail is trimmed below.
    std::string line = fmt::format("  {:<19}{:<11}{}", file.name, rows, file.detail);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out << line << "\n";
}

// "Config/ConfigMission.txt:57: lane on the pitch: pX 3 is not …"; no line for a whole file.
void ConfigCheckCommand::PrintProblem(const KorvProject::ConfigCheck::Problem& problem, std::ostream& out) {
    out << problem.file;
    if (problem.line > 0) out << ":" << problem.line;
    out << ": " << problem.rule << ": " << problem.text << "\n";
}

}  // namespace KorvApp
