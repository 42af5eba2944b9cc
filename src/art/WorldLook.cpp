/*
 * Turns table rows into a WorldLook. FromRows starts from the built-in values, Keys ties each
 * key's name to the address of its field, and Store reads the text by the kind of that field, so a
 * row that fails leaves the field as it was and logs an error. Load and Parse differ only in where
 * their rows come from. Shared keeps one loaded look and reads it again when the data folder
 * changes.
 */
#include "art/WorldLook.h"

#include "art/ArtTable.h"
#include "platform/core/Log.h"
#include "platform/device/Resources.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <optional>
#include <variant>

using KorvEngine::Color;

namespace KorvArt {
namespace {

// Where a key's value goes: a colour, a list of colours, a positive number or a count.
using Slot = std::variant<Color*, std::vector<Color>*, float*, int*>;

// The slot points into one particular WorldLook, so a key must not be used after that look is gone
// or has moved.
struct Key {
    const char* name;
    Slot slot;
};

// A new field of WorldLook can be set from the table only once it has an entry here; the type of
// its pointer picks the rules Store applies.
std::vector<Key> Keys(WorldLook& look) {
    return {{"grassLight", &look.grassLight},   {"grassDark", &look.grassDark},
            {"stripeLength", &look.stripeLength}, {"lineColor", &look.lineColor}, {"lineWidth", &look.lineWidth},
            {"railHeight", &look.railHeight}, {"roofLift", &look.roofLift}, {"roofOverhang", &look.roofOverhang},
            {"pillarSpacing", &look.pillarSpacing}, {"sideStandLength", &look.sideStandLength},
            {"farStandGap", &look.farStandGap}, {"crowdPictureWidth", &look.crowdPictureWidth},
            {"mastWidth", &look.mastWidth}, {"lampWidth", &look.lampWidth}, {"lampHeight", &look.lampHeight},
            {"lampTilt", &look.lampTilt}, {"waterEdge", &look.waterEdge}, {"waterRepeats", &look.waterRepeats}, {"laneColor", &look.laneColor},
            {"apronColor", &look.apronColor},   {"goalAreaDepth", &look.goalAreaDepth},
            {"goalAreaHalfWidth", &look.goalAreaHalfWidth}, {"penaltyAreaDepth", &look.penaltyAreaDepth},
            {"penaltyAreaHalfWidth", &look.penaltyAreaHalfWidth}, {"penaltySpot", &look.penaltySpot},
            {"spotRadius", &look.spotRadius},   {"boardOffset", &look.boardOffset},
            {"boardHeight", &look.boardHeight}, {"boardThickness", &look.boardThickness},
            {"railColor", &look.railColor},     {"tiers", &look.tiers},
            {"tierDepth", &look.tierDepth},     {"tierRise", &look.tierRise},
            {"standColors", &look.standColors}, {"roofColor", &look.roofColor},
            {"steelColor", &look.steelColor},   {"floodlightHeight", &look.floodlightHeight},
            {"floodlightSpacing", &look.floodlightSpacing}, {"lampColor", &look.lampColor},
            {"skyTop", &look.skyTop},           {"skyBottom", &look.skyBottom},
            {"fogColor", &look.fogColor},       {"fogStart", &look.fogStart},
            {"fogEnd", &look.fogEnd},           {"waterDeep", &look.waterDeep},
            {"waterLight", &look.waterLight},   {"waterOpacity", &look.waterOpacity},
            {"waterDrift", &look.waterDrift},   {"frameColor", &look.frameColor},
            {"netColor", &look.netColor},       {"netCell", &look.netCell}};
}

// The whole text must be one number: "12m" fails because reading stops before the end. from_chars
// also accepts "inf" and "nan", which the finite test turns away.
std::optional<float> Number(std::string_view text) {
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Stores the text in the slot; false when it is no value of the slot's kind.
bool Store(const Slot& slot, const std::string& text) {
    // get_if gives a pointer to the stored pointer, hence the double star when writing to the
    // field.
    if (auto* const* colour = std::get_if<Color*>(&slot)) {
        const std::optional<Color> value = ArtTable::HexColor(text);
        if (value) **colour = *value;
        return value.has_value();
    }
    if (auto* const* colours = std::get_if<std::vector<Color>*>(&slot)) {
        const std::optional<std::vector<Color>> value = ArtTable::HexColors(text);
        if (value) **colours = *value;
        return value.has_value();
    }
    // What is left is a float or a count, and both must be above zero, so a table can't switch a
    // size off with 0.
    const std::optional<float> value = Number(text);
    if (!value || *value <= 0.0f) return false;
    if (auto* const* count = std::get_if<int*>(&slot)) {
        // Counts are whole numbers from 1 to 64: "4" is stored, "2.5" and "65" are refused.
        if (*value != std::floor(*value) || *value > 64.0f) return false;
        **count = static_cast<int>(*value);
        return true;
    }
    *std::get<float*>(slot) = *value;
    return true;
}

// An "advert" row: the word, then its background and letter colours.
void AddAdvert(WorldLook& look, const std::vector<std::string>& row, std::string_view where) {
    // Rows are loaded with a minimum of two columns, so the word in row[1] can be read directly
    // but the colours need a size check first.
    const std::optional<Color> background = row.size() > 2 ? ArtTable::HexColor(row[2]) : std::nullopt;
    const std::optional<Color> letters = row.size() > 3 ? ArtTable::HexColor(row[3]) : std::nullopt;
    if (row[1].empty() || !background || !letters) {
        KorvEngine::Log::Error("{}: an advert needs a word, a background and a letter colour (hex); '{}' is skipped",
                               where, row[1]);
        return;
    }
    look.adverts.push_back({row[1], *background, *letters});
}

}  // namespace

const WorldLook& WorldLook::Shared() {
    static std::filesystem::path readFrom;
    static std::optional<WorldLook> look;
    const std::filesystem::path& dataDir = KorvEngine::Resources::DataDir();
    // The first call loads, later ones reuse the result while the folder stays the same. A reload
    // writes into the same object, so references handed out earlier see the new values, but
    // pointers into its lists don't survive.
    if (!look || readFrom != dataDir) {
        look = Load();
        readFrom = dataDir;
    }
    return *look;
}

WorldLook WorldLook::Load(std::string_view resourcePath) { return FromRows(ArtTable::Load(resourcePath, 2), resourcePath); }

WorldLook WorldLook::Parse(std::string_view text, std::string_view where) {
    return FromRows(ArtTable::Parse(text, where, 2), where);
}

WorldLook WorldLook::FromRows(const std::vector<std::vector<std::string>>& rows, std::string_view where) {
    WorldLook look;
    // The keys point into the local `look`, so it must not be moved or replaced while rows are
    // being stored.
    const std::vector<Key> keys = Keys(look);
    for (const std::vector<std::string>& row : rows) {
        // Adverts are handled before the key search because each row adds another board, whereas a
        // repeated key overwrites the earlier value.
        if (row[0] == "advert") {
            AddAdvert(look, row, where);
            continue;
        }
        const Key* key = nullptr;
        for (const Key& candidate : keys) {
            if (row[0] == candidate.name) key = &candidate;
        }
        if (key == nullptr) {
            KorvEngine::Log::Error("{}: '{}' is no key of the world's look; the row is skipped", where, row[0]);
        } else if (!Store(key->slot, row[1])) {
            KorvEngine::Log::Error("{}: '{}' is no good value for {}; the built-in one is kept", where, row[1], row[0]);
        }
    }
    // Tested after all rows, since start and end may come in either order or alone. A lone
    // fogStart of 300 clashes with the built-in end of 260, and then both go back to 60 and 260 so
    // that the pair fits together.
    if (look.fogEnd <= look.fogStart) {
        KorvEngine::Log::Error("{}: fogEnd {} is not beyond fogStart {}; the built-in fog is kept", where, look.fogEnd,
                               look.fogStart);
        look.fogStart = WorldLook{}.fogStart;
        look.fogEnd = WorldLook{}.fogEnd;
    }
    return look;
}

}  // namespace KorvArt
