#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace KorvEngine {

// The game's data files, named by resource path: "Config/ConfigMission" is
// <data dir>/Config/ConfigMission.txt, sound "Sounds/Kick" is <data dir>/Sounds/Kick.wav.
// A resource path is relative, '/'-separated and stays inside the data directory: an empty or
// absolute path, or one with a ".." component, is refused with a warning.
class Resources {
public:
    // Makes the game read its data from this directory from now on.
    static void SetDataDir(std::filesystem::path dir);
    // The directory data is read from (the source tree's assets/ until SetDataDir is called).
    static const std::filesystem::path& DataDir();
    // The whole text of <data dir>/<resourcePath>.txt, byte for byte (line ends kept); nullopt and
    // one warning naming the path when it is refused, missing or unreadable.
    static std::optional<std::string> LoadText(std::string_view resourcePath);
    // The whole content of any file, byte for byte; nullopt with `problem` saying why ("it is a
    // folder", or the system's reason: "No such file or directory", "Input/output error", …) when
    // it cannot be read. Never throws.
    static std::optional<std::string> ReadFile(const std::filesystem::path& file, std::string& problem);
    // <data dir>/<resourcePath><extension> (extension with or without its dot, or empty); an empty
    // path and a warning for a refused resource path.
    static std::filesystem::path Resolve(std::string_view resourcePath, std::string_view extension);
    // The file of a sound clip named by its resource path as the sound table holds it
    // ("Sounds/Kick" → <data dir>/Sounds/Kick.wav); empty (and a warning) if refused.
    static std::filesystem::path SoundPath(std::string_view soundPath);
    // Where an installed or built game keeps its data: the first existing directory of
    // <exe dir>/assets, <exe dir>/../share/korv and the source tree's assets/ (the last also
    // when none exists).
    static std::filesystem::path FindDataDir(const std::filesystem::path& executable);
};

}  // namespace KorvEngine
