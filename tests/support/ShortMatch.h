#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace KorvTest {

// Gives the matches of a copy of the game's data this running time (the scene value timePlay),
// so a run reaches the end of a match within a few seconds of running.
inline void SetTimePlay(const std::filesystem::path& data, int seconds) {
    const auto scene = data / "Scene" / "Game.json";
    std::stringstream text;
    text << std::ifstream(scene).rdbuf();
    std::string json = text.str();
    const std::string key = "\"timePlay\": ";
    const size_t at = json.find(key);
    if (at == std::string::npos) throw std::runtime_error("no timePlay in " + scene.string());
    const size_t end = json.find(',', at);
    json.replace(at, end - at, key + std::to_string(seconds));
    std::ofstream(scene, std::ios::trunc) << json;
}

}  // namespace KorvTest
