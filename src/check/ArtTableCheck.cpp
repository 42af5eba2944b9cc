#include "check/ArtTableCheck.h"

#include "art/ArtTable.h"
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
#include <filesystem>
#include <string>

namespace KorvProject {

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
        findings.problems.push_back({std::string(table) + ".txt", ConfigCheck::LineNamedIn(line.text), "art", line.text});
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
    // Every row the table has, whether or not its reader takes it.
    summary.rows = static_cast<int32_t>(KorvArt::ArtTable::Parse(*text, resourcePath, 0).size());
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
