/*
 * Runs one appending load over the paths and turns a thrown failure into returned text, so callers
 * need no handler of their own.
 */
#include "config/ConfigLoader.h"

#include "platform/core/Log.h"

#include <exception>

namespace VellFramework {

std::optional<std::string> ConfigLoader::LoadPaths(IConfigDataTable& table, const std::vector<std::string>& paths) {
    try {
        table.BeginLoadAppend();
        for (const std::string& path : paths) table.LoadFromAssetPath(path);
        // Skipped when a path throws, so a partial load is never ended here.
        table.EndLoadAppend();
    } catch (const std::exception& error) {
        return std::string(error.what());
    } catch (...) {
        return std::string("unknown error");
    }
    return std::nullopt;
}

void ConfigLoader::LogFailure(const std::string& name, const std::string& error) {
    KorvEngine::Log::Error(std::string_view("Load Config " + name + " Error = " + error));
}

}  // namespace VellFramework
