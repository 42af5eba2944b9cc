/*
 * Reads the kit, look and body part tables into three lists and answers requests by name. Load and
 * Parse differ only in where the text comes from; the minimum field counts they pass (6, 9 and 9)
 * are what let the Read methods index a row without checking its size. A row with a bad value is
 * logged and left out while the rest are kept. KitNamed and LookNamed answer an unknown name with
 * a default that carries that name, so callers get a usable value either way.
 */
#include "art/CharacterStyle.h"

#include "art/ArtTable.h"
#include "platform/core/Log.h"

#include <array>
#include <charconv>
#include <optional>
#include <sstream>

using KorvEngine::Color;

namespace KorvArt {
namespace {

constexpr std::string_view kKitsPath = "Art/Kits";
constexpr std::string_view kLooksPath = "Art/Looks";
constexpr std::string_view kBodyPath = "Art/Body";
// The error text in ReadKits repeats these names, so a new pattern has to be added in both places.
constexpr std::string_view kPatterns[] = {"plain", "stripes", "hoops", "sash", "collar"};

std::optional<BodyRegion> RegionNamed(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, BodyRegion>, 9> kRegions = {{
        {"shirt", BodyRegion::Shirt}, {"chest", BodyRegion::Chest}, {"shorts", BodyRegion::Shorts}, {"socks", BodyRegion::Socks},
        {"skin", BodyRegion::Skin}, {"head", BodyRegion::Head}, {"boots", BodyRegion::Boots},
        {"gloves", BodyRegion::Gloves}, {"card", BodyRegion::Card},
    }};
    for (const auto& [text, region] : kRegions) {
        if (text == name) return region;
    }
    return std::nullopt;
}

// The numbers of a space-separated list, exactly count of them; nothing otherwise.
std::optional<std::vector<float>> Numbers(std::string_view text, size_t count) {
    std::vector<float> numbers;
    size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && text[at] == ' ') ++at;
        // Reached with trailing spaces, as in "1 2 ": without it from_chars would get an empty
        // word and the whole list would be refused.
        if (at >= text.size()) break;
        size_t end = text.find(' ', at);
        if (end == std::string_view::npos) end = text.size();
        float value = 0.0f;
        const auto [stop, problem] = std::from_chars(text.data() + at, text.data() + end, value);
        // The number must fill its word: "1.5x" stops at the x and voids the whole list, not just
        // that entry.
        if (problem != std::errc() || stop != text.data() + end) return std::nullopt;
        numbers.push_back(value);
        at = end;
    }
    if (numbers.size() != count) return std::nullopt;
    return numbers;
}

std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::istringstream in{std::string(text)};
    std::string word;
    while (in >> word) {
        // A lone "-" stands for no entry, so a column can be left without names and still hold
        // text.
        if (word != "-") words.push_back(word);
    }
    return words;
}

// The same part on the other side's bone (its x counts outwards on either side).
BodyPart Mirrored(const BodyPart& part) {
    BodyPart mirror = part;
    // Cuts off the four letters of "Left", so "LeftHand" becomes "RightHand". The caller must have
    // checked that prefix: other names would be mangled, and substr throws on one shorter than
    // four characters.
    mirror.bone = "Right" + part.bone.substr(4);
    return mirror;
}

}  // namespace

CharacterStyle CharacterStyle::Load() {
    CharacterStyle style;
    style.ReadKits(ArtTable::Load(kKitsPath, 6), kKitsPath);
    style.ReadLooks(ArtTable::Load(kLooksPath, 9), kLooksPath);
    style.ReadParts(ArtTable::Load(kBodyPath, 9), kBodyPath);
    return style;
}

CharacterStyle CharacterStyle::Parse(std::string_view kits, std::string_view looks, std::string_view body) {
    CharacterStyle style;
    style.ReadKits(ArtTable::Parse(kits, kKitsPath, 6), kKitsPath);
    style.ReadLooks(ArtTable::Parse(looks, kLooksPath, 9), kLooksPath);
    style.ReadParts(ArtTable::Parse(body, kBodyPath, 9), kBodyPath);
    return style;
}

Kit CharacterStyle::KitNamed(std::string_view name) const {
    // The first match wins, so a later row that repeats a name is never returned.
    for (const Kit& kit : _kits) {
        if (kit.name == name) return kit;
    }
    Kit grey;
    grey.name = std::string(name);
    return grey;
}

CharacterLook CharacterStyle::LookNamed(std::string_view name) const {
    for (const CharacterLook& look : _looks) {
        if (look.name == name) return look;
    }
    CharacterLook plain;
    plain.name = std::string(name);
    // These names must match sets in the body table; PartsOf finds nothing for a set that no part
    // belongs to.
    plain.bodySets = {"body", "shortsleeve", "hands"};
    return plain;
}

