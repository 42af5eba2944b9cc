#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

namespace KorvTest {

// How a run of the built korv ended.
struct Finished {
    int status;          // exit status, -1 when it did not exit normally
    std::string output;  // everything it printed, stderr included
};

// Runs the built korv (KORV_BINARY) with these shell arguments and waits for it.
inline Finished RunKorv(const std::string& arguments) {
    const std::string command = std::string(KORV_BINARY) + " " + arguments + " 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string output;
    std::array<char, 512> buffer{};
    while (size_t read = fread(buffer.data(), 1, buffer.size(), pipe.get())) output.append(buffer.data(), read);
    const int raw = pclose(pipe.release());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, output};
}

}  // namespace KorvTest
