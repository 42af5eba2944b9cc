// korv_soundgen: writes every sound clip the game's effect table names, synthesised from
// scratch (nothing sampled), as 16-bit mono WAVs into <data dir>/Sounds. The same program
// writes the same bytes on every run.
//
//   korv_soundgen [--data DIR]     DIR defaults to the source tree's assets/

#include "Recipes.h"
#include "WavWriter.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace KorvSoundGen;

namespace {

constexpr std::string_view kSoundFolder = "Sounds/";

// The clip names of the effect table's sound rows ("Sounds/Whistle" gives "Whistle"), in order.
bool ReadSoundNames(const fs::path& table, std::vector<std::string>& names) {
    std::ifstream in(table);
    if (!in) {
        std::fprintf(stderr, "korv_soundgen: cannot read %s\n", table.string().c_str());
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> fields;
        std::istringstream cells(line);
        for (std::string cell; std::getline(cells, cell, '\t');) fields.push_back(cell);
        if (fields.size() < 3 || fields[1] != "sound") continue;
        const std::string& path = fields[2];
        if (path.rfind(kSoundFolder, 0) != 0) {
            std::fprintf(stderr, "korv_soundgen: sound path '%s' is not under %s\n", path.c_str(), kSoundFolder.data());
            return false;
        }
        names.push_back(path.substr(kSoundFolder.size()));
    }
    return true;
}

// Synthesises one clip and writes it; prints its size. False when there is no recipe or no file.
bool WriteClip(const std::string& name, const fs::path& folder, long& totalBytes) {
    const Recipe* recipe = FindRecipe(name);
    if (recipe == nullptr) {
        std::fprintf(stderr, "korv_soundgen: no recipe for the sound '%s'\n", name.c_str());
        return false;
    }
    Sound sound = recipe->make();
    Normalize(sound, recipe->peak);
    if (!recipe->loops) FadeEdges(sound, 0.003);
    const fs::path file = folder / (name + ".wav");
    std::string problem;
    if (!WavWriter::WriteMono16(file, sound, kSampleRate, problem)) {
        std::fprintf(stderr, "korv_soundgen: %s\n", problem.c_str());
        return false;
    }
    const long bytes = static_cast<long>(fs::file_size(file));
    totalBytes += bytes;
    std::printf("%-18s %6.2f s %8ld bytes%s\n", name.c_str(), static_cast<double>(sound.size()) / kSampleRate, bytes,
                recipe->loops ? "  (loop)" : "");
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Writes the game's sound clips, synthesised from scratch, into <data dir>/Sounds"};
    std::string dataDir = KORV_SOURCE_DATA_DIR;
    app.add_option("--data", dataDir, "the data directory holding Config/ConfigEff.txt");
    CLI11_PARSE(app, argc, argv);

    std::vector<std::string> names;
    if (!ReadSoundNames(fs::path(dataDir) / "Config" / "ConfigEff.txt", names)) return 1;
    const fs::path folder = fs::path(dataDir) / "Sounds";
    std::error_code error;
    fs::create_directories(folder, error);

    long totalBytes = 0;
    bool allWritten = true;
    for (const std::string& name : names) allWritten = WriteClip(name, folder, totalBytes) && allWritten;
    std::printf("%zu clips, %ld bytes in %s\n", names.size(), totalBytes, folder.string().c_str());
    return allWritten ? 0 : 1;
}
