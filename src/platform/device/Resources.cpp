#include "platform/device/Resources.h"

#include "platform/core/Log.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace KorvEngine {
namespace {

const std::filesystem::path& SourceDataDir() {
    static const std::filesystem::path dir = KORV_SOURCE_DATA_DIR;
    return dir;
}

std::filesystem::path& DataDirStorage() {
    static std::filesystem::path dir = SourceDataDir();
    return dir;
}

bool IsDirectory(const std::filesystem::path& dir) {
    std::error_code error;
    return std::filesystem::is_directory(dir, error);
}

// Relative, not empty, no ".." component (and no NUL, which no file name can hold).
bool StaysInsideDataDir(std::string_view resourcePath) {
    if (resourcePath.empty() || resourcePath.find('\0') != std::string_view::npos) return false;
    const std::filesystem::path path(resourcePath);
    if (path.has_root_path()) return false;
    for (const std::filesystem::path& part : path) {
        if (part == "..") return false;
    }
    return true;
}

bool AcceptResourcePath(std::string_view resourcePath) {
    if (StaysInsideDataDir(resourcePath)) return true;
    Log::Warning("Resource path '{}' refused: it must be a relative path inside the data directory",
                 resourcePath);
    return false;
}

}  // namespace

void Resources::SetDataDir(std::filesystem::path dir) { DataDirStorage() = std::move(dir); }

const std::filesystem::path& Resources::DataDir() { return DataDirStorage(); }

std::optional<std::string> Resources::LoadText(std::string_view resourcePath) {
    const std::filesystem::path file = Resolve(resourcePath, ".txt");
    if (file.empty()) return std::nullopt;
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        Log::Warning("Resource '{}' not found: no file {}", resourcePath, file.string());
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text;
    if (in.is_open()) text.assign(std::istreambuf_iterator<char>(in), {});
    if (!in.is_open() || in.bad()) {
        Log::Warning("Resource '{}' could not be read from {}", resourcePath, file.string());
        return std::nullopt;
    }
    return text;
}

std::filesystem::path Resources::Resolve(std::string_view resourcePath,
                                         std::string_view extension) {
    if (!AcceptResourcePath(resourcePath)) return {};
    std::string fileName(resourcePath);
    if (!extension.empty() && extension.front() != '.') fileName += '.';
    fileName += extension;
    return DataDir() / std::filesystem::path(fileName);
}

std::filesystem::path Resources::SoundPath(std::string_view soundPath) { return Resolve(soundPath, ".wav"); }

std::filesystem::path Resources::FindDataDir(const std::filesystem::path& executable) {
    std::error_code error;
    std::filesystem::path exeDir = std::filesystem::absolute(executable, error).parent_path();
    if (error) exeDir = executable.parent_path();
    const std::filesystem::path candidates[] = {exeDir / "assets", exeDir / ".." / "share" / "korv"};
    for (const std::filesystem::path& candidate : candidates) {
        if (IsDirectory(candidate)) return candidate.lexically_normal();
    }
    return SourceDataDir();
}

}  // namespace KorvEngine
