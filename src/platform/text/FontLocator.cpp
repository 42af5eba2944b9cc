/*
 * Turns a family name into a font file: fontconfig proposes its closest match, and that match is
 * accepted only if one of its own family names equals the asked one. Each failing step puts its
 * reason in whyNot and gives an empty path.
 */
#include "platform/text/FontLocator.h"

#include <fontconfig/fontconfig.h>
#include <spdlog/fmt/fmt.h>

#include <memory>

namespace KorvEngine {

namespace {

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

const char* AsText(const FcChar8* text) { return reinterpret_cast<const char*>(text); }

// Whether any family name the matched font carries (a font may list several) is the one asked.
bool HasFamily(FcPattern* font, const std::string& family, std::string& offered) {
    FcChar8* name = nullptr;
    // Indexes run until fontconfig has no further name. The first one is copied into offered for
    // the caller's error message, even when a later one matches.
    for (int index = 0; FcPatternGetString(font, FC_FAMILY, index, &name) == FcResultMatch; ++index) {
        if (index == 0) offered = AsText(name);
        if (FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(family.c_str())) == 0) return true;
    }
    return false;
}

Pattern MatchFamily(const std::string& family) {
    Pattern asked(FcPatternCreate());
    if (!asked) return nullptr;
    FcPatternAddString(asked.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // Both substitutions must come before the match: the first applies the configuration's rules,
    // the second fills in what the pattern leaves unset.
    FcConfigSubstitute(nullptr, asked.get(), FcMatchPattern);
    FcDefaultSubstitute(asked.get());
    FcResult result = FcResultNoMatch;
    return Pattern(FcFontMatch(nullptr, asked.get(), &result));
}

}  // namespace

std::filesystem::path FontLocator::Find(std::string_view family, std::string& whyNot) {
    if (!FcInit()) {
        whyNot = "fontconfig could not be started";
        return {};
    }
    const std::string asked(family);
    const Pattern font = MatchFamily(asked);
    if (!font) {
        whyNot = fmt::format("fontconfig matched no font for '{}'", asked);
        return {};
    }
    std::string offered;
    if (!HasFamily(font.get(), asked, offered)) {
        whyNot = fmt::format("fontconfig has no '{}' (it offers '{}')", asked, offered);
        return {};
    }
    FcChar8* file = nullptr;
    if (FcPatternGetString(font.get(), FC_FILE, 0, &file) != FcResultMatch) {
        whyNot = fmt::format("fontconfig names no file for '{}'", asked);
        return {};
    }
    // The text belongs to the pattern, so the path copies it before font is destroyed on return.
    return std::filesystem::path(AsText(file));
}

}  // namespace KorvEngine