// The result follows the table's order, not the order of sets, and a set named twice does not
// double its parts.
std::vector<BodyPart> CharacterStyle::PartsOf(const std::vector<std::string>& sets) const {
    std::vector<BodyPart> chosen;
    for (const BodyPart& part : _parts) {
        bool wanted = false;
        for (const std::string& set : sets) wanted = wanted || set == part.set;
        if (!wanted) continue;
        chosen.push_back(part);
        // One table row serves both sides: a part on a "Left" bone is followed at once by its copy
        // on the "Right" bone. A separate row for the right side would therefore add a second part
        // there.
        if (part.bone.rfind("Left", 0) == 0) chosen.push_back(Mirrored(part));
    }
    return chosen;
}

void CharacterStyle::ReadKits(const std::vector<std::vector<std::string>>& rows, std::string_view where) {
    for (const std::vector<std::string>& row : rows) {
        bool knownPattern = false;
        for (std::string_view pattern : kPatterns) knownPattern = knownPattern || pattern == row[1];
        const auto shirt = ArtTable::HexColor(row[2]);
        const auto second = ArtTable::HexColor(row[3]);
        const auto shorts = ArtTable::HexColor(row[4]);
        const auto socks = ArtTable::HexColor(row[5]);
        // Only six fields are guaranteed, so the number and its colour are optional. A missing
        // field and "-" both end as an empty number.
        const std::string number = row.size() > 6 && row[6] != "-" ? row[6] : "";
        const auto numberColour = row.size() > 7 ? ArtTable::HexColor(row[7]) : std::nullopt;
        // An empty number passes too, since there is no character to object to.
        const bool digits = number.find_first_not_of("0123456789") == std::string::npos;
        // The number's colour is required only when there is a number: "10" without a valid colour
        // loses the row, while "-" needs none.
        if (!knownPattern || !shirt || !second || !shorts || !socks || !digits || (!number.empty() && !numberColour)) {
            KorvEngine::Log::Error("{}: the kit '{}' needs a pattern (plain, stripes, hoops, sash, collar), four hex "
                                   "colours and a number of digits (or -) with its hex colour; the row is skipped",
                                   where, row[0]);
            continue;
        }
        // White is used only for a kit without a number, as the check above has refused a number
        // without a colour.
        _kits.push_back({row[0], row[1], *shirt, *second, *shorts, *socks, number,
                         numberColour.value_or(Color::White())});
    }
}

void CharacterStyle::ReadLooks(const std::vector<std::vector<std::string>>& rows, std::string_view where) {
    for (const std::vector<std::string>& row : rows) {
        std::array<std::optional<Color>, 5> colours;
        bool good = true;
        for (size_t i = 0; i < colours.size(); ++i) {
            // Fields 2 to 6 hold skin, hair, boots, gloves and card in that order, and the
            // positional initialiser below relies on it.
            colours[i] = ArtTable::HexColor(row[2 + i]);
            good = good && colours[i].has_value();
        }
        if (!good) {
            KorvEngine::Log::Error("{}: the look '{}' needs five hex colours (skin, hair, boots, gloves, card); the row "
                                   "is skipped",
                                   where, row[0]);
            continue;
        }
        _looks.push_back({row[0], row[1], *colours[0], *colours[1], *colours[2], *colours[3], *colours[4], Words(row[7]),
                          Words(row[8])});
    }
}

void CharacterStyle::ReadParts(const std::vector<std::vector<std::string>>& rows, std::string_view where) {
    for (const std::vector<std::string>& row : rows) {
        const std::optional<BodyRegion> region = RegionNamed(row[3]);
        // The counts are exact, so a point written "0 1" or "0 1 2 3" is refused just like one
        // with a bad number.
        const auto from = Numbers(row[4], 3);
        const auto to = Numbers(row[5], 3);
        const auto radii = Numbers(row[6], 2);
        const auto scale = Numbers(row[7], 2);
        const auto blend = Numbers(row[8], 1);
        if (!region || !from || !to || !radii || !scale || !blend) {
            KorvEngine::Log::Error("{}: the part '{}' needs a region (shirt, chest, shorts, socks, skin, head, boots, gloves, "
                                   "card), two points of three numbers, two radii, two scales and a blend; the row is "
                                   "skipped",
                                   where, row[0]);
            continue;
        }
        // From here each optional holds a value of the checked length, which makes the fixed
        // indexes below valid.
        BodyPart part;
        part.name = row[0];
        part.set = row[1];
        part.bone = row[2];
        part.region = *region;
        part.from = {(*from)[0], (*from)[1], (*from)[2]};
        part.to = {(*to)[0], (*to)[1], (*to)[2]};
        part.radiusFrom = (*radii)[0];
        part.radiusTo = (*radii)[1];
        part.scaleSide = (*scale)[0];
        part.scaleDepth = (*scale)[1];
        part.blend = (*blend)[0];
        _parts.push_back(std::move(part));
    }
}

}  // namespace KorvArt
