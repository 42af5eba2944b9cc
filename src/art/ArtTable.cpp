/*
 * Turns tab-separated text into rows of string fields and reads colours out of such fields. Load
 * fetches a resource's text and hands it to Parse, which filters and splits the lines; HexColors
 * cuts a list into words and leaves each to HexColor. Nothing is kept between calls.
 */
#include "art/ArtTable.h"

#include "platform/core/Log.h"
#include "platform/device/Resources.h"

#include <charconv>
#include <sstream>

namespace KorvArt {
namespace {

// Neighbouring tabs give empty fields and a trailing tab gives a last empty one: "a\t\tb" becomes
// "a", "", "b". Even an empty line would yield one field.
std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        const size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) return fields;
        start = tab + 1;
    }
}

bool IsComment(const std::string& line) { return line.empty() || line.rfind("//", 0) == 0; }

}  // namespace

std::vector<std::vector<std::string>> ArtTable::Load(std::string_view resourcePath, size_t minFields) {
    const std::optional<std::string> text = KorvEngine::Resources::LoadText(resourcePath);
    if (!text) return {};
    return Parse(*text, resourcePath, minFields);
}

std::vector<std::vector<std::string>> ArtTable::Parse(std::string_view text, std::string_view where,
                                                      size_t minFields) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream in{std::string(text)};
    std::string line;
    bool header = true;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before anything is skipped, so the error below gives the line's real place in
        // the text, blank and comment lines included.
        ++number;
        // getline cuts at '\n' only; with Windows line ends the '\r' would stay in the last field
        // and keep a blank line from counting as empty.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (IsComment(line)) continue;
        // The first line that is neither blank nor a comment is dropped whatever it holds, so a
        // table without a header loses its first row.
        if (header) {
            header = false;
            continue;
        }
        std::vector<std::string> fields = SplitTabs(line);
        if (fields.size() < minFields) {
            KorvEngine::Log::Error("{} line {}: {} fields, {} needed; the row is skipped", where, number,
                                   fields.size(), minFields);
            continue;
        }
        rows.push_back(std::move(fields));
    }
    return rows;
}

std::optional<KorvEngine::Color> ArtTable::HexColor(std::string_view text) {
    if (text.size() != 6) return std::nullopt;
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    // The end check refuses text such as "12345G", where from_chars stops after five digits
    // without reporting an error.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // For "FF8000" the shifts 16, 8 and 0 pick out 255, 128 and 0, giving 1.0, about 0.502 and
    // 0.0.
    const auto channel = [value](int shift) { return static_cast<float>((value >> shift) & 0xFFu) / 255.0f; };
    return KorvEngine::Color{channel(16), channel(8), channel(0), 1.0f};
}

std::optional<std::vector<KorvEngine::Color>> ArtTable::HexColors(std::string_view text) {
    std::vector<KorvEngine::Color> colours;
    std::istringstream in{std::string(text)};
    for (std::string word; in >> word;) {
        const std::optional<KorvEngine::Color> colour = HexColor(word);
        if (!colour) return std::nullopt;
        colours.push_back(*colour);
    }
    if (colours.empty()) return std::nullopt;
    return colours;
}

}  // namespace KorvArt
