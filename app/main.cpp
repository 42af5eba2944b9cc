/*
 * Parses the arguments, then exits with the parser's status or with what the GameRunner returns.
 */
#include "CommandLine.h"
#include "GameRunner.h"

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const KorvApp::ParsedCommandLine parsed = KorvApp::ParseCommandLine(arguments, std::cout, std::cerr);
    if (parsed.exitStatus) return *parsed.exitStatus;
    std::error_code noLink;
    // On Linux this link names the running binary, while argv[0] may be a bare name.
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", noLink);
    if (noLink) executable = argv[0];
    return KorvApp::GameRunner(parsed.options, executable).Run();
}
