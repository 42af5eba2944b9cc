#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace KorvTest {

// Sets one environment variable while it lives (for the korv runs a test starts) and puts back
// what was there before, or unsets it.
class ScopedEnvironment {
public:
    ScopedEnvironment(std::string name, const std::string& value) : _name(std::move(name)) {
        if (const char* old = std::getenv(_name.c_str())) _previous = old;
        setenv(_name.c_str(), value.c_str(), 1);
    }
    ~ScopedEnvironment() {
        if (_previous) setenv(_name.c_str(), _previous->c_str(), 1);
        else unsetenv(_name.c_str());
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string _name;
    std::optional<std::string> _previous;
};

// Gives the korv runs started while it lives this services file: written as
// <configHome>/korv/services.json, with XDG_CONFIG_HOME pointing at configHome.
class ScopedServicesFile {
public:
    ScopedServicesFile(const std::filesystem::path& configHome, const std::string& json)
        : _home("XDG_CONFIG_HOME", configHome.string()) {
        std::filesystem::create_directories(configHome / "korv");
        std::ofstream(configHome / "korv" / "services.json", std::ios::trunc) << json;
    }

private:
    ScopedEnvironment _home;
};

}  // namespace KorvTest
