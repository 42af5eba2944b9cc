#pragma once

#include "platform/device/Resources.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>

namespace KorvTest {

// A temporary data directory that the game's resources are read from while it lives; the
// previous data directory comes back afterwards.
class ConfigDataDir {
public:
    ConfigDataDir() : _previous(KorvEngine::Resources::DataDir()) { KorvEngine::Resources::SetDataDir(_dir.path()); }
    ~ConfigDataDir() { KorvEngine::Resources::SetDataDir(_previous); }
    ConfigDataDir(const ConfigDataDir&) = delete;
    ConfigDataDir& operator=(const ConfigDataDir&) = delete;

    // Writes the text resource at a resource path ("Config/ConfigTeam" -> Config/ConfigTeam.txt).
    void Write(std::string_view resourcePath, std::string_view text) const {
        const std::filesystem::path file = _dir / (std::string(resourcePath) + ".txt");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }

private:
    TempDir _dir{"korv-config"};
    std::filesystem::path _previous;
};

// The text of the TException that an action throws, or "(nothing thrown)".
template <typename TException, typename TAction>
std::string ThrownText(TAction&& action) {
    try {
        std::forward<TAction>(action)();
    } catch (const TException& error) {
        return error.what();
    }
    return "(nothing thrown)";
}

}  // namespace KorvTest
