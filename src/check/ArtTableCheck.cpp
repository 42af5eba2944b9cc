#include "check/ArtTableCheck.h"

#include "art/BlockLetters.h"
#include "art/CharacterStyle.h"
#include "art/CrowdTexture.h"
#include "art/FlagPainter.h"
#include "art/UiSprites.h"
#include "art/WorldLook.h"
#include "platform/core/Log.h"
#include "platform/device/Resources.h"
#include "platform/scene/Scene.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <sstream>
#include <string>

namespace KorvProject {
namespace {

// The number after "line " in a reader's error line; 0 when it names none.
int32_t LineNamedIn(std::string_view text) {
    const size_t at = text.find(" line ");
    if (at == std::string_view::npos) return 0;
    const std::string_view digits = text.substr(at + 6);
    int32_t line = 0;
    const auto [end, failure] = std::from_chars(digits.data(), digits.data() + digits.size(), line);
    return failure == std::errc() ? line : 0;
}

// Rows of a table: its lines that are neither empty nor comments, the header left out.
int32_t RowCount(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    int32_t rows = -1;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.rfind("//", 0) == 0) continue;
        ++rows;
    }
    return std::max(rows, 0);
}

}  // namespace

ArtTableCheck::Findings ArtTableCheck::Run() {
    Findings findings;
    for (const Reader& reader : Readers()) Check(reader, findings);
    return findings;
}

std::vector<ArtTableCheck::Reader> ArtTableCheck::Readers() {
    return {
        {{"Art/World"}, [] { (void)KorvArt::WorldLook::Load(); }},
        {{"Art/Letters"}, [] { (void)KorvArt::BlockLetters::Load(); }},
        {{"Art/Crowd"}, [] { (void)KorvArt::CrowdTexture::LoadLook(); }},
        {{"Art/Kits", "Art/Looks", "Art/Body"}, [] { (void)KorvArt::CharacterStyle::Load(); }},
        {{"Art/Cups"}, [] { (void)KorvArt::UiSprites::CupIconNames(); }},
        // The flags are painted into a scene's sprites, as the game does at start.
        {{"Art/Flags"}, [] {
             KorvEngine::Scene scratch;
             (void)KorvArt::FlagPainter::RegisterAll(scratch);
         }},
    };
}

void ArtTableCheck::Check(const Reader& reader, Findings& findings) {
    std::vector<std::string_view> present;
    for (std::string_view path : reader.resourcePaths) {
        findings.files.push_back(Summarise(path));
        if (findings.files.back().loaded) present.push_back(path);
    }
    KorvEngine::LogCapture log;
    reader.read();
    // A table that is not there is drawn with the built-in look: its summary says so, and the
    // reader's note about it is no broken rule.
    for (const KorvEngine::LogLine& line : log.Lines()) {
        if (line.level == KorvEngine::LogLevel::Info) continue;
        const std::string_view table = TableNamed(reader.resourcePaths, line.text);
        if (std::find(present.begin(), present.end(), table) == present.end()) continue;
        findings.problems.push_back({std::string(table) + ".txt", LineNamedIn(line.text), "art", line.text});
    }
}

ConfigCheck::FileSummary ArtTableCheck::Summarise(std::string_view resourcePath) {
    const std::string file = std::string(resourcePath) + ".txt";
    ConfigCheck::FileSummary summary{file.substr(file.find('/') + 1), file, false, false, 0, "rows", {}};
    const std::filesystem::path where = KorvEngine::Resources::Resolve(resourcePath, ".txt");
    std::string problem;
    std::error_code error;
    if (!std::filesystem::exists(where, error)) {
        summary.detail = "missing (the built-in look is drawn)";
        return summary;
    }
    const std::optional<std::string> text = KorvEngine::Resources::ReadFile(where, problem);
    if (!text) {
        summary.detail = "unreadable";
        return summary;
    }
    summary.loaded = true;
    summary.rows = RowCount(*text);
    return summary;
}

// The table a reader's line is about: the one it names first; the reader's first table otherwise.
std::string_view ArtTableCheck::TableNamed(const std::vector<std::string_view>& resourcePaths, std::string_view line) {
    size_t best = std::string_view::npos;
    std::string_view named = resourcePaths.front();
    for (std::string_view path : resourcePaths) {
        const size_t at = line.find(path);
        if (at < best) {
            best = at;
            named = path;
        }
    }
    return named;
}

}  // namespace KorvProject
