/*
 * Maps resource paths to files under one data directory shared by the whole process, and reads
 * files whole. LoadText and SoundPath both go through Resolve, which refuses a bad path by
 * returning an empty one, so callers test for that before using the result. ReadFile takes any
 * file path unchecked and logs nothing: it hands its reason back, and LoadText turns it into the
 * warning.
 */
#include "platform/device/Resources.h"

#include "platform/core/Log.h"
#include "platform/core/QuotedText.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

namespace KorvEngine {
namespace {

const std::filesystem::path& SourceDataDir() {
    static const std::filesystem::path dir = KORV_SOURCE_DATA_DIR;
    return dir;
}

std::filesystem::path& DataDirStorage() {
    // This is a copy, so SetDataDir changes it without touching the source directory that
    // FindDataDir falls back to.
    static std::filesystem::path dir = SourceDataDir();
    return dir;
}

bool IsDirectory(const std::filesystem::path& dir) {
    std::error_code error;
    // With the error_code overload a path that cannot be examined counts as no directory instead
    // of throwing.
    return std::filesystem::is_directory(dir, error);
}

// Relative, not empty, no ".." component (and no NUL, which no file name can hold).
bool StaysInsideDataDir(std::string_view resourcePath) {
    if (resourcePath.empty() || resourcePath.find('\0') != std::string_view::npos) return false;
    const std::filesystem::path path(resourcePath);
    if (path.has_root_path()) return false;
    // Whole components are compared, so "a/../b" is refused while "a..b/c" passes.
    for (const std::filesystem::path& part : path) {
        if (part == "..") return false;
    }
    return true;
}

bool AcceptResourcePath(std::string_view resourcePath) {
    if (StaysInsideDataDir(resourcePath)) return true;
    Log::Warning("Resource path '{}' refused: it must be a relative path inside the data directory",
                 QuotedText(resourcePath));
    return false;
}

}  // namespace

void Resources::SetDataDir(std::filesystem::path dir) { DataDirStorage() = std::move(dir); }

const std::filesystem::path& Resources::DataDir() { return DataDirStorage(); }

std::optional<std::string> Resources::LoadText(std::string_view resourcePath) {
    const std::filesystem::path file = Resolve(resourcePath, ".txt");
    if (file.empty()) return std::nullopt;
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        Log::Warning("Resource '{}' not found: no file {}", QuotedText(resourcePath),
                     QuotedText(file.string(), kQuotedPathLength));
        return std::nullopt;
    }
    std::string problem;
    std::optional<std::string> text = ReadFile(file, problem);
    if (!text) {
        Log::Warning("Resource '{}' cannot be read from {}: {}", QuotedText(resourcePath),
                     QuotedText(file.string(), kQuotedPathLength), problem);
    }
    return text;
}

std::optional<std::string> Resources::ReadFile(const std::filesystem::path& file, std::string& problem) {
    std::error_code error;
    // A folder is ruled out first because fopen can succeed on one and fail only at the first
    // read. A missing file passes this test, and fopen then supplies the reason.
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (std::filesystem::is_directory(status)) {
        problem = "it is a folder";
        return std::nullopt;
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), std::fclose);
    if (!in) {
        problem = std::strerror(errno);
        return std::nullopt;
    }
    std::string text;
    std::array<char, 65536> buffer;
    while (const size_t read = std::fread(buffer.data(), 1, buffer.size(), in.get())) text.append(buffer.data(), read);
    // A read count of zero ends the loop both at the end of the file and on an error; only ferror
    // tells them apart, and text read before an error is dropped.
    if (std::ferror(in.get())) {
        problem = std::strerror(errno);
        return std::nullopt;
    }
    return text;
}

std::filesystem::path Resources::Resolve(std::string_view resourcePath,
                                         std::string_view extension) {
    if (!AcceptResourcePath(resourcePath)) return {};
    std::string fileName(resourcePath);
    // The extension is appended, not substituted: "Config/v1.2" with "txt" or ".txt" gives
    // "Config/v1.2.txt".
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
        // Normalising removes the "..": for a game in /opt/bin the second candidate becomes
        // /opt/share/korv.
        if (IsDirectory(candidate)) return candidate.lexically_normal();
    }
    return SourceDataDir();
}

}  // namespace KorvEngine
