#pragma once

#include "check/ConfigCheck.h"

#include <functional>
#include <string_view>
#include <vector>

namespace KorvProject {

// Reads the drawing tables of the match's look (Art/World, Art/Letters, Art/Crowd, Art/Kits,
// Art/Looks, Art/Body, Art/Cups, Art/Flags) with the game's own readers and turns every line they would
// skip or refuse into a broken rule of its file, so a designer sees at the check what the game
// would only write to its log while drawing.
class ArtTableCheck {
public:
    // The broken rules and one summary per drawing table of the data folder in use.
    struct Findings {
        std::vector<ConfigCheck::FileSummary> files;
        std::vector<ConfigCheck::Problem> problems;
    };

    // Reads every drawing table (from the data folder the resources are set to).
    static Findings Run();

private:
    // One reader of the game and the tables it reads.
    struct Reader {
        std::vector<std::string_view> resourcePaths;
        std::function<void()> read;
    };

    static std::vector<Reader> Readers();
    static void Check(const Reader& reader, Findings& findings);
    static ConfigCheck::FileSummary Summarise(std::string_view resourcePath);
    static std::string_view TableNamed(const std::vector<std::string_view>& resourcePaths, std::string_view line);
};

}  // namespace KorvProject
